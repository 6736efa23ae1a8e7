/*
 * Runs the journal checks over tables of small changes to one valid journal. Each case names JSON
 * pointers and new values; edited_journal applies them to a newly read copy of the test data, and
 * expect_outcome compares the answer with the exact message or with success. The first table
 * covers validate_journal, the second validate_plan_trade_links, and the third how tickers are
 * compared between a trade and its plan. Cases with two faults fix the order of the checks,
 * because only the first message is returned.
 */
#include "lib/journal_validation.h"

#include <gtest/gtest.h>
#include <rapidjson/pointer.h>

#include <string>
#include <vector>

#include "lib/json_io.h"
#include "support/test_files.h"

namespace corvinalis {
namespace {

// One change of the small valid journal: the JSON pointer and the new value as
// JSON text, or nullptr to remove the member.
struct Edit {
  // An empty pointer means the whole document. A last part of "-" means the place after the last
  // element, so setting it appends to the list.
  const char* pointer;
  // Being JSON text, a string needs its own quotes: "\"9\"" is the text 9 and "9" is the number.
  const char* json;
};

struct Case {
  const char* name;
  // Applied in the order given, each to the result of those before it.
  std::vector<Edit> edits;
  const char* message;  // nullptr: accepted
};

// The test data is read anew on each call, so no case sees another's changes. Any step that fails
// is reported here, at the edit that caused it.
JsonDocument edited_journal(const std::vector<Edit>& edits) {
  auto parsed = parse_json(test::read_test_data("journal_v9_small.json"));
  EXPECT_TRUE(parsed.ok()) << parsed.error();
  JsonDocument document = std::move(parsed).value();
  std::vector<JsonDocument> edit_documents;
  for (const Edit& edit : edits) {
    const rapidjson::GenericPointer<JsonValue> pointer(edit.pointer);
    if (edit.json == nullptr) {
      // Erase answers false when the pointer leads nowhere. A path that no longer fits the test
      // data thus fails the test and does not leave the journal quietly unchanged.
      EXPECT_TRUE(pointer.Erase(document)) << edit.pointer;
      continue;
    }
    auto value = parse_json(edit.json);
    EXPECT_TRUE(value.ok()) << edit.json;
    // The copy's strings still point into the edit's own text, kept until the
    // edited document is written and read again as one text of its own.
    JsonValue copy(value.value(), document.GetAllocator());
    // Set replaces a value that is there and creates one that is not. With
    // /trades/0/sellExecutions/- it adds a second sale behind the first.
    pointer.Set(document, copy, document.GetAllocator());
    edit_documents.push_back(std::move(value).value());
  }
  // Writing and reading again gives the checks a document as the parser makes it, with number
  // types taken from the text: 9.0 comes back as a floating-point number, not as the integer 9.
  auto whole = parse_json(write_compact(document));
  EXPECT_TRUE(whole.ok());
  return std::move(whole).value();
}

// An ASSERT returns from this function only, so after a failed case the caller's loop goes on and
// the remaining cases still run.
void expect_outcome(const Case& c, const Status& result) {
  if (c.message == nullptr) {
    EXPECT_TRUE(result.ok()) << c.name << ": " << result.error();
  } else {
    ASSERT_FALSE(result.ok()) << c.name;
    EXPECT_EQ(result.error(), c.message) << c.name;
  }
}

// One message covers a bad version and a wrong top-level shape, so these cases can only be told
// apart by their names.
constexpr const char* kInvalid = "Data Corvinalis tidak valid atau tidak didukung.";

// The version decides how much is checked. Below 4 the trades are not looked at, so even a junk
// trade passes; at 4 the lots, the sales and the status count; from 5 on the fees count as well.
// This is why a trade that is just the number 5 fails on its BUY fee at version 9 but on its lots
// at version 4. Within a trade the BUY fee comes before the lots, and a sale's id before its lots;
// an earlier trade's fault wins over a later one's.
TEST(ValidateJournal, EveryMessageInItsOrder) {
  // Sells the 6 lots left of the first trade, which bought 10 and has sold 4. The remainder is
  // then 0, so the status must be CLOSED. The string has to outlive the table, because an Edit
  // keeps only a pointer to its characters.
  const std::string sold_out = R"({"id":"s9","sellDate":"2026-02-01","lots":6,"sellPrice":1,"sellFeeAmount":0})";
  // Lots are whole numbers above 0, so 2.0 and 1.5 are both refused. Fees may be 0, even written
  // as -0.0, while a sale price must be above 0. A sale date only has to be a text that is not
  // empty. In the overflow case the sales are 18446744073709551615, the largest unsigned 64-bit
  // number, and 1; a wrapped sum would be 0 and look like no sale at all, so the addition itself
  // must be refused, with the message for bad SELL lots and not the one for selling too much.
  const Case cases[] = {
      {"fixture", {}, nullptr},
      {"version 9.0", {{"/version", "9.0"}}, kInvalid},
      {"version text", {{"/version", "\"9\""}}, kInvalid},
      {"version 10", {{"/version", "10"}}, kInvalid},
      {"version 0", {{"/version", "0"}}, kInvalid},
      {"version -1", {{"/version", "-1"}}, kInvalid},
      {"version missing", {{"/version", nullptr}}, kInvalid},
      {"trades object", {{"/trades", "{}"}}, kInvalid},
      {"rules null", {{"/rules", "null"}}, kInvalid},
      {"settings list", {{"/settings", "[]"}}, kInvalid},
      {"settings missing", {{"/settings", nullptr}}, kInvalid},
      {"not an object", {{"", "[9]"}}, kInvalid},
      {"version 3 skips trades", {{"/version", "3"}, {"/trades/0/sellExecutions", nullptr}}, nullptr},
      {"version 1 skips trades", {{"/version", "1"}, {"/trades/0", "\"junk\""}}, nullptr},
      {"version 4 needs executions", {{"/version", "4"}, {"/trades/0/sellExecutions", nullptr}},
       "Riwayat SELL tidak valid."},
      {"version 4 has no fees", {{"/version", "4"}, {"/trades/0/buyFeeAmount", nullptr},
                                 {"/trades/0/sellExecutions/0/sellFeeAmount", nullptr}}, nullptr},
      {"buy fee missing", {{"/trades/0/buyFeeAmount", nullptr}}, "Fee BUY aktual tidak valid."},
      {"buy fee negative", {{"/trades/0/buyFeeAmount", "-1"}}, "Fee BUY aktual tidak valid."},
      {"buy fee null", {{"/trades/0/buyFeeAmount", "null"}}, "Fee BUY aktual tidak valid."},
      {"buy fee text", {{"/trades/0/buyFeeAmount", "\"0\""}}, "Fee BUY aktual tidak valid."},
      {"buy fee negative zero", {{"/trades/0/buyFeeAmount", "-0.0"}}, nullptr},
      {"buy fee negative at 5", {{"/version", "5"}, {"/trades/0/buyFeeAmount", "-1"}}, "Fee BUY aktual tidak valid."},
      {"buy fee null at 8", {{"/version", "8"}, {"/trades/0/buyFeeAmount", "null"}}, "Fee BUY aktual tidak valid."},
      {"buy fee before lots", {{"/trades/0/buyFeeAmount", "-1"}, {"/trades/0/lots", "0"}},
       "Fee BUY aktual tidak valid."},
      {"trade not an object", {{"/trades/1", "5"}}, "Fee BUY aktual tidak valid."},
      {"trade not an object at 4", {{"/version", "4"}, {"/trades/1", "5"}}, "Jumlah lot BUY tidak valid."},
      {"buy lots 2.0", {{"/trades/1/lots", "2.0"}}, "Jumlah lot BUY tidak valid."},
      {"buy lots 0", {{"/trades/0/lots", "0"}}, "Jumlah lot BUY tidak valid."},
      {"buy lots -3", {{"/trades/0/lots", "-3"}}, "Jumlah lot BUY tidak valid."},
      {"buy lots text", {{"/trades/0/lots", "\"10\""}}, "Jumlah lot BUY tidak valid."},
      {"executions null", {{"/trades/0/sellExecutions", "null"}}, "Riwayat SELL tidak valid."},
      {"sell id empty", {{"/trades/0/sellExecutions/0/id", "\"\""}}, "ID transaksi SELL tidak valid."},
      {"sell id number", {{"/trades/0/sellExecutions/0/id", "1"}}, "ID transaksi SELL tidak valid."},
      {"execution not an object", {{"/trades/0/sellExecutions/0", "[]"}}, "ID transaksi SELL tidak valid."},
      {"sell id before lots", {{"/trades/0/sellExecutions/0/id", "\"\""}, {"/trades/0/sellExecutions/0/lots", "0"}},
       "ID transaksi SELL tidak valid."},
      {"sell id repeated in a trade",
       {{"/trades/0/sellExecutions/-",
         R"({"id":"s1","sellDate":"2026-01-07","lots":1,"sellPrice":1,"sellFeeAmount":0})"}},
       "ID transaksi SELL duplikat."},
      {"sell lots 0", {{"/trades/0/sellExecutions/0/lots", "0"}}, "Jumlah lot SELL tidak valid."},
      {"sell lots 1.5", {{"/trades/0/sellExecutions/0/lots", "1.5"}}, "Jumlah lot SELL tidak valid."},
      {"sell price 0", {{"/trades/0/sellExecutions/0/sellPrice", "0"}}, "Harga SELL tidak valid."},
      {"sell price negative", {{"/trades/0/sellExecutions/0/sellPrice", "-1"}}, "Harga SELL tidak valid."},
      {"sell price text", {{"/trades/0/sellExecutions/0/sellPrice", "\"9500\""}}, "Harga SELL tidak valid."},
      {"sell price null", {{"/trades/0/sellExecutions/0/sellPrice", "null"}}, "Harga SELL tidak valid."},
      {"sell date empty", {{"/trades/0/sellExecutions/0/sellDate", "\"\""}}, "Tanggal atau harga SELL tidak valid."},
      {"sell date missing", {{"/trades/0/sellExecutions/0/sellDate", nullptr}},
       "Tanggal atau harga SELL tidak valid."},
      {"sell date not checked", {{"/trades/0/sellExecutions/0/sellDate", "\"kemarin\""}}, nullptr},
      {"sell fee negative", {{"/trades/0/sellExecutions/0/sellFeeAmount", "-0.5"}}, "Fee SELL aktual tidak valid."},
      {"sell fee missing", {{"/trades/0/sellExecutions/0/sellFeeAmount", nullptr}}, "Fee SELL aktual tidak valid."},
      {"sell fee text at 5", {{"/version", "5"}, {"/trades/0/sellExecutions/0/sellFeeAmount", "\"0\""}},
       "Fee SELL aktual tidak valid."},
      {"sell fee negative at 8", {{"/version", "8"}, {"/trades/0/sellExecutions/0/sellFeeAmount", "-1"}},
       "Fee SELL aktual tidak valid."},
      {"sold lots overflow",
       {{"/trades/0/lots", "18446744073709551615"},
        {"/trades/0/sellExecutions/0/lots", "18446744073709551615"},
        {"/trades/0/sellExecutions/-",
         R"({"id":"s2","sellDate":"2026-01-07","lots":1,"sellPrice":1,"sellFeeAmount":0})"}},
       "Jumlah lot SELL tidak valid."},
      {"sold lots 4 + 7 of 10",
       {{"/trades/0/sellExecutions/-", R"({"id":"s2","sellDate":"2026-01-07","lots":7,"sellPrice":1,"sellFeeAmount":0})"}},
       "Jumlah lot SELL melebihi lot BUY."},
      {"sold lots 4 + 6 of 10 left OPEN", {{"/trades/0/sellExecutions/-", sold_out.c_str()}},
       "Status posisi tidak sesuai dengan sisa lot."},
      {"sold lots 4 + 6 of 10 CLOSED", {{"/trades/0/sellExecutions/-", sold_out.c_str()}, {"/trades/0/status", "\"CLOSED\""}},
       nullptr},
      {"sold lots 4 of 10 CLOSED", {{"/trades/0/status", "\"CLOSED\""}}, "Status posisi tidak sesuai dengan sisa lot."},
      {"no executions CLOSED", {{"/trades/0/sellExecutions", "[]"}, {"/trades/0/status", "\"CLOSED\""}},
       "Status posisi tidak sesuai dengan sisa lot."},
      {"no executions OPEN", {{"/trades/0/sellExecutions", "[]"}}, nullptr},
      {"status lower case", {{"/trades/1/status", "\"closed\""}}, "Status posisi tidak sesuai dengan sisa lot."},
      {"status missing", {{"/trades/1/status", nullptr}}, "Status posisi tidak sesuai dengan sisa lot."},
      {"first trade fails first", {{"/trades/0/lots", "0"}, {"/trades/1/sellExecutions", "null"}},
       "Jumlah lot BUY tidak valid."},
  };
  for (const Case& c : cases) {
    const JsonDocument document = edited_journal(c.edits);
    expect_outcome(c, validate_journal(document));
  }
}

// Trades come first: a trade whose linkedPlanId is a text needs a plan with that id, and this plan
// must be EXECUTED, have the same ticker and link back to the trade. Then come the plans: a linked
// plan needs a trade that links back, and an EXECUTED plan must have a link. A trade whose link is
// not a text is passed over in the first step, so its fault shows up only when its plan looks for
// it.
TEST(ValidatePlanTradeLinks, EveryMessageInItsOrder) {
  // The first two messages come from the pass over the trades, the last two from the pass over the
  // plans.
  const char* missing_plan = "Trade tertaut ke Trading Plan yang tidak tersedia.";
  const char* inconsistent = "Relasi Trading Plan dan Trade tidak konsisten.";
  const char* executed_unlinked = "Trading Plan EXECUTED harus tertaut ke Trade.";
  const char* missing_trade = "Trading Plan tertaut ke Trade yang tidak tersedia.";
  // The two searches treat repeated ids differently. For a trade, the first plan with the id
  // decides: a READY p1 fails although a fitting p1 follows it. For a plan, the search runs on
  // until some trade has both the id and the back link, so the t2 appended at the end rescues a
  // plan whose first t2 has none. An empty id is an ordinary text and matches a plan whose id is
  // empty too. When a trade has no id and its plan no link, the two count as equal, and the plan
  // then fails for being EXECUTED without a link.
  const Case cases[] = {
      {"fixture", {}, nullptr},
      {"plan READY", {{"/tradingPlans/0/status", "\"READY\""}}, inconsistent},
      {"plan status missing", {{"/tradingPlans/0/status", nullptr}}, inconsistent},
      {"other ticker", {{"/trades/0/code", "\"BBRI\""}}, inconsistent},
      {"plan links another trade", {{"/tradingPlans/0/linkedTradeId", "\"t2\""}}, inconsistent},
      {"plan links no trade", {{"/tradingPlans/0/linkedTradeId", "null"}}, inconsistent},
      {"unknown plan", {{"/trades/0/linkedPlanId", "\"p9\""}}, missing_plan},
      {"empty plan id", {{"/trades/0/linkedPlanId", "\"\""}}, missing_plan},
      {"empty plan id names a plan", {{"/trades/0/linkedPlanId", "\"\""}, {"/tradingPlans/0/id", "\"\""}}, nullptr},
      {"plan id not a text", {{"/tradingPlans/0/id", "1"}, {"/trades/0/linkedPlanId", "\"1\""}}, missing_plan},
      {"no plans list", {{"/tradingPlans", nullptr}}, missing_plan},
      {"plans not a list", {{"/tradingPlans", "{}"}}, missing_plan},
      {"no plans, no links", {{"/tradingPlans", nullptr}, {"/trades/0/linkedPlanId", nullptr}}, nullptr},
      {"link not a text is passed over", {{"/trades/0/linkedPlanId", "7"}, {"/tradingPlans/0/status", "\"READY\""}},
       missing_trade},
      {"only the first plan of an id counts",
       {{"/tradingPlans/0/status", "\"READY\""},
        {"/tradingPlans/-", R"({"id":"p1","code":"BBCA","status":"EXECUTED","linkedTradeId":"t1"})"}},
       inconsistent},
      {"trade without id, plan without link",
       {{"/trades/0/id", nullptr}, {"/tradingPlans/0/linkedTradeId", nullptr}}, executed_unlinked},
      {"EXECUTED plan unlinked", {{"/tradingPlans/1/status", "\"EXECUTED\""}}, executed_unlinked},
      {"READY plan unlinked", {{"/tradingPlans/1/status", "\"READY\""}}, nullptr},
      {"plan links a trade that does not link back", {{"/tradingPlans/1/linkedTradeId", "\"t2\""}}, missing_trade},
      {"plan links an unknown trade", {{"/tradingPlans/1/linkedTradeId", "\"t9\""}}, missing_trade},
      {"plan links the empty id", {{"/tradingPlans/1/linkedTradeId", "\"\""}}, missing_trade},
      {"search goes on past a trade without the back link",
       {{"/tradingPlans/1/linkedTradeId", "\"t2\""},
        {"/tradingPlans/1/status", "\"EXECUTED\""},
        {"/trades/-", R"({"id":"t2","code":"ASII","lots":1,"buyFeeAmount":0,"sellExecutions":[],"status":"OPEN","linkedPlanId":"p2"})"}},
       nullptr},
      {"trades are checked before plans",
       {{"/tradingPlans/1/status", "\"EXECUTED\""}, {"/trades/0/code", "\"BBRI\""}}, inconsistent},
      {"no trades", {{"/trades", "[]"}}, missing_trade},
      {"no trades and no links", {{"/trades", "[]"}, {"/tradingPlans/0/linkedTradeId", "null"},
                                  {"/tradingPlans/0/status", "\"READY\""}}, nullptr},
  };
  for (const Case& c : cases) {
    const JsonDocument document = edited_journal(c.edits);
    // The link check is tried only on journals the first check accepts, so each edit here must
    // leave the trades valid by themselves. An ASSERT in this loop ends the whole test, not just
    // the case.
    ASSERT_TRUE(validate_journal(document).ok()) << c.name;
    expect_outcome(c, validate_plan_trade_links(document));
  }
}

// Both tickers lose the white space at their ends, are mapped to upper case and must then be
// equal. White space inside stays, so "BB CA" is not BBCA. The full mapping may lengthen a text,
// so comparing character by character would miss that one sharp s equals two letters.
TEST(ValidatePlanTradeLinks, TickersCompareTrimmedInFullUpperCase) {
  struct Codes {
    const char* trade_code;  // JSON text
    const char* plan_code;
    // The codes are the only thing edited in a journal that otherwise links correctly, so success
    // or failure depends on the comparison alone.
    bool linked;
  };
  // A value that is not a text counts as having no ticker. Two such values are equal, as null and
  // 7 show, but the number 5 does not match the text "5".
  const Codes cases[] = {
      {R"("BBCA ")", R"("bbca")", true},
      {"\"\\u00a0\\tbbca\\u3000\\u2029\"", R"("BBCA")", true},  // no-break, ideographic, paragraph separator
      {R"("stra\u00dfe")", R"("STRASSE")", true},                 // full mapping: sharp s is SS
      {R"("\ufb01")", R"("FI")", true},                            // ligature fi
      {R"("\u00e9")", R"("\u00c9")", true},
      {R"("\u200bBBCA")", R"("BBCA")", false},  // zero width space is no White_Space
      {R"("\ufeffBBCA")", R"("BBCA")", false},  // nor is the byte-order mark
      {R"("BB CA")", R"("BBCA")", false},
      {R"("BBCA")", R"("BBCA.")", false},
      {"5", R"("5")", false},
      {"null", "7", true},  // neither is a text
  };
  for (const Codes& c : cases) {
    const JsonDocument document =
        edited_journal({{"/trades/0/code", c.trade_code}, {"/tradingPlans/0/code", c.plan_code}});
    const Status result = validate_plan_trade_links(document);
    // Only success is compared here; the message for a differing ticker is covered by the "other
    // ticker" case of the test above.
    EXPECT_EQ(result.ok(), c.linked) << c.trade_code << " / " << c.plan_code;
  }
}

}  // namespace
}  // namespace corvinalis
