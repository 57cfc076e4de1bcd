// The console on a stdout that is no terminal or console (a pipe, a file):
// the bytes written are exactly the program's, and screen control writes
// nothing. When stdin is interactive nonetheless (atbasic prog.bas >
// out.txt), nobody can see that a final wait waits: those waits end at once.
#pragma once

#include "platform/platform.h"
#include "platform/portable/line_input.h"
#include "platform/portable/output_buffer.h"

namespace atb {

class PipedConsole : public Console {
public:
    PipedConsole(OutputBuffer::Writer write, LineInput& input, bool inputIsInteractive);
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
    void useProgramText(std::string_view programBytes) override;

private:
    LineInput& input_;
    bool inputIsInteractive_;
    OutputBuffer out_;
};

} // namespace atb
