// How a repeat is recognised: a second byte within 2 s is a candidate delay, taken as the repeat
// delay when a third follows within 150 ms.
#include "platform/terminal/key_states.h"

#include "platform/scan_codes.h"

namespace atb {

namespace {

// A second byte this long after the first may be the first repeat: longer
// gaps are a key typed again.
constexpr int64_t LongestRepeatDelayMs = 2000;
constexpr int64_t ShortestRepeatDelayMs = 100;
// Bytes closer than this come at a repeat rate, not from fingers.
constexpr int64_t RepeatPaceMs = 150;

} // namespace

void KeyStates::clear()
{
    held_.fill(false);
    typed_ = Typed{};
    candidateMs_ = 0;
}

int64_t KeyStates::firstLingerMs() const
{
    return firstRepeatMs_ > 0 ? firstRepeatMs_ + LingerMarginMs : FirstLingerMs;
}

void KeyStates::apply(const KeyEvent& e, int64_t nowMs)
{
    if (e.scan < 0 || e.scan > 255) return;
    if (e.explicitType) {
        held_[static_cast<size_t>(e.scan)] = e.type != KeyEvent::Release;
        return;
    }
    Typed& t = typed_;
    int64_t sinceLast = nowMs - t.lastMs;
    bool sameRun = t.scan == e.scan && t.bytes > 0 && sinceLast <= LongestRepeatDelayMs;
    if (!sameRun) {
        t = Typed{e.scan, e.mods, nowMs, nowMs, 1, false};
        candidateMs_ = 0;
        return;
    }
    // A byte that comes while the key still reads down repeats it; one that
    // comes later is a new press as far as anyone could see.
    t.repeating = typedDown(nowMs);
    // The gap before the second byte is the repeat delay if a third byte
    // follows at the repeat pace; then it is learnt, even when it was longer
    // than the linger and the key read up for a moment this once.
    if (t.bytes == 1) {
        candidateMs_ = sinceLast >= ShortestRepeatDelayMs ? sinceLast : 0;
    } else if (t.bytes == 2) {
        if (sinceLast < RepeatPaceMs && candidateMs_ > 0) firstRepeatMs_ = candidateMs_;
        candidateMs_ = 0;
    }
    if (t.bytes >= 2 && sinceLast < RepeatPaceMs) repeatGapMs_ = sinceLast;
    t.mods = e.mods;
    t.lastMs = nowMs;
    ++t.bytes;
}

bool KeyStates::typedDown(int64_t nowMs) const
{
    const Typed& t = typed_;
    if (t.bytes == 0) return false;
    int64_t linger = firstLingerMs();
    if (t.repeating) linger = repeatGapMs_ * 3 > RepeatLingerMs ? repeatGapMs_ * 3 : RepeatLingerMs;
    return nowMs - t.lastMs < linger;
}

bool KeyStates::isDown(int32_t scan, int64_t nowMs) const
{
    if (scan < 0 || scan > 255) return false;
    if (held_[static_cast<size_t>(scan)]) return true;
    if (!typedDown(nowMs)) return false;
    if (scan == typed_.scan) return true;
    uint8_t mod = scan == scan::Shift ? KeyEvent::Shift : scan == scan::Ctrl ? KeyEvent::Ctrl : scan == scan::Alt ? KeyEvent::Alt : 0;
    return (typed_.mods & mod) != 0;
}

} // namespace atb
