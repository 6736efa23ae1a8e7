// The yardstick for the app's start: a bare WebKitGTK window of the app's size
// that loads a tiny page of the app's background colour and one line of text,
// with nothing else of ours in it. scripts/first-paint.py times both.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace {

constexpr const char* kTinyPage =
    "<!doctype html><html><body style=\"margin:0;background:#0d1117;color:#e6edf3;font:13px sans-serif\">"
    "<p style=\"padding:40vh 0 0;text-align:center\">Corvinalis</p></body></html>";

void quit(GtkWidget*, gpointer) { gtk_main_quit(); }

}  // namespace

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "Bare WebKitGTK window");
  gtk_window_set_default_size(GTK_WINDOW(window), 1280, 800);
  gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);
  GtkWidget* view = webkit_web_view_new();
  gtk_container_add(GTK_CONTAINER(window), view);
  webkit_web_view_load_html(WEBKIT_WEB_VIEW(view), kTinyPage, "about:blank");
  g_signal_connect(window, "destroy", G_CALLBACK(quit), nullptr);
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
