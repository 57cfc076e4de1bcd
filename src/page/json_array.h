// A JSON array of items, each written by a function of the caller's: the
// page's JSON (the paused view, the reader's results) is all arrays of
// numbers and small records.
#pragma once

#include <string>

namespace atb {

template <typename Items, typename Each>
void appendJsonArray(std::string& s, const Items& items, Each each)
{
    s += '[';
    bool first = true;
    for (const auto& item : items) {
        if (!first) s += ',';
        first = false;
        each(item);
    }
    s += ']';
}

} // namespace atb
