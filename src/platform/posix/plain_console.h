// The console on a stdout that is not a terminal: the bytes written are
// exactly the program's; screen control writes nothing.
#pragma once

#include "platform/platform.h"
#include "platform/posix/stdin_source.h"

namespace atb {

class PlainConsole : public Console {
public:
    PlainConsole(StdinSource& input, int outFd = 1) : input_(input), fd_(outFd) {}
    ~PlainConsole() override;
    void print(std::string_view bytes) override;
    void printLine(std::string_view bytes) override;
    std::string inputLine() override;
    void clear() override {}
    void locate(int32_t, int32_t) override {}
    void setColor(int32_t, int32_t) override {}
    void setCursorHeight(int32_t) override {}
    void setDirectMode(bool) override {}
    void flush() override;

private:
    StdinSource& input_;
    int fd_;
    bool closed_ = false;
    size_t used_ = 0;
    char buffer_[1 << 16];
};

} // namespace atb
