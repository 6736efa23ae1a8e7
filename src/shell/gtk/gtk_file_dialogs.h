// The system's Save and Open dialogs on GTK (GtkFileChooserNative: the desktop
// portal where there is one, GTK's own dialog otherwise), for the backup commands
// and for the page's file downloads.
#pragma once

#include <webkit2/webkit2.h>

#include "lib/file_dialogs.h"

namespace corvinalis::shell {

class GtkFileDialogs final : public FileDialogs {
 public:
  std::optional<std::filesystem::path> save_file(const std::string& default_name, const FileFilter& filter) override;
  std::optional<std::filesystem::path> open_file(const FileFilter& filter) override;
};

// Asks where a download goes (a Save dialog with the page's suggested name) and
// answers the download when the dialog closes; a cancelled dialog cancels it.
// Any other failure of the download is shown to the user in a message box.
void handle_download(WebKitDownload* download, GtkWindow* parent);

}  // namespace corvinalis::shell
