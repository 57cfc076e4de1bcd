// Key states on the page, which sees every key go down and come up: a
// snapshot holds the keys held and those pressed since the last one.
#pragma once

#include "platform/platform.h"

namespace atb {

class PageKeyboard final : public Keyboard {
public:
    bool examine() override;
    bool isPushed(int32_t scanCode) override { return scanCode >= 0 && scanCode < 256 && down_[scanCode] != 0; }
    bool isAnyPushed() override;

private:
    unsigned char down_[256] = {};
    double lastYield_ = 0;
};

} // namespace atb
