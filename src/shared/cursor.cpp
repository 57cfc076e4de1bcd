// Digits read with a bound test at every byte, for the loader's raw lines.
#include "shared/cursor.h"

namespace atb {

int32_t readDecimal(Cursor& c)
{
    // Bound-tested reads: the loader's raw line has no 0 byte after it.
    uint8_t ch = c.at(c.pos);
    if (ch < '0' || ch > '9') return -1;
    uint32_t value = 0;
    while (ch >= '0' && ch <= '9') {
        value = value * 10u + (ch - '0');
        ++c.pos;
        ch = c.at(c.pos);
    }
    return static_cast<int32_t>(value);
}

} // namespace atb
