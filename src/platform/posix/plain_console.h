// The console on a stdout that is not a terminal: the bytes written are
// exactly the program's; screen control writes nothing. When stdin is a
// terminal nonetheless (atbasic prog.bas > out.txt), nobody can see that a
// final wait waits: those waits end at once.
#pragma once

#include "platform/platform.h"
#include "platform/portable/byte_input.h"
#include "platform/portable/output_buffer.h"

namespace atb {

class PlainConsole : public Console {
public:
    PlainConsole(ByteInput& input, int outFd, bool inputIsTerminal);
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
    ByteInput& input_;
    bool inputIsTerminal_;
    OutputBuffer out_;
};

} // namespace atb
