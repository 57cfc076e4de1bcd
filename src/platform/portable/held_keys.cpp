// The states kept per scan code; a snapshot ORs held, tapped and the least time down.
#include "platform/portable/held_keys.h"

namespace atb {

void HeldKeys::down(int32_t scan, double atMs)
{
    if (scan < 0 || scan > 255) return;
    size_t k = static_cast<size_t>(scan);
    held_[k] = true;
    tapped_[k] = true;
    downUntil_[k] = atMs + LeastDownMs;
}

void HeldKeys::up(int32_t scan)
{
    if (scan >= 0 && scan <= 255) held_[static_cast<size_t>(scan)] = false;
}

void HeldKeys::allUp()
{
    held_.fill(false);
    tapped_.fill(false);
    downUntil_.fill(0);
}

void HeldKeys::look(double nowMs)
{
    any_ = false;
    for (size_t k = 0; k < scan::Count; ++k) {
        down_[k] = held_[k] || tapped_[k] || nowMs < downUntil_[k];
        if (k <= 254 && down_[k]) any_ = true;
    }
    tapped_.fill(false);
}

} // namespace atb
