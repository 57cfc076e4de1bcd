// Key states from the console's input events: every key event read since the
// last snapshot is applied, a key going down and up by itself. The scan code
// is the event's own, plus 128 for the enhanced keys, which is how
// DirectInput numbers the keys. The events are taken out of the console's
// input queue, so a key read here is never typed into a later INPUT.
//
// A key that went down reads down for a while however soon it came up
// (HeldKeys), which a console fed by a terminal needs as well: its keys come
// down and up at once (Wine on a terminal, a console over SSH).
#pragma once

#include "platform/platform.h"
#include "platform/portable/held_keys.h"
#include "platform/windows/console_host.h"

#include <cstdint>

namespace atb::win {

class ConsoleKeyboard : public Keyboard {
public:
    // navigationUnmarked: the console does not mark the gray navigation
    // keys as enhanced (Wine's console on a terminal, where the keypad's own
    // navigation keys cannot be told from them anyway).
    ConsoleKeyboard(ConsoleHost& host, bool navigationUnmarked) : host_(host), navigationUnmarked_(navigationUnmarked) {}
    bool examine() override;
    bool isPushed(int32_t scanCode) override { return keys_.isDown(scanCode); }
    bool isAnyPushed() override { return keys_.isAnyDown(); }

    // The scan code of a key event, -1 for none (characters typed by an
    // input method come without a key).
    static int32_t scanCodeOf(const KEY_EVENT_RECORD& key, bool navigationUnmarked);

private:
    ConsoleHost& host_;
    bool navigationUnmarked_;
    HeldKeys keys_;
};

} // namespace atb::win
