// GTK 3 + WebKitGTK 4.1 backend of the shell: the window "main", the page served
// from the app's own origin, the command bridge, and the page's confinement.
#include <gtk/gtk.h>
#include <libsoup/soup.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <memory>
#include <string>
#include <system_error>

#include "lib/clock.h"
#include "lib/data_dir.h"
#include "shell/gtk/gtk_bridge.h"
#include "shell/gtk/gtk_file_dialogs.h"
#include "shell/instance_lock.h"
#include "shell/page_files.h"
#include "shell/shell.h"

namespace corvinalis::shell {
namespace {

// The end of a second start that found the data directory's instance running.
constexpr int kAlreadyRunningExitCode = 1;

struct Shell {
  AppContext context;
  GtkFileDialogs dialogs;
  SystemClock clock;
  AppHandle app;
  GtkBridge bridge;
  GtkWidget* window = nullptr;
  WebKitWebView* view = nullptr;
  int exit_code = 0;

  Shell(AppContext ctx, CommandHandler h, ManagedState& s, std::filesystem::path data_dir)
      : context(std::move(ctx)), app{std::move(data_dir), dialogs, clock}, bridge(std::move(h), app, s) {}
};

// --- page files -------------------------------------------------------------

void on_page_request(WebKitURISchemeRequest* request, gpointer data) {
  const Shell& shell = *static_cast<const Shell*>(data);
  PageResponse page = serve_page_file(shell.context.page_files, webkit_uri_scheme_request_get_uri(request));

  const gsize size = page.body.size();
  GBytes* bytes = g_bytes_new(page.body.data(), size);
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  g_bytes_unref(bytes);

  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(size));
  g_object_unref(stream);
  webkit_uri_scheme_response_set_status(response, static_cast<guint>(page.status), page.status == 200 ? "OK" : "Not Found");
  webkit_uri_scheme_response_set_content_type(response, page.mime_type.c_str());
  // fetch() reads the type from the headers, so it goes there too, with the policy.
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", page.mime_type.c_str());
  soup_message_headers_append(headers, "Content-Security-Policy", shell.context.content_security_policy.c_str());
  soup_message_headers_append(headers, "X-Content-Type-Options", "nosniff");
  webkit_uri_scheme_response_set_http_headers(response, headers);
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
}

// --- confinement to the app's own origin -------------------------------------

gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer) {
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;  // WebKit's own choice: show or download
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const gchar* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  switch (decide_navigation(uri != nullptr ? uri : "")) {
    case NavigationVerdict::Allow:
      // A page of ours that asks for a new window stays in this one.
      if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
        webkit_policy_decision_ignore(decision);
        return TRUE;
      }
      webkit_policy_decision_use(decision);
      return TRUE;
    case NavigationVerdict::Download:
      webkit_policy_decision_download(decision);
      return TRUE;
    case NavigationVerdict::Refuse:
      break;
  }
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

GtkWidget* on_create_web_view(WebKitWebView*, WebKitNavigationAction*, gpointer) { return nullptr; }

void on_download_started(WebKitWebContext*, WebKitDownload* download, gpointer data) {
  handle_download(download, GTK_WINDOW(static_cast<Shell*>(data)->window));
}

#ifdef CORVINALIS_TEST_BUILD
// --- automation (test builds only) -------------------------------------------

WebKitWebView* on_automation_create_web_view(WebKitAutomationSession*, gpointer data) {
  return static_cast<Shell*>(data)->view;
}

void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer data) {
  const Shell& shell = *static_cast<Shell*>(data);
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, shell.context.product_name.c_str());
  webkit_application_info_set_version(info, 0, 3, 10);
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  g_signal_connect(session, "create-web-view", G_CALLBACK(on_automation_create_web_view), data);
}
#endif

// --- window --------------------------------------------------------------------

void on_view_close(WebKitWebView*, gpointer data) { gtk_widget_destroy(static_cast<Shell*>(data)->window); }

void set_window_icon(GtkWindow* window, const WindowIcon& icon) {
  if (icon.size <= 0 || icon.rgba.size() != static_cast<std::size_t>(icon.size) * static_cast<std::size_t>(icon.size) * 4) {
    return;
  }
  GBytes* bytes = g_bytes_new_static(icon.rgba.data(), icon.rgba.size());
  GdkPixbuf* pixbuf =
      gdk_pixbuf_new_from_bytes(bytes, GDK_COLORSPACE_RGB, TRUE, 8, icon.size, icon.size, icon.size * 4);
  g_bytes_unref(bytes);
  gtk_window_set_icon(window, pixbuf);
  g_object_unref(pixbuf);
}

WebKitWebContext* make_web_context(Shell& shell) {
  const std::filesystem::path data = shell.app.data_dir / "webview";
  const std::filesystem::path cache = std::filesystem::path(g_get_user_cache_dir()) / shell.context.identifier / "webview";
  WebKitWebsiteDataManager* manager = webkit_website_data_manager_new(
      "base-data-directory", data.c_str(), "base-cache-directory", cache.c_str(), nullptr);
  WebKitWebContext* web = webkit_web_context_new_with_website_data_manager(manager);
  g_object_unref(manager);
  webkit_web_context_register_uri_scheme(web, std::string(kScheme).c_str(), &on_page_request, &shell, nullptr);
  g_signal_connect(web, "download-started", G_CALLBACK(on_download_started), &shell);
#ifdef CORVINALIS_TEST_BUILD
  webkit_web_context_set_automation_allowed(web, TRUE);
  g_signal_connect(web, "automation-started", G_CALLBACK(on_automation_started), &shell);
#endif
  return web;
}


