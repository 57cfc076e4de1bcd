// Key polling on piped input: each byte that arrives counts as the key that
// types it, down in the snapshot that reads it.
#pragma once

#include "platform/platform.h"
#include "platform/posix/stdin_source.h"

namespace atb {

class PipeKeyboard : public Keyboard {
public:
    explicit PipeKeyboard(StdinSource& input) : input_(input) {}
    bool examine() override;
    bool isPushed(int32_t scanCode) override;
    bool isAnyPushed() override { return any_; }
    bool exhausted() override { return input_.atEnd(); }

private:
    StdinSource& input_;
    bool down_[256] = {};
    bool any_ = false;
};

} // namespace atb
