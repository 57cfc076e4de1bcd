// The console on the page's terminal emulator: program text shown in its own
// encoding, colours, cursor and clearing by escape sequences, and typed lines
// edited here as on a terminal. Output goes to the page when a line ends,
// before anything waits or reads keys, and at the latest with the first
// write 16 ms after the last.
#pragma once

#include "platform/platform.h"
#include "platform/portable/display_text.h"

#include <string>

namespace atb {

class PageConsole final : public Console {
public:
    PageConsole();
    void print(std::string_view bytes) override;
    void printLine(std::string_view bytes) override;
    std::string inputLine() override;
    void clear() override;
    void locate(int32_t column, int32_t row) override;
    void setColor(int32_t foreground, int32_t background) override;
    void setCursorHeight(int32_t tenths) override;
    void setDirectMode(bool) override {}
    void flush() override;
    void useProgramText(std::string_view programBytes) override;

private:
    void append(std::string_view escape);  // a sequence written whole, unconverted
    void sendIfDue();

    DisplayText text_;
    std::string buffer_;
    std::string typedAhead_;  // typed after the end of the last line
    double lastSent_ = 0;
};

} // namespace atb
