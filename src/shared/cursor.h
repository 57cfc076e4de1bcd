// Where the run stands: the line being run and the position an error report
// shows it read to. It points into the line's stored text instead of copying
// it: the store never changes after loading.
#pragma once

#include "shared/reading.h"

#include <cstdint>

namespace atb {

struct Cursor {
    int32_t lineIndex = 0;
    int32_t pos = 1;          // 1-based position of the next byte to read
    const char* text = "";
    int32_t length = 0;

    // The position as a pointer, and back.
    TextPos reading() const { return text + pos - 1; }
    void moveTo(TextPos p) { pos = static_cast<int32_t>(p - text) + 1; }

    void point(const char* t, int32_t len)
    {
        text = t;
        length = len;
        pos = 1;
    }
};

} // namespace atb
