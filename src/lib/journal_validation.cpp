#include "lib/journal_validation.h"

namespace corvinalis {

// Placeholder until the checks are in.
Status validate_journal(const rapidjson::Value&) { return ok_status(); }
Status validate_trades(const rapidjson::Value&, int) { return ok_status(); }
Status validate_plan_trade_links(const rapidjson::Value&) { return ok_status(); }

}  // namespace corvinalis
