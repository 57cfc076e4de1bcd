// The console when stdout is not a console (a pipe, a file, NUL): the bytes
// written are exactly the program's, with no conversion and no CR LF
// translation; screen control writes nothing.
#pragma once

#include "platform/platform.h"
#include "platform/windows/line_source.h"

#include <windows.h>

namespace atb::win {

class PipeConsole : public Console {
public:
    PipeConsole(HANDLE out, LineSource& input) : out_(out), input_(input) {}
    ~PipeConsole() override;
    PipeConsole(const PipeConsole&) = delete;
    PipeConsole& operator=(const PipeConsole&) = delete;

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
    HANDLE out_;
    LineSource& input_;
    bool closed_ = false;
    size_t used_ = 0;
    char buffer_[1 << 16];
};

} // namespace atb::win
