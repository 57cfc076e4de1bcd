// Key states on the page, which sees every key go down and come up: a
// snapshot applies what it reported since the last one (HeldKeys).
#pragma once

#include "platform/platform.h"
#include "platform/portable/held_keys.h"

namespace atb {

class PageKeyboard final : public Keyboard {
public:
    bool examine() override;
    bool isPushed(int32_t scanCode) override { return keys_.isDown(scanCode); }
    bool isAnyPushed() override { return keys_.isAnyDown(); }

private:
    HeldKeys keys_;
    double lastYield_ = 0;
};

} // namespace atb
