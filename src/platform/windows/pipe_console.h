// The console when stdout is not a console (a pipe, a file, NUL): the bytes
// written are exactly the program's, with no conversion and no CR LF
// translation; screen control writes nothing.
#pragma once

#include "platform/platform.h"
#include "platform/portable/output_buffer.h"
#include "platform/windows/line_source.h"

#include <windows.h>

namespace atb::win {

class PipeConsole : public Console {
public:
    PipeConsole(HANDLE out, LineSource& input);

    void print(std::string_view bytes) override;
    void printLine(std::string_view bytes) override;
    std::string inputLine() override;
    void clear() override {}
    void locate(int32_t, int32_t) override {}
    void setColor(int32_t, int32_t) override {}
    void setCursorHeight(int32_t) override {}
    void setDirectMode(bool) override {}
    void flush() override;
    void useProgramText(std::string_view programBytes) override;

private:
    LineSource& input_;
    OutputBuffer out_;
};

} // namespace atb::win
