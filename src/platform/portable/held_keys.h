// Key states from keys reported going down and up (the Windows console's
// key events, the page's), read as snapshots: a key that went down reads
// down for at least LeastDownMs, however soon it came up, so that a program
// that looks at several keys in turn, or waits for any key, sees a quick tap
// in each look, as it would a key held that long.
#pragma once

#include "platform/scan_codes.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace atb {

class HeldKeys {
public:
    static constexpr double LeastDownMs = 100;

    // Scan codes 0 to 255, at a time in ms of the clock that look() reads.
    void down(int32_t scan, double atMs);
    void up(int32_t scan);
    // Every key up, taps not yet seen included (the focus went elsewhere).
    void allUp();

    // A snapshot at nowMs: a key reads down while it is held, at the first
    // look after it went down, and until LeastDownMs after it went down.
    void look(double nowMs);
    bool isDown(int32_t scan) const { return scan >= 0 && scan < atb::scan::Count && down_[static_cast<size_t>(scan)]; }
    // Any of the scan codes 0 to 254, as on every system.
    bool isAnyDown() const { return any_; }

private:
    std::array<bool, scan::Count> held_{};
    std::array<bool, scan::Count> tapped_{};      // went down since the last look
    std::array<double, scan::Count> downUntil_{};  // reads down until then, held or not
    std::array<bool, scan::Count> down_{};
    bool any_ = false;
};

} // namespace atb
