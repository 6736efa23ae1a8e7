#include "shell/gtk/gtk_file_dialogs.h"

#include <string>

namespace corvinalis::shell {
namespace {

GtkFileFilter* make_filter(const FileFilter& filter) {
  GtkFileFilter* gtk_filter = gtk_file_filter_new();
  gtk_file_filter_set_name(gtk_filter, filter.name.c_str());
  for (const std::string& extension : filter.extensions) {
    gtk_file_filter_add_pattern(gtk_filter, ("*." + extension).c_str());
  }
  return gtk_filter;
}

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

// Blocks in the dialog's own loop until it closes; the command waits for it.
std::optional<std::filesystem::path> run_dialog(GtkFileChooserNative* dialog, const FileFilter& filter) {
  gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(dialog), make_filter(filter));
  const gint response = gtk_native_dialog_run(GTK_NATIVE_DIALOG(dialog));
  std::optional<std::filesystem::path> path = chosen_path(dialog, response);
  g_object_unref(dialog);
  return path;
}

void on_download_destination_chosen(GtkNativeDialog* dialog, gint response, gpointer data) {
  auto* download = static_cast<WebKitDownload*>(data);
  const std::optional<std::filesystem::path> path = chosen_path(GTK_FILE_CHOOSER_NATIVE(dialog), response);
  if (path) {
    // The dialog already asked before replacing an existing file.
    webkit_download_set_allow_overwrite(download, TRUE);
    webkit_download_set_destination(download, path->c_str());
  } else {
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
  g_signal_connect(dialog, "response", G_CALLBACK(on_download_destination_chosen), g_object_ref(download));
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
  return TRUE;  // the destination is set when the dialog answers
}

void on_download_failed(WebKitDownload* download, GError* error, gpointer data) {
  if (g_error_matches(error, WEBKIT_DOWNLOAD_ERROR, WEBKIT_DOWNLOAD_ERROR_CANCELLED_BY_USER)) return;
  const gchar* destination = webkit_download_get_destination(download);
  GtkWidget* box = gtk_message_dialog_new(GTK_WINDOW(data), GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR, GTK_BUTTONS_CLOSE,
                                          "%s", destination != nullptr ? destination : "");
  gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(box), "%s", error->message);
  g_signal_connect(box, "response", G_CALLBACK(gtk_widget_destroy), nullptr);
  gtk_widget_show(box);
}

}  // namespace

std::optional<std::filesystem::path> GtkFileDialogs::save_file(const std::string& default_name,
                                                               const FileFilter& filter) {
  GtkFileChooserNative* dialog =
      gtk_file_chooser_native_new(nullptr, nullptr, GTK_FILE_CHOOSER_ACTION_SAVE, nullptr, nullptr);
  gtk_file_chooser_set_do_overwrite_confirmation(GTK_FILE_CHOOSER(dialog), TRUE);
  gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(dialog), default_name.c_str());
  return run_dialog(dialog, filter);
}

std::optional<std::filesystem::path> GtkFileDialogs::open_file(const FileFilter& filter) {
  GtkFileChooserNative* dialog =
      gtk_file_chooser_native_new(nullptr, nullptr, GTK_FILE_CHOOSER_ACTION_OPEN, nullptr, nullptr);
  return run_dialog(dialog, filter);
}

void handle_download(WebKitDownload* download, GtkWindow* parent) {
  g_signal_connect(download, "decide-destination", G_CALLBACK(on_decide_destination), parent);
  g_signal_connect(download, "failed", G_CALLBACK(on_download_failed), parent);
}

}  // namespace corvinalis::shell
