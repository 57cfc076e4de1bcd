// Key polling on piped input: each byte that arrives counts as the key that
// types it, down in the snapshot that reads it.
#pragma once

#include "platform/platform.h"
#include "platform/portable/byte_input.h"

namespace atb {

class PipedKeyboard : public Keyboard {
public:
    explicit PipedKeyboard(ByteInput& input) : input_(input) {}
    bool examine() override;
    bool isPushed(int32_t scanCode) override;
    bool isAnyPushed() override { return any_; }
    bool exhausted() override { return input_.atEnd(); }

private:
    ByteInput& input_;
    bool down_[256] = {};
    bool any_ = false;
};

} // namespace atb
