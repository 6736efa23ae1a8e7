/*
 * Shows native file choosers for two kinds of asker. A command's request takes one of two routes
 * in ask(): on the GTK thread the dialog runs at once in a nested loop, while on another thread a
 * shared Request goes to the main loop and the asker sleeps until it is answered. Either the
 * dialog's response or close_all() gives that answer. A page download never blocks: its signal
 * handlers open a dialog and settle the download when it responds.
 */
#include "shell/gtk/gtk_file_dialogs.h"

#include <condition_variable>
#include <string>
#include <utility>

namespace corvinalis::shell {
namespace {

GtkFileFilter* make_filter(const FileFilter& filter) {
  GtkFileFilter* gtk_filter = gtk_file_filter_new();
  gtk_file_filter_set_name(gtk_filter, filter.name.c_str());
  for (const std::string& extension : filter.extensions) {
    // An extension is given without its dot: "json" becomes the pattern "*.json".
    gtk_file_filter_add_pattern(gtk_filter, ("*." + extension).c_str());
  }
  return gtk_filter;
}

// Empty unless the user accepted and the choice has a local file name, so callers treat a choice
// without one like a cancel.
std::optional<std::filesystem::path> chosen_path(GtkFileChooserNative* dialog, gint response) {
  std::optional<std::filesystem::path> path;
  if (response == GTK_RESPONSE_ACCEPT) {
    if (gchar* file = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog)); file != nullptr) {
      path = std::filesystem::path(file);
      g_free(file);
    }
  }
  return path;
}

// No title, starting folder or owner window: only the name and the filter.
GtkFileChooserNative* make_dialog(GtkFileChooserAction action, const std::string* default_name,
                                  const FileFilter& filter) {
  GtkFileChooserNative* dialog = gtk_file_chooser_native_new(nullptr, nullptr, action, nullptr, nullptr);
  if (action == GTK_FILE_CHOOSER_ACTION_SAVE) {
    gtk_file_chooser_set_do_overwrite_confirmation(GTK_FILE_CHOOSER(dialog), TRUE);
    // `default_name` is read for a save only; open_file() passes null.
    gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(dialog), default_name->c_str());
  }
  // The chooser takes over the new filter's floating reference, so nothing is released here.
  gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(dialog), make_filter(filter));
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
  return dialog;
}

void on_download_destination_chosen(GtkNativeDialog* dialog, gint response, gpointer data) {
  auto* download = static_cast<WebKitDownload*>(data);
  const std::optional<std::filesystem::path> path = chosen_path(GTK_FILE_CHOOSER_NATIVE(dialog), response);
  if (path) {
    // The dialog already asked before replacing an existing file.
    webkit_download_set_allow_overwrite(download, TRUE);
    webkit_download_set_destination(download, path->c_str());
  } else {
    // Cancelling makes the download emit "failed" with the cancelled-by-user error, which
    // on_download_failed() passes over.
    webkit_download_cancel(download);
  }
  g_object_unref(dialog);
  g_object_unref(download);
}

gboolean on_decide_destination(WebKitDownload* download, gchar* suggested_name, gpointer data) {
  GtkFileChooserNative* dialog = gtk_file_chooser_native_new(nullptr, GTK_WINDOW(data), GTK_FILE_CHOOSER_ACTION_SAVE,
                                                             nullptr, nullptr);
  gtk_file_chooser_set_do_overwrite_confirmation(GTK_FILE_CHOOSER(dialog), TRUE);
  if (suggested_name != nullptr && suggested_name[0] != '\0') {
    gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(dialog), suggested_name);
  }
  // The extra reference keeps the download alive while the dialog is open; the response handler
  // drops it together with the dialog's.
  g_signal_connect(dialog, "response", G_CALLBACK(on_download_destination_chosen), g_object_ref(download));
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
  return TRUE;  // the destination is set when the dialog answers
}

void on_download_failed(WebKitDownload* download, GError* error, gpointer data) {
  if (g_error_matches(error, WEBKIT_DOWNLOAD_ERROR, WEBKIT_DOWNLOAD_ERROR_CANCELLED_BY_USER)) return;
  const gchar* destination = webkit_download_get_destination(download);
  // The path goes in as an argument to "%s", so a percent sign in a file name is not read as a
  // format. It is empty when the download failed before a destination was set.
  GtkWidget* box = gtk_message_dialog_new(GTK_WINDOW(data), GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR, GTK_BUTTONS_CLOSE,
                                          "%s", destination != nullptr ? destination : "");
  gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(box), "%s", error->message);
  g_signal_connect(box, "response", G_CALLBACK(gtk_widget_destroy), nullptr);
  gtk_widget_show(box);
}

}  // namespace

