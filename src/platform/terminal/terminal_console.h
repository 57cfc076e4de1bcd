// The console on a terminal: cursor addressing, colours and cursor shape by
// escape sequences, program text shown in its own encoding. Output is
// buffered and goes out whole: when a line ends, before anything waits or
// reads keys, and at the latest 20 ms after it was written.
//
// The console keeps the size the terminal had when the run began. What the
// program draws is mirrored cell by cell; while the terminal has that size
// the output goes straight to it, and whenever its size has changed the
// mirror paints the console again, as much of it as fits.
#pragma once

#include "platform/platform.h"
#include "platform/portable/display_text.h"
#include "platform/terminal/iconv_cp932.h"
#include "platform/terminal/screen_mirror.h"
#include "platform/posix/stdin_source.h"
#include "platform/terminal/tty.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace atb {

class TerminalConsole : public Console {
public:
    TerminalConsole(Tty& tty, StdinSource& input);
    ~TerminalConsole() override;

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
    void writeOut(std::unique_lock<std::mutex>& lock);
    std::string repaint(int columns, int rows, bool all);
    void flushLoop();
    std::string editLine();

    Tty& tty_;
    StdinSource& input_;
    IconvCp932 cp932_;
    DisplayText text_{[this](std::string_view c, std::string& out) { return cp932_.decode(c, out); }};
    int columns_ = 0, rows_ = 0;           // the console's size; 0 when the terminal's is unknown
    std::unique_ptr<ScreenMirror> mirror_;  // made when the size is known
    bool direct_ = true;                    // the terminal has the console's size and shows the mirror
    bool resized_ = false;
    std::string pen_;         // the program's colours, as last set
    std::string cursorLook_;  // the program's cursor, as last set
    std::string typedAhead_;  // bytes typed after the end of the last line
    unsigned lineInputsSeen_ = 0;
    bool inputEnded_ = false;
    std::mutex lock_;
    std::condition_variable wake_;
    std::string buffer_;
    bool closed_ = false;
    bool stopping_ = false;
    std::thread flusher_;
};

} // namespace atb
