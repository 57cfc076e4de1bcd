// Which keys are down, from key events and the time they came.
//
// Where the terminal reports releases, a key is down from its press to its
// release. Elsewhere the terminal only sends a key's character, again and
// again while it is held: after its auto-repeat delay, then at its repeat
// rate. Such a key is down from its first byte until no byte of it has come
// for a while: the linger. A key that has not repeated yet lingers longer
// than the delay before the first repeat, so that a held key never reads up
// before its repeats start; once the terminal has been seen to repeat a key,
// that delay is known and the linger follows it. A repeating key lingers a
// few repeat gaps. A terminal repeats only the last key pressed, so a new key
// ends the others; and a modifier seen in a character (Shift in a capital)
// comes up with that character's key.
#pragma once

#include "platform/terminal/key_decoder.h"

#include "platform/scan_codes.h"

#include <array>
#include <cstdint>

namespace atb {

class KeyStates {
public:
    // The linger of a single byte before any repeat has been seen: longer
    // than the usual auto-repeat delays (250 to 660 ms).
    static constexpr int64_t FirstLingerMs = 750;
    // Added to a repeat delay seen, for the jitter of a busy machine.
    static constexpr int64_t LingerMarginMs = 100;
    // The least linger of a repeating key.
    static constexpr int64_t RepeatLingerMs = 200;

    void apply(const KeyEvent& e, int64_t nowMs);
    bool isDown(int32_t scan, int64_t nowMs) const;
    // Forgets every key (the terminal's reporting changed); what was learnt
    // of its auto-repeat stays.
    void clear();

    // The linger of a key that has sent one byte, as learnt so far.
    int64_t firstLingerMs() const;

private:
    bool typedDown(int64_t nowMs) const;

    std::array<bool, scan::Count> held_{};  // down by an explicit press, until its release
    // The key whose bytes came last: the only one a terminal repeats.
    struct Typed {
        int32_t scan = -1;
        uint8_t mods = 0;       // inferred from its character
        int64_t pressMs = 0;    // its first byte
        int64_t lastMs = 0;     // its latest byte
        int32_t bytes = 0;
        bool repeating = false;  // its latest byte came while it was down
    } typed_;
    int64_t firstRepeatMs_ = 0;  // the terminal's delay before repeating, once seen
    int64_t repeatGapMs_ = 0;    // its gap between repeats, once seen
    int64_t candidateMs_ = 0;    // a second byte's delay, until a third confirms it was a repeat
};

} // namespace atb
