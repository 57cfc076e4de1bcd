// A flusher thread under the host's lock writes the UTF-16 buffer in pieces of 8192, a surrogate
// pair kept whole; a write that fails marks the console gone, and the next print throws.
#include "platform/windows/win_console.h"

#include <chrono>

namespace atb::win {

namespace {

constexpr auto FlushDelay = std::chrono::milliseconds(20);
constexpr size_t BufferLimit = 1 << 15;
// WriteConsoleW on older Windows refuses very long writes.
constexpr size_t WriteChunk = 8192;

} // namespace

WinConsole::WinConsole(ConsoleHost& host, LineInput& input) : host_(host), input_(input)
{
    flusher_ = std::thread([this] { flushLoop(); });
}

WinConsole::~WinConsole()
{
    {
        std::lock_guard lock(host_.lock());
        stopping_ = true;
    }
    wake_.notify_one();
    flusher_.join();
    Lock lock(host_.lock());
    writeOut(lock);
}

void WinConsole::writeOut(Lock&)
{
    if (closed_ || host_.restored()) {
        buffer_.clear();
        return;
    }
    std::wstring_view rest(buffer_);
    while (!rest.empty()) {
        size_t n = rest.size() < WriteChunk ? rest.size() : WriteChunk;
        if (n < rest.size() && rest[n] >= 0xDC00 && rest[n] <= 0xDFFF) --n;  // a surrogate pair stays whole
        DWORD written = 0;
        if (!WriteConsoleW(host_.out(), rest.data(), static_cast<DWORD>(n), &written, nullptr) || written == 0) {
            closed_ = true;  // the console has gone away
            break;
        }
        rest.remove_prefix(written < n ? written : n);
    }
    buffer_.clear();
}

WinConsole::Lock WinConsole::settled()
{
    Lock lock(host_.lock());
    writeOut(lock);
    if (closed_) throw ConsoleClosed{};
    return lock;
}

void WinConsole::flushLoop()
{
    Lock lock(host_.lock());
    while (!stopping_) {
        wake_.wait(lock, [this] { return stopping_ || !buffer_.empty(); });
        if (stopping_) break;
        wake_.wait_for(lock, FlushDelay, [this] { return stopping_; });
        writeOut(lock);
    }
}

void WinConsole::print(std::string_view bytes)
{
    Lock lock(host_.lock());
    if (closed_) throw ConsoleClosed{};
    bool wasEmpty = buffer_.empty();
    text_.show(bytes, buffer_);
    if (buffer_.size() >= BufferLimit) writeOut(lock);
    if (wasEmpty && !buffer_.empty()) wake_.notify_one();
}

void WinConsole::printLine(std::string_view bytes)
{
    print(bytes);
    print("\r\n");
    flush();
}

void WinConsole::flush() { settled(); }

// Line input begins before the prompt is shown, so nothing typed after the
// prompt is seen can be dropped with the keys left from polling.
std::string WinConsole::inputLine()
{
    input_.begin();
    flush();
    return input_.readLine();
}

// Blanks in the current attribute over the whole screen buffer, not only the
// window, and the cursor home.
void WinConsole::clear()
{
    Lock lock = settled();
    if (host_.restored()) return;
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(host_.out(), &info)) return;
    DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
    COORD home{0, 0};
    DWORD done = 0;
    FillConsoleOutputCharacterW(host_.out(), L' ', cells, home, &done);
    FillConsoleOutputAttribute(host_.out(), info.wAttributes, cells, home, &done);
    SetConsoleCursorPosition(host_.out(), home);
}

// A position outside the screen buffer leaves the cursor where it is.
void WinConsole::locate(int32_t column, int32_t row)
{
    Lock lock = settled();
    if (host_.restored()) return;
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(host_.out(), &info)) return;
    if (column < 0 || row < 0 || column >= info.dwSize.X || row >= info.dwSize.Y) return;
    SetConsoleCursorPosition(host_.out(), COORD{static_cast<SHORT>(column), static_cast<SHORT>(row)});
}

// The console's own colour numbers: the attribute is background * 16 + foreground.
void WinConsole::setColor(int32_t foreground, int32_t background)
{
    if (foreground < 0 || foreground >= 16 || background < 0 || background >= 16) return;
    Lock lock = settled();
    if (host_.restored()) return;
    SetConsoleTextAttribute(host_.out(), static_cast<WORD>(background * 16 + foreground));
}

// 0 hides the cursor; 1 to 10 show it n tenths of the cell high.
void WinConsole::setCursorHeight(int32_t tenths)
{
    Lock lock = settled();
    if (host_.restored()) return;
    CONSOLE_CURSOR_INFO info{};
    GetConsoleCursorInfo(host_.out(), &info);
    if (tenths <= 0) {
        info.bVisible = FALSE;
    } else {
        info.bVisible = TRUE;
        info.dwSize = static_cast<DWORD>(tenths > 10 ? 100 : tenths * 10);
    }
    if (info.dwSize < 1) info.dwSize = 1;
    SetConsoleCursorInfo(host_.out(), &info);
}

void WinConsole::useProgramText(std::string_view programBytes)
{
    {
        std::lock_guard lock(host_.lock());
        text_.useProgram(programBytes);
    }
    input_.setCp932(text_.cp932());
}

} // namespace atb::win
