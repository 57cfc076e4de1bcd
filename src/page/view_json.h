// A stop's view, as the JSON the page's debugger panel reads (the paused
// message of web/messages.js).
#pragma once

#include "watch/debugger.h"

#include <cstdint>
#include <string>

namespace atb {

// Where the statement about to run begins and ends in its line as written.
struct StatementColumns {
    int32_t column = 1;
    int32_t endColumn = 1;
};

std::string viewJson(const DebugView& view, StatementColumns columns);

} // namespace atb
