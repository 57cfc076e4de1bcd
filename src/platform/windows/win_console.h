// The console when stdout is a Win32 console: text through WriteConsoleW in
// the program's own encoding, and the screen through the console API: CLS
// fills the whole screen buffer, LOC moves the cursor inside it, COL sets the
// text attribute itself, CURH the cursor's size and visibility.
//
// Text is buffered and goes out when a line ends, before anything else
// changes the console, before the program waits or reads keys, and at the
// latest 20 ms after it was written.
#pragma once

#include "platform/platform.h"
#include "platform/windows/console_host.h"
#include "platform/portable/line_input.h"
#include "platform/windows/program_text.h"

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace atb::win {

class WinConsole : public Console {
public:
    WinConsole(ConsoleHost& host, LineInput& input);
    ~WinConsole() override;
    WinConsole(const WinConsole&) = delete;
    WinConsole& operator=(const WinConsole&) = delete;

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
    using Lock = std::unique_lock<std::timed_mutex>;
    // Writes the buffer out; the lock is held.
    void writeOut(Lock& lock);
    // Takes the lock, writes the buffer out, and throws once the console is gone.
    Lock settled();
    void flushLoop();

    ConsoleHost& host_;
    LineInput& input_;
    ProgramText text_;
    std::wstring buffer_;
    bool closed_ = false;
    bool stopping_ = false;
    std::condition_variable_any wake_;
    std::thread flusher_;
};

} // namespace atb::win
