// Whole-file reads and writes for the backup commands, failing with the file
// system's own error text.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/result.h"

namespace corvinalis {

// Writes `bytes` to a new file beside `target`, flushes it to the disk and
// renames it over `target`. A failure at any point leaves an existing `target`
// as it was and removes the new file. New files that an earlier write, killed
// part-way, left in the folder are removed first (only files of ours).
Status replace_file_atomically(const std::filesystem::path& target, std::string_view bytes);

// The file's bytes, at most `limit` + 1 of them: a longer file is cut so its
// reader can refuse it without holding all of it. Anything but a regular file
// (a FIFO, device, socket or folder) fails with `not_regular`, without waiting
// for it: a FIFO without a writer would block open() for ever.
Result<std::string> read_file_bytes(const std::filesystem::path& path, std::size_t limit, const char* not_regular);

}  // namespace corvinalis
