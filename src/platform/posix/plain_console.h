// The console on a stdout that is not a terminal: the bytes written are
// exactly the program's; screen control writes nothing. When stdin is a
// terminal nonetheless (atbasic prog.bas > out.txt), nobody can see that a
// final wait waits: those waits end at once.
#pragma once

#include "platform/platform.h"
#include "platform/posix/stdin_source.h"

namespace atb {

class PlainConsole : public Console {
public:
    PlainConsole(StdinSource& input, int outFd, bool inputIsTerminal)
        : input_(input), fd_(outFd), inputIsTerminal_(inputIsTerminal)
    {
    }
    ~PlainConsole() override;
    void print(std::string_view bytes) override;
    void printLine(std::string_view bytes) override;
    std::string inputLine() override;
    void waitForReturn() override;
    void clear() override {}
    void locate(int32_t, int32_t) override {}
    void setColor(int32_t, int32_t) override {}
    void setCursorHeight(int32_t) override {}
    void setDirectMode(bool) override {}
    void flush() override;

private:
    StdinSource& input_;
    int fd_;
    bool inputIsTerminal_;
    bool closed_ = false;
    size_t used_ = 0;
    char buffer_[1 << 16];
};

} // namespace atb
