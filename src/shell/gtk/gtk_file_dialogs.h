// The system's Save and Open dialogs on GTK (GtkFileChooserNative: the desktop
// portal where there is one, GTK's own dialog otherwise), for the backup commands
// and for the page's file downloads.
#pragma once

#include <webkit2/webkit2.h>

#include <memory>
#include <mutex>
#include <thread>

#include "lib/file_dialogs.h"

namespace corvinalis::shell {

// Made on the GTK thread. Asked from that thread, a dialog runs its own loop
// until it closes. Asked from the command thread, the main loop shows it and
// the asking thread waits for the answer while the window goes on painting.
class GtkFileDialogs final : public FileDialogs {
 public:
  GtkFileDialogs();
  std::optional<std::filesystem::path> save_file(const std::string& default_name, const FileFilter& filter) override;
  std::optional<std::filesystem::path> open_file(const FileFilter& filter) override;

  // On the GTK thread once its main loop has ended: a dialog still waited for
  // answers as cancelled, and later requests are cancelled at once.
  void close_all();

  struct Request;

 private:
  std::optional<std::filesystem::path> ask(GtkFileChooserAction action, const std::string* default_name,
                                           const FileFilter& filter);

  std::thread::id gtk_thread_;
  std::mutex mutex_;
  std::shared_ptr<Request> waiting_;  // the request the command thread waits for
  bool closed_ = false;
};

// Asks where a download goes (a Save dialog with the page's suggested name) and
// answers the download when the dialog closes; a cancelled dialog cancels it.
// Any other failure of the download is shown to the user in a message box.
void handle_download(WebKitDownload* download, GtkWindow* parent);

}  // namespace corvinalis::shell
