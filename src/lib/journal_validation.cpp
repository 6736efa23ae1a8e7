/*
 * Checks a parsed journal before it is used or stored. validate_journal looks at the outer shape
 * and, from version 4 on, passes the trades to validate_trades, which compares the lots sold with
 * the lots bought. validate_plan_trade_links checks separately that trades and plans name each
 * other; save_app_data runs it, load_app_data does not. Each check stops at the first failure, so
 * the order of the tests decides which message is returned. The sets and maps hold views and
 * pointers into the document, which must stay unchanged during a call.
 */
#include "lib/journal_validation.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "lib/json_io.h"
#include "lib/unicode_text.h"

namespace corvinalis {
namespace {

using Value = JsonValue;

constexpr const char* kInvalidDocument = "Data Corvinalis tidak valid atau tidak didukung.";
constexpr const char* kInvalidBuyFee = "Fee BUY aktual tidak valid.";
constexpr const char* kInvalidBuyLots = "Jumlah lot BUY tidak valid.";
constexpr const char* kInvalidSellHistory = "Riwayat SELL tidak valid.";
constexpr const char* kInvalidSellId = "ID transaksi SELL tidak valid.";
constexpr const char* kDuplicateSellId = "ID transaksi SELL duplikat.";
constexpr const char* kInvalidSellLots = "Jumlah lot SELL tidak valid.";
constexpr const char* kInvalidSellPrice = "Harga SELL tidak valid.";
constexpr const char* kInvalidSellDateOrPrice = "Tanggal atau harga SELL tidak valid.";
constexpr const char* kInvalidSellFee = "Fee SELL aktual tidak valid.";
constexpr const char* kSellLotsExceedBuy = "Jumlah lot SELL melebihi lot BUY.";
constexpr const char* kStatusMismatch = "Status posisi tidak sesuai dengan sisa lot.";
constexpr const char* kMissingLinkedPlan = "Trade tertaut ke Trading Plan yang tidak tersedia.";
constexpr const char* kInconsistentLink = "Relasi Trading Plan dan Trade tidak konsisten.";
constexpr const char* kExecutedPlanUnlinked = "Trading Plan EXECUTED harus tertaut ke Trade.";
constexpr const char* kMissingLinkedTrade = "Trading Plan tertaut ke Trade yang tidak tersedia.";

// Unsigned-integer kind only: 2.0, "2" and -2 are not lot counts.
bool is_positive_count(const Value* value) { return value != nullptr && value->IsUint64() && value->GetUint64() > 0; }

// Whole and fractional numbers both pass, and zero is a valid fee.
bool is_fee(const Value* value) {
  if (value == nullptr || !value->IsNumber()) return false;
  const double amount = value->GetDouble();
  return std::isfinite(amount) && !(amount < 0);  // negative zero passes
}

bool is_non_empty_text(const Value* value) { return value != nullptr && value->IsString() && value->GetStringLength() > 0; }

// A missing member, a null and a value of another type all come back as nullptr, so
// "linkedPlanId": 5 counts as no link. An empty string is still a text and is looked up like any
// other id.
const Value* text_or_null(const Value& record, std::string_view key) {
  const Value* value = find_member(record, key);
  return value != nullptr && value->IsString() ? value : nullptr;
}

// Borrows the document's memory. The explicit length keeps a NUL inside the text from cutting it
// short.
std::string_view text_of(const Value& text) { return {text.GetString(), text.GetStringLength()}; }

bool same_text(const Value* a, const Value* b) { return a != nullptr && b != nullptr && text_of(*a) == text_of(*b); }

// Both absent-or-not-text, or both texts equal.
bool same_optional_text(const Value* a, const Value* b) { return (a == nullptr && b == nullptr) || same_text(a, b); }

// The comparison is exact: "open" is not "OPEN".
bool has_status(const Value& record, std::string_view status) {
  const Value* value = text_or_null(record, "status");
  return value != nullptr && text_of(*value) == status;
}

// `seen_ids`: empty on entry; one set serves every trade, so its buckets are
// allocated once per journal rather than once per trade.
Status check_sell_executions(const Value& executions, int version, std::uint64_t& sold,
                             std::unordered_set<std::string_view>& seen_ids) {
  // The caller must have made sure that `executions` is an array, and `sold` must start at 0.
  for (const Value& execution : executions.GetArray()) {
    const Value* id = find_member(execution, "id");
    if (!is_non_empty_text(id)) return make_error(kInvalidSellId);
    if (!seen_ids.insert(text_of(*id)).second) return make_error(kDuplicateSellId);

    const Value* lots = find_member(execution, "lots");
    if (!is_positive_count(lots)) return make_error(kInvalidSellLots);

    const Value* price = find_member(execution, "sellPrice");
    // Written as !(x > 0) so that NaN is refused along with zero and negative prices. Infinity
    // gets past this line and is caught by the next test, under its own message.
    if (price == nullptr || !price->IsNumber() || !(price->GetDouble() > 0)) return make_error(kInvalidSellPrice);
    if (!is_non_empty_text(find_member(execution, "sellDate")) || std::isinf(price->GetDouble())) {
      return make_error(kInvalidSellDateOrPrice);
    }
    // Before version 5 a missing or odd fee amount is accepted; check_trade treats the BUY fee the
    // same way.
    if (version >= 5 && !is_fee(find_member(execution, "sellFeeAmount"))) return make_error(kInvalidSellFee);

    const std::uint64_t count = lots->GetUint64();
    // Tested by subtraction, as the sum itself could wrap. With sold = UINT64_MAX - 5 and count =
    // 6, 6 > 5 is refused; added up, the total would become 0 and the trade would look unsold.
    if (count > UINT64_MAX - sold) return make_error(kInvalidSellLots);
    sold += count;
  }
  return ok_status();
}

Status check_trade(const Value& trade, int version, std::unordered_set<std::string_view>& seen_ids) {
  if (version >= 5 && !is_fee(find_member(trade, "buyFeeAmount"))) return make_error(kInvalidBuyFee);

  const Value* lots = find_member(trade, "lots");
  if (!is_positive_count(lots)) return make_error(kInvalidBuyLots);

  const Value* executions = find_member(trade, "sellExecutions");
  if (executions == nullptr || !executions->IsArray()) return make_error(kInvalidSellHistory);

  std::uint64_t sold = 0;
  // Emptied for each trade, so SELL ids must be unique within one trade, while two trades may use
  // the same id.
  seen_ids.clear();
  if (Status checked = check_sell_executions(*executions, version, sold, seen_ids); !checked) return checked;

  const std::uint64_t bought = lots->GetUint64();
  if (sold > bought) return make_error(kSellLotsExceedBuy);
  // The status follows from the lots. With 10 bought, sells of 4 and 6 demand CLOSED; a single
  // sell of 4, or none, demands OPEN.
  if (!has_status(trade, sold == bought ? "CLOSED" : "OPEN")) return make_error(kStatusMismatch);
  return ok_status();
}

bool is_ascii(std::string_view text) {
  // Without the cast, bytes from 0x80 up would be negative where char is signed, and would pass as
  // ASCII.
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The ASCII part of trimmed_upper: White_Space there is tab to carriage return
// and the blank, and upper case is a-z to A-Z.
std::string_view trimmed_ascii(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

bool same_ascii_upper(std::string_view a, std::string_view b) {
  const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  // The sizes are compared first because std::equal reads as many characters from `b` as `a` has.
  // " bbca " trimmed and "BBCA" both have four and match.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return upper(x) == upper(y); });
}

// Tickers match after trimming and upper case, or neither is a text. Codes are
// ASCII nearly always, and compared without decoding them.
bool same_code(const Value& trade, const Value& plan) {
  const Value* trade_code = text_or_null(trade, "code");
  const Value* plan_code = text_or_null(plan, "code");
  // At least one side is nullptr here, so the comparison is true only when both are.
  if (trade_code == nullptr || plan_code == nullptr) return trade_code == plan_code;
  const std::string_view a = text_of(*trade_code);
  const std::string_view b = text_of(*plan_code);
  if (is_ascii(a) && is_ascii(b)) return same_ascii_upper(trimmed_ascii(a), trimmed_ascii(b));
  // One code outside ASCII sends both through trimmed_upper, so the two sides are always folded by
  // the same rules.
  return trimmed_upper(a) == trimmed_upper(b);
}

// Each linked record is looked up by hash instead of a linear search of the
// other list; the answers are those of the search (the first plan of an id, any
// trade of an id that links back), and a save of 10,000 linked trades stays linear.
Status check_trade_links(const Value& trades, const Value* plans) {
  // Stays empty when there is no plan list, so any trade that names a plan then fails as missing
  // its plan.
  std::unordered_map<std::string_view, const Value*> first_plan_by_id;
  if (plans != nullptr) {
    first_plan_by_id.reserve(plans->Size());
    for (const Value& plan : plans->GetArray()) {
      // emplace leaves an existing key alone, which is what makes the first plan of a repeated id
      // win. Plans without a text id are left out and cannot be a trade's target.
      if (const Value* id = text_or_null(plan, "id")) first_plan_by_id.emplace(text_of(*id), &plan);
    }
  }
  for (const Value& trade : trades.GetArray()) {
    const Value* plan_id = text_or_null(trade, "linkedPlanId");
    if (plan_id == nullptr) continue;

    const auto found = first_plan_by_id.find(text_of(*plan_id));
    if (found == first_plan_by_id.end()) return make_error(kMissingLinkedPlan);
    const Value& plan = *found->second;

    // A trade without a text id matches a plan without a linkedTradeId. Such a pair passes here if
    // the plan is EXECUTED, and check_plan_links then refuses that plan as unlinked.
    const bool links_back = same_optional_text(text_or_null(plan, "linkedTradeId"), text_or_null(trade, "id"));
    if (!links_back || !same_code(trade, plan) || !has_status(plan, "EXECUTED")) {
      return make_error(kInconsistentLink);
    }
  }
  return ok_status();
}

// A trade as a plan's link target: its id and the plan id it names, if any.
struct TradeLink {
  std::string_view trade_id;
  std::optional<std::string_view> plan_id;
  bool operator==(const TradeLink&) const = default;
};

struct TradeLinkHash {
  // Equal links must hash alike, so this uses the same two fields as operator==. The
  // multiplication keeps links whose two ids are the same text from all cancelling to 0 in the
  // XOR.
  std::size_t operator()(const TradeLink& link) const noexcept {
    const std::size_t h = std::hash<std::string_view>{}(link.trade_id);
    if (!link.plan_id) return h;
    return h ^ (std::hash<std::string_view>{}(*link.plan_id) * 0x9E3779B97F4A7C15ull + 1);
  }
};

// Keeps "no text" apart from an empty text, which would otherwise compare equal in a TradeLink.
std::optional<std::string_view> optional_text(const Value* text) {
  if (text == nullptr) return std::nullopt;
  return text_of(*text);
}

// The set of trades is made only when a plan names a trade: a journal without
// linked plans costs no pass over its trades.
Status check_plan_links(const Value& trades, const Value& plans) {
  std::unordered_set<TradeLink, TradeLinkHash> trade_links;
  bool trade_links_made = false;
  const auto make_trade_links = [&] {
    trade_links.reserve(trades.Size());
    for (const Value& trade : trades.GetArray()) {
      if (const Value* id = text_or_null(trade, "id")) {
        trade_links.insert(TradeLink{text_of(*id), optional_text(text_or_null(trade, "linkedPlanId"))});
      }
    }
    trade_links_made = true;
  };
  for (const Value& plan : plans.GetArray()) {
    const Value* trade_id = text_or_null(plan, "linkedTradeId");
    // Only an EXECUTED plan needs a trade; with any other status, or none, a plan may stand alone.
    if (trade_id == nullptr) {
      if (has_status(plan, "EXECUTED")) return make_error(kExecutedPlanUnlinked);
      continue;
    }
    // Some trade of that id names this plan back, or names no plan while this
    // plan has no text id.
    if (!trade_links_made) make_trade_links();
    // Plan P1 naming trade T1 looks for {T1, P1}. A trade T1 that names P2, or no plan, does not
    // satisfy it.
    const TradeLink wanted{text_of(*trade_id), optional_text(text_or_null(plan, "id"))};
    if (!trade_links.contains(wanted)) return make_error(kMissingLinkedTrade);
  }
  return ok_status();
}

}  // namespace

Status validate_journal(const Value& document) {
  const Value* version = find_member(document, "version");
  const Value* trades = find_member(document, "trades");
  const Value* rules = find_member(document, "rules");
  const Value* settings = find_member(document, "settings");
  // The null and type tests stand before each read, as && stops at the first false. The range of 1
  // to 9 also makes the cast to int below lossless.
  const bool supported = version != nullptr && version->IsUint64() && version->GetUint64() >= 1 &&
                         version->GetUint64() <= 9 && trades != nullptr && trades->IsArray() && rules != nullptr &&
                         rules->IsArray() && settings != nullptr && settings->IsObject();
  if (!supported) return make_error(kInvalidDocument);
  const int number = static_cast<int>(version->GetUint64());
  // Versions 1 to 3 pass on their outer shape alone; their trades are not examined here.
  if (number <= 3) return ok_status();
  return validate_trades(document, number);
}

Status validate_trades(const Value& document, int version) {
  const Value* trades = find_member(document, "trades");
  // Tested again because this function can be called without validate_journal having run.
  if (trades == nullptr || !trades->IsArray()) return make_error(kInvalidDocument);
  std::unordered_set<std::string_view> seen_ids;  // the SELL ids of one trade at a time
  for (const Value& trade : trades->GetArray()) {
    if (Status checked = check_trade(trade, version, seen_ids); !checked) return checked;
  }
  return ok_status();
}

Status validate_plan_trade_links(const Value& document) {
  const Value* trades = find_member(document, "trades");
  if (trades == nullptr || !trades->IsArray()) return make_error(kInvalidDocument);
  const Value* plans = find_member(document, "tradingPlans");
  // A tradingPlans member that is not an array counts as absent: unlinked trades still pass,
  // linked ones fail.
  if (plans != nullptr && !plans->IsArray()) plans = nullptr;

  // Both directions are needed. The pass over the trades cannot see an EXECUTED plan that no trade
  // names; the pass over the plans finds it.
  if (Status checked = check_trade_links(*trades, plans); !checked) return checked;
  if (plans == nullptr) return ok_status();
  return check_plan_links(*trades, *plans);
}

}  // namespace corvinalis
