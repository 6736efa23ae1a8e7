// The encrypted journal store: the whole document in and out of the single
// encrypted_state row.
#pragma once

#include <string>
#include <string_view>

#include "common/result.h"
#include "lib/json_io.h"
#include "lib/app_handle.h"

namespace corvinalis {

// The journal stored by the first PIN set-up when no older plain journal exists:
// compact, 668 bytes, members in their documented order.
inline constexpr std::string_view kDefaultJournalJson =
    R"({"version":9,"trades":[],"rules":[],"systemDisciplines":[],"accounts":[{"id":"account-default",)"
    R"("name":"Akun Utama","brokerName":"Broker Utama","accountType":"REGULER","rdnLabel":"",)"
    R"("initialCapital":3000000,"buyFeePct":0.15,"sellFeePct":0.25,"notes":"","active":true,"createdAt":"",)"
    R"("updatedAt":""}],"stockMaster":[],"stockImportMetadata":null,"tradingPlans":[],"tradingStyles":[],)"
    R"("tradeSetups":[],"settings":{"initialCapital":3000000,"syariahMode":true,"warnNonSyariah":true,)"
    R"("requireEmotion":true,"defaultBroker":{"name":"Broker Utama","buyFeePct":0.15,"sellFeePct":0.25},)"
    R"("defaultAccountId":"account-default","onboardingCompletedAt":null,"onboardingSnoozedUntil":null}})";
inline std::string_view default_journal_json() { return kDefaultJournalJson; }

// The stored text of the document, as the last save wrote it (compact, members
// sorted) or as the first set-up stored it.
Result<std::string> load_app_data(const AppHandle& app, RuntimeSecurity& security);

// Checks `data`, then seals its sorted compact text under the held data key
// and replaces the stored row.
// `sent_size`: the size of the text `data` came in, room for the sorted text.
Status save_app_data(const AppHandle& app, RuntimeSecurity& security, const JsonValue& data,
                     std::size_t sent_size = 0);

}  // namespace corvinalis