// One dialog asked for by the command thread; shared with the main loop's
// callbacks, which may outlive the asking call when the loop ends first.
struct GtkFileDialogs::Request {
  // The action, name and filter are written before the main loop gets the request and only read
  // after that, so they need no lock; `answered` and `path` are guarded by `mutex`.
  GtkFileChooserAction action;
  std::string default_name;
  FileFilter filter;
  std::mutex mutex;
  std::condition_variable answered_cv;
  bool answered = false;
  std::optional<std::filesystem::path> path;

  void answer(std::optional<std::filesystem::path> chosen) {
    {
      std::lock_guard lock(mutex);
      // The first answer wins: once close_all() has cancelled the request, a late dialog response
      // changes nothing, and the reverse holds too.
      if (answered) return;
      answered = true;
      path = std::move(chosen);
    }
    answered_cv.notify_all();
  }
};

namespace {

using Request = GtkFileDialogs::Request;

void on_requested_dialog_response(GtkNativeDialog* dialog, gint response, gpointer data) {
  // Takes back the heap-held share that ask() allocated, so it is freed when this handler returns,
  // whatever the response was.
  std::unique_ptr<std::shared_ptr<Request>> request(static_cast<std::shared_ptr<Request>*>(data));
  (*request)->answer(chosen_path(GTK_FILE_CHOOSER_NATIVE(dialog), response));
  g_object_unref(dialog);
}

gboolean show_requested_dialog(gpointer data) {
  auto* request = static_cast<std::shared_ptr<Request>*>(data);
  GtkFileChooserNative* dialog =
      make_dialog((*request)->action, &(*request)->default_name, (*request)->filter);
  // The response handler takes over the request's share.
  g_signal_connect(dialog, "response", G_CALLBACK(on_requested_dialog_response), request);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
  return G_SOURCE_REMOVE;
}

}  // namespace

GtkFileDialogs::GtkFileDialogs() : gtk_thread_(std::this_thread::get_id()) {}

std::optional<std::filesystem::path> GtkFileDialogs::save_file(const std::string& default_name,
                                                               const FileFilter& filter) {
  return ask(GTK_FILE_CHOOSER_ACTION_SAVE, &default_name, filter);
}

std::optional<std::filesystem::path> GtkFileDialogs::open_file(const FileFilter& filter) {
  return ask(GTK_FILE_CHOOSER_ACTION_OPEN, nullptr, filter);
}

std::optional<std::filesystem::path> GtkFileDialogs::ask(GtkFileChooserAction action, const std::string* default_name,
                                                         const FileFilter& filter) {
  // Waiting for the main loop on its own thread would block the very loop that has to show the
  // dialog, so this route runs a nested one instead.
  if (std::this_thread::get_id() == gtk_thread_) {
    GtkFileChooserNative* dialog = make_dialog(action, default_name, filter);
    const gint response = gtk_native_dialog_run(GTK_NATIVE_DIALOG(dialog));
    std::optional<std::filesystem::path> path = chosen_path(dialog, response);
    g_object_unref(dialog);
    return path;
  }

  // Name and filter are copied into the request, so the main loop's callbacks do not depend on the
  // caller's references.
  auto request = std::make_shared<Request>();
  request->action = action;
  if (default_name != nullptr) request->default_name = *default_name;
  request->filter = filter;
  {
    // Checking `closed_` and storing `waiting_` under one lock leaves no gap: either close_all()
    // finds this request and answers it, or this call sees `closed_` and returns empty.
    std::lock_guard lock(mutex_);
    if (closed_) return std::nullopt;
    waiting_ = request;
  }
  g_idle_add_full(G_PRIORITY_DEFAULT, &show_requested_dialog, new std::shared_ptr<Request>(request), nullptr);

  std::unique_lock lock(request->mutex);
  // The condition covers spurious wake-ups and an answer that came before the wait began.
  request->answered_cv.wait(lock, [&] { return request->answered; });
  std::optional<std::filesystem::path> path = std::move(request->path);
  // Released before `mutex_` is taken; the two locks are not held together here or in close_all(),
  // so they cannot deadlock against each other.
  lock.unlock();
  std::lock_guard forget(mutex_);
  if (waiting_ == request) waiting_.reset();
  return path;
}

// Has to come before the command thread is joined: a command still waiting in ask() would
// otherwise hold up that join with no main loop left to answer it.
void GtkFileDialogs::close_all() {
  std::shared_ptr<Request> waiting;
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
    waiting = waiting_;
  }
  if (waiting) waiting->answer(std::nullopt);
}

// Called as the download starts, before its destination is decided. Both handlers get `parent` as
// their data, to own the Save dialog and the error box.
void handle_download(WebKitDownload* download, GtkWindow* parent) {
  g_signal_connect(download, "decide-destination", G_CALLBACK(on_decide_destination), parent);
  g_signal_connect(download, "failed", G_CALLBACK(on_download_failed), parent);
}

}  // namespace corvinalis::shell