// The toplevel shows before the web process paints its first frame.
void paint_window_background(GtkWidget* window, unsigned rgb) {
  char css[64];
  std::snprintf(css, sizeof css, "window { background-color: #%06x; }", rgb & 0xFFFFFFu);
  GtkCssProvider* provider = gtk_css_provider_new();
  gtk_css_provider_load_from_data(provider, css, -1, nullptr);
  gtk_style_context_add_provider(gtk_widget_get_style_context(window), GTK_STYLE_PROVIDER(provider),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_object_unref(provider);
}

void build_window(Shell& shell) {
  const WindowConfig& config = shell.context.window;
  WebKitWebContext* web = make_web_context(shell);
  WebKitUserContentManager* content = webkit_user_content_manager_new();
  shell.bridge.attach(content);
#ifdef CORVINALIS_TEST_BUILD
  constexpr gboolean automated = TRUE;
#else
  constexpr gboolean automated = FALSE;
#endif
  shell.view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", web, "user-content-manager", content,
                                            "is-controlled-by-automation", automated, nullptr));
  g_object_unref(content);
  g_object_unref(web);

  const GdkRGBA background{((config.background_rgb >> 16) & 0xFF) / 255.0, ((config.background_rgb >> 8) & 0xFF) / 255.0,
                           (config.background_rgb & 0xFF) / 255.0, 1.0};
  webkit_web_view_set_background_color(shell.view, &background);

  WebKitSettings* settings = webkit_web_view_get_settings(shell.view);
  webkit_settings_set_enable_developer_extras(settings, FALSE);
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
  webkit_settings_set_allow_file_access_from_file_urls(settings, FALSE);
  webkit_settings_set_allow_universal_access_from_file_urls(settings, FALSE);

  g_signal_connect(shell.view, "decide-policy", G_CALLBACK(on_decide_policy), &shell);
  g_signal_connect(shell.view, "create", G_CALLBACK(on_create_web_view), &shell);
  g_signal_connect(shell.view, "close", G_CALLBACK(on_view_close), &shell);

  shell.window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  GtkWindow* window = GTK_WINDOW(shell.window);
  gtk_widget_set_name(shell.window, config.label.c_str());
  gtk_window_set_title(window, config.title.c_str());
  gtk_window_set_default_size(window, config.width, config.height);
  GdkGeometry limits{};
  limits.min_width = config.min_width;
  limits.min_height = config.min_height;
  gtk_window_set_geometry_hints(window, nullptr, &limits, GDK_HINT_MIN_SIZE);
  if (config.centered) gtk_window_set_position(window, GTK_WIN_POS_CENTER);
  set_window_icon(window, shell.context.icon);
  paint_window_background(shell.window, config.background_rgb);
  g_signal_connect(shell.window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);

  gtk_container_add(GTK_CONTAINER(shell.window), GTK_WIDGET(shell.view));
  gtk_widget_show_all(shell.window);
  gtk_widget_grab_focus(GTK_WIDGET(shell.view));
  webkit_web_view_load_uri(shell.view, own_origin_url(shell.context.start_page).c_str());
}

// A second start on the same data directory: said on standard error and in a
// message box, before anything of the journal or the web view is touched.
void tell_already_running(const std::string& product_name) {
  std::fprintf(stderr, "%s\n", kAlreadyRunningMessage);
  std::fflush(stderr);
  GtkWidget* box = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_INFO, GTK_BUTTONS_NONE, "%s",
                                          kAlreadyRunningMessage);
  gtk_window_set_title(GTK_WINDOW(box), product_name.c_str());
  gtk_dialog_add_button(GTK_DIALOG(box), "Tutup", GTK_RESPONSE_CLOSE);
  gtk_dialog_set_default_response(GTK_DIALOG(box), GTK_RESPONSE_CLOSE);
  gtk_window_set_position(GTK_WINDOW(box), GTK_WIN_POS_CENTER);
  gtk_dialog_run(GTK_DIALOG(box));
  gtk_widget_destroy(box);
}

std::string no_display_reason() {
  const gchar* name = gdk_get_display_arg_name();
  std::string reason = "cannot open display";
  if (name != nullptr) reason += std::string(": ") + name;
  return reason;
}

}  // namespace

Result<int> run_event_loop(AppContext context, CommandHandler handler, ManagedState& state) {
  // The desktop entry is found by this name (X11 class, Wayland app id).
  g_set_prgname(context.identifier.c_str());
  g_set_application_name(context.product_name.c_str());
  if (!gtk_init_check(nullptr, nullptr)) return make_error(no_display_reason());
  // The web process paints its layers on the CPU and the window only composites
  // them. Left to GL, every frame went through software GL on machines without
  // a GPU: a change of one word took over 200 ms to reach the screen, ~30 ms so.
  // Set before the web process starts, which inherits it; an explicit choice wins.
  g_setenv("WEBKIT_SKIA_ENABLE_CPU_RENDERING", "1", FALSE);
  Result<std::filesystem::path> data_dir = ensure_app_data_dir();
  if (!data_dir) return make_error(data_dir.error());
  Result<bool> sole = hold_instance_lock(data_dir.value());
  if (!sole) return make_error(sole.error());
  if (!sole.value()) {
    tell_already_running(context.product_name);
    return kAlreadyRunningExitCode;
  }

  // Lives until the process ends: the page's callbacks point into it.
  Shell* shell = nullptr;
  try {
    shell = new Shell(std::move(context), std::move(handler), state, std::move(data_dir.value()));
  } catch (const std::system_error& error) {
    return make_error(std::string("unable to start the command thread: ") + error.what());
  }
  build_window(*shell);
  gtk_main();
  // The window is gone: a dialog still open answers as cancelled, and what the
  // page sent before it closed (its last save) still runs to the end.
  shell->dialogs.close_all();
  shell->bridge.finish();
  return shell->exit_code;
}

}  // namespace corvinalis::shell
