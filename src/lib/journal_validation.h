// Structural checks of the journal document before the host stores, loads or
// restores it. Each stops at the first failure with one Indonesian message.
#pragma once

#include <rapidjson/document.h>

#include "common/result.h"

namespace corvinalis {

Status validate_journal(const rapidjson::Value& document);
Status validate_trades(const rapidjson::Value& document, int version);
Status validate_plan_trade_links(const rapidjson::Value& document);

}  // namespace corvinalis
