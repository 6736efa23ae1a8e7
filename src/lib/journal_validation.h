// Structural checks of the journal document before the host stores, loads or
// restores it. Each stops at the first failure with one Indonesian message.
#pragma once

#include "common/result.h"
#include "lib/json_io.h"

namespace corvinalis {

Status validate_journal(const JsonValue& document);
Status validate_trades(const JsonValue& document, int version);
Status validate_plan_trade_links(const JsonValue& document);

}  // namespace corvinalis
