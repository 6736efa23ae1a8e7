// Synthetic journals of a chosen size for crash tests and benchmarks: version 9,
// trades with SELL executions in every state, and one EXECUTED trading plan for
// every fifth trade, all of which pass the structural and link checks.
#pragma once

#include <cstdio>
#include <random>
#include <string>

namespace corvinalis::test {

// Builds journal JSON as plain text from a trade count and a seed. Both generators work alike: for
// each trade they draw values from one random stream, format the sells first because the trade's
// status depends on them, then append the trade and, for indexes divisible by five, a plan that
// points back to it. The two lists are spliced into a fixed envelope at the end. An added or
// removed draw shifts the ones after it for the same seed.
inline std::string make_synthetic_journal(std::size_t trade_count, unsigned seed = 1) {
  static const char* const kCodes[] = {"BBCA", "BBRI", "TLKM", "ASII", "UNVR", "ANTM", "ICBP", "ADRO"};
  static const char* const kEmotions[] = {"CALM", "FOMO", "FEAR", "GREEDY", "CONFIDENT"};
  std::mt19937 rng(seed);
  auto pick = [&](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
  // Shared by the snprintf calls below, which cut off longer text without an error, so the JSON
  // stays whole only while each formatted piece fits.
  char buffer[1024];

  std::string trades;
  std::string plans;
  for (std::size_t i = 0; i < trade_count; ++i) {
    const char* code = kCodes[pick(8)];
    const unsigned lots = 1 + static_cast<unsigned>(pick(50));
    // Prices run from 100 to 9099, so the unsigned subtractions below, such as price - 10, cannot
    // wrap.
    const unsigned price = 100 + static_cast<unsigned>(pick(9000));
    const bool linked = i % 5 == 0;
    // Sold lots: none, part, or all, in up to three executions.
    const unsigned sell_count = static_cast<unsigned>(pick(4));
    unsigned sold = 0;
    std::string sells;
    // An early part may already take every lot; stopping then avoids a zero-lot execution and
    // pick(0), a remainder by zero.
    for (unsigned k = 0; k < sell_count && sold < lots; ++k) {
      // The last planned execution takes whatever is left. With 10 lots and three sells, draws of
      // 3 and 1 give parts of 4 and 2, then 4 remain, which makes 10 and marks the trade CLOSED.
      const unsigned part = k + 1 == sell_count ? lots - sold : 1 + static_cast<unsigned>(pick(lots - sold));
      sold += part;
      std::snprintf(buffer, sizeof buffer,
                    R"(%s{"id":"sell-%zu-%u","lots":%u,"sellPrice":%u.5,"sellDate":"2024-05-%02u",)"
                    R"("sellFeeAmount":%u.25,"emotion":"%s","reason":"Target tercapai sebagian","notes":""})",
                    k == 0 ? "" : ",", i, k, part, price + 50, 1 + k, part * 120, kEmotions[pick(5)]);
      sells += buffer;
    }
    // Leaves sellExecutions open, so the sells and then the closing brackets must follow. The day
    // stays within 1 to 28, with index 28 back on 2024-04-01, and the sells fall in May, after
    // every buy. A price of 1005 gives a stop loss of 905, as price / 10 drops its fraction. The
    // temporary string behind linkedPlanId lives until the call ends.
    std::snprintf(buffer, sizeof buffer,
                  R"(%s{"id":"trade-%zu","accountId":"account-default","code":"%s","companyName":"Perusahaan %s Tbk",)"
                  R"("buyDate":"2024-04-%02zu","buyPrice":%u,"lots":%u,"buyFeeAmount":%u.75,"stopLoss":%u,)"
                  R"("targetPrice":%u,"emotion":"%s","setup":"Breakout","strategy":"Swing","notes":"Catatan %zu",)"
                  R"("status":"%s","linkedPlanId":%s,"createdAt":"2024-04-01T02:00:00.000Z",)"
                  R"("updatedAt":"2024-04-02T03:00:00.000Z","sellExecutions":[)",
                  i == 0 ? "" : ",", i, code, code, 1 + i % 28, price, lots, lots * 150, price - price / 10,
                  price + price / 5, kEmotions[pick(5)], i, sold == lots ? "CLOSED" : "OPEN",
                  linked ? ("\"plan-" + std::to_string(i) + "\"").c_str() : "null");
    trades += buffer;
    trades += sells;
    trades += "]}";
    if (linked) {
      // Repeats the trade's id and code so that the link holds in both directions; the id formats
      // here and in the trade must change together.
      std::snprintf(buffer, sizeof buffer,
                    R"(%s{"id":"plan-%zu","code":"%s","status":"EXECUTED","linkedTradeId":"trade-%zu",)"
                    R"("entryLow":%u,"entryHigh":%u,"stopLoss":%u,"target1":%u,"target2":%u,"target3":%u,)"
                    R"("riskPct":1,"notes":"Rencana %zu"})",
                    plans.empty() ? "" : ",", i, code, i, price - 10, price + 10, price - price / 10, price + 100,
                    price + 200, price + 300, i);
      plans += buffer;
    }
  }
  return R"({"version":9,"trades":[)" + trades + R"(],"rules":[],"systemDisciplines":[],"accounts":[],)"
         R"("stockMaster":[],"stockImportMetadata":null,"tradingPlans":[)" + plans +
         R"(],"tradingStyles":[],"tradeSetups":[],"settings":{"initialCapital":3000000,"syariahMode":true}})";
}

}  // namespace corvinalis::test

namespace corvinalis::test {

// A journal in the shape the page saves: every trade with all the members that
// the page writes (about 1.3 KB each: 10,000 trades make some 13 MB), SELL
// executions with their own members, and one EXECUTED plan for every fifth trade.
inline std::string make_page_journal(std::size_t trade_count, unsigned seed = 1) {
  static const char* const kCodes[] = {"BBCA", "BBRI", "TLKM", "ASII", "UNVR", "ANTM", "ICBP", "ADRO"};
  static const char* const kEmotions[] = {"Tenang", "FOMO", "Takut", "Serakah", "Percaya diri"};
  std::mt19937 rng(seed);
  auto pick = [&](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
  char buffer[4096];
  std::string trades;
  std::string plans;
  // Spares repeated copying as the text grows; it is an estimate, not a limit.
  trades.reserve(trade_count * 1400);
  for (std::size_t i = 0; i < trade_count; ++i) {
    const char* code = kCodes[pick(8)];
    const unsigned lots = 1 + static_cast<unsigned>(pick(50));
    const unsigned price = 100 + static_cast<unsigned>(pick(9000));
    const bool linked = i % 5 == 0;
    const unsigned sell_count = static_cast<unsigned>(pick(3));
    unsigned sold = 0;
    std::string sells;
    for (unsigned k = 0; k < sell_count && sold < lots; ++k) {
      const unsigned part = k + 1 == sell_count ? lots - sold : 1 + static_cast<unsigned>(pick(lots - sold));
      sold += part;
      // The last id group holds the full trade index, and the third tells the sells of one trade
      // apart, as 4000 and 4001.
      std::snprintf(buffer, sizeof buffer,
                    R"(%s{"id":"5f0c2a8e-%04zx-4%03u-9a1b-%012zx","sellDate":"2024-05-%02u","lots":%u,)"
                    R"("sellPrice":%u,"sellFeeAmount":%u.25,"emotion":"%s","reason":"Target tercapai sebagian",)"
                    R"("marketCondition":"Sideways","createdAt":"2024-05-%02uT02:00:00.000Z",)"
                    R"("updatedAt":"2024-05-%02uT02:00:00.000Z"})",
                    k == 0 ? "" : ",", i % 65536, k, i, 1 + k, part, price + 50, part * 120, kEmotions[pick(5)], 1 + k,
                    1 + k);
      sells += buffer;
    }
    // Decides status, sellDate, sellPrice, sellEmotion and sellReason together, so that an open
    // trade shows no sale in any of them.
    const bool closed = sell_count > 0 && sold == lots;
    // The arguments for sellDate and linkedPlanId bring their own quotes, so that a missing value
    // comes out as a bare JSON null. The closing date, 2024-05-03, is past the latest possible
    // sell, 2024-05-02. The remainder keeps the second id group at four hex digits: index 70000
    // gives 1170 there and 000000011170 at the end.
    std::snprintf(
        buffer, sizeof buffer,
        R"(%s{"id":"7d3e9b1c-%04zx-4abc-8def-%012zx","buyDate":"2024-04-%02zu","sellDate":%s,"code":"%s",)"
        R"("company":"PT %s Tbk","lots":%u,"buyPrice":%u,"sellPrice":%s,"buyFeeAmount":%u.75,)"
        R"("stopLoss":%u,"targetPrice":%u,"accountId":"account-default","accountName":"Akun Utama",)"
        R"("brokerName":"Broker Utama","styleId":"style-swing","styleName":"Swing Trading","setupId":"setup-breakout",)"
        R"("setupName":"Breakout","strategy":"Breakout","emotion":"%s",)"
        R"("thesis":"Harga menembus resisten dengan volume tinggi; catatan %zu",)"
        R"("buyMarketCondition":"Uptrend","sellEmotion":"%s","sellReason":"%s","sellMarketCondition":"Sideways",)"
        R"("setupValid":"YES","followedPlan":"PARTIAL","mistakes":["Masuk terlalu cepat"],)"
        R"("customMistake":"","lessons":"Tunggu konfirmasi penutupan harian.",)"
        R"("status":"%s","syariahClass":"SYARIAH","desStatus":"DES","sector":"Keuangan","indices":["LQ45","IDX30"],)"
        R"("linkedPlanId":%s,"createdAt":"2024-04-01T02:00:00.000Z","updatedAt":"2024-04-02T03:00:00.000Z",)"
        R"("sellExecutions":[)",
        i == 0 ? "" : ",", i % 65536, i, 1 + i % 28, closed ? "\"2024-05-03\"" : "null", code, code, lots, price,
        closed ? std::to_string(price + 50).c_str() : "null", lots * 150, price - price / 10, price + price / 5,
        kEmotions[pick(5)], i, closed ? kEmotions[pick(5)] : "", closed ? "Target tercapai" : "",
        closed ? "CLOSED" : "OPEN", linked ? ("\"9a8b7c6d-" + std::to_string(i) + "\"").c_str() : "null");
    trades += buffer;
    trades += sells;
    trades += "]}";
    if (linked) {
      // linkedTradeId must be formatted exactly like the trade's id above, while the plan's own id
      // uses the decimal index, as linkedPlanId does.
      std::snprintf(buffer, sizeof buffer,
                    R"(%s{"id":"9a8b7c6d-%zu","status":"EXECUTED","code":"%s","linkedTradeId":"7d3e9b1c-%04zx-4abc-8def-%012zx",)"
                    R"("entryLow":%u,"entryHigh":%u,"stopLoss":%u,"riskPct":1,"plannedLots":%u,"notes":"Rencana %zu"})",
                    plans.empty() ? "" : ",", i, code, i % 65536, i, price - 10, price + 10, price - price / 10, lots,
                    i);
      plans += buffer;
    }
  }
  return R"({"version":9,"trades":[)" + trades + R"(],"rules":[],"systemDisciplines":[],"accounts":[],)"
         R"("stockMaster":[],"stockImportMetadata":null,"tradingPlans":[)" + plans +
         R"(],"tradingStyles":[],"tradeSetups":[],"settings":{"initialCapital":3000000,"syariahMode":true}})";
}

}  // namespace corvinalis::test
