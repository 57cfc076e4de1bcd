// Key polling on a stdin that is not a console: each byte that has arrived
// counts as the key that types it, down in the snapshot that reads it.
#pragma once

#include "platform/platform.h"
#include "platform/windows/stdin_bytes.h"

namespace atb::win {

class PipedKeyboard : public Keyboard {
public:
    explicit PipedKeyboard(StdinBytes& input) : input_(input) {}
    bool examine() override;
    bool isPushed(int32_t scanCode) override;
    bool isAnyPushed() override { return any_; }
    bool exhausted() override { return input_.atEnd(); }

private:
    StdinBytes& input_;
    bool down_[256] = {};
    bool any_ = false;
};

} // namespace atb::win
