// Any bytes through the reader and both journal checks, as the page's documents
// reach them; an accepted value must also survive the stored form unchanged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "lib/journal_validation.h"
#include "lib/json_io.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto parsed = corvinalis::parse_json(text);
  if (!parsed.ok()) return 0;

  const auto checked = corvinalis::validate_journal(parsed.value());
  const auto linked = corvinalis::validate_plan_trade_links(parsed.value());
  (void)linked;

  const std::string stored = corvinalis::write_sorted_compact(parsed.value());
  auto reread = corvinalis::parse_json(stored);
  if (!reread.ok()) __builtin_trap();
  if (corvinalis::write_sorted_compact(reread.value()) != stored) __builtin_trap();
  if (corvinalis::validate_journal(reread.value()).ok() != checked.ok()) __builtin_trap();
  return 0;
}
