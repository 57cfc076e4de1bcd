// A flusher thread sends the buffer on, through the mirror first; typed lines are read with poll and
// edited by a LineEditor on the terminal's own editing keys, a lone Esc told by its timeout.
#include "platform/terminal/terminal_console.h"

#include "platform/terminal/key_decoder.h"
#include "platform/portable/ansi.h"
#include "platform/portable/line_editor.h"

#include <cerrno>
#include <chrono>
#include <poll.h>
#include <unistd.h>

namespace atb {

namespace {

constexpr auto FlushDelay = std::chrono::milliseconds(20);
constexpr size_t BufferLimit = 1 << 16;

} // namespace

TerminalConsole::TerminalConsole(Tty& tty, StdinSource& input) : tty_(tty), input_(input)
{
    if (tty_.size(columns_, rows_))
        mirror_ = std::make_unique<ScreenMirror>(columns_, rows_);
    else
        columns_ = rows_ = 0;
    tty_.onResize([this] {
        {
            std::lock_guard lock(lock_);
            resized_ = true;
        }
        wake_.notify_one();
    });
    flusher_ = std::thread([this] { flushLoop(); });
}

TerminalConsole::~TerminalConsole()
{
    tty_.onResize(nullptr);
    {
        std::lock_guard lock(lock_);
        stopping_ = true;
    }
    wake_.notify_one();
    flusher_.join();
    std::unique_lock lock(lock_);
    writeOut(lock);
}

// The mirror drawn on a terminal of the given size, then the program's own
// colours and cursor again, so that what follows goes on from there.
std::string TerminalConsole::repaint(int columns, int rows, bool all)
{
    std::string s = mirror_->paint(columns, rows, all);
    s += pen_;
    int column = 0, row = 0;
    mirror_->cursor(column, row);
    if (column < columns && row < rows) {
        s += ansi::locate(column, row);
        s += cursorLook_.empty() ? "\x1b[?25h" : cursorLook_;
    } else {
        s += "\x1b[?25l";  // the cursor lies beyond the terminal's edge
    }
    return s;
}

void TerminalConsole::writeOut(std::unique_lock<std::mutex>&)
{
    if (closed_) {
        buffer_.clear();
        return;
    }
    std::string out;
    if (mirror_) {
        mirror_->feed(buffer_);
        int columns = 0, rows = 0;
        bool known = tty_.size(columns, rows);
        bool fits = known && columns == columns_ && rows == rows_;
        if (known && (resized_ || fits != direct_)) {
            out = repaint(columns, rows, true);
        } else if (known && !direct_) {
            out = repaint(columns, rows, false);
        } else {
            out.swap(buffer_);
        }
        resized_ = false;
        direct_ = fits || !known;
    } else {
        out.swap(buffer_);
    }
    buffer_.clear();
    if (!out.empty() && !tty_.write(out)) closed_ = true;
}

void TerminalConsole::flushLoop()
{
    std::unique_lock lock(lock_);
    while (!stopping_) {
        wake_.wait(lock, [this] { return stopping_ || resized_ || !buffer_.empty(); });
        if (stopping_) break;
        wake_.wait_for(lock, FlushDelay, [this] { return stopping_; });
        writeOut(lock);
    }
}

void TerminalConsole::print(std::string_view bytes)
{
    std::unique_lock lock(lock_);
    if (closed_) throw ConsoleClosed{};
    bool wasEmpty = buffer_.empty();
    text_.convert(bytes, buffer_);
    if (buffer_.size() >= BufferLimit) writeOut(lock);
    if (wasEmpty && !buffer_.empty()) wake_.notify_one();
}

void TerminalConsole::append(std::string_view escape)
{
    std::unique_lock lock(lock_);
    if (closed_) throw ConsoleClosed{};
    bool wasEmpty = buffer_.empty();
    buffer_.append(escape);
    if (wasEmpty) wake_.notify_one();
}

void TerminalConsole::printLine(std::string_view bytes)
{
    print(bytes);
    print("\n");  // shown as CR LF
    flush();
}

void TerminalConsole::flush()
{
    std::unique_lock lock(lock_);
    writeOut(lock);
    if (closed_) throw ConsoleClosed{};
}

// Typed lines are read and echoed here, not by the terminal, so that keys
// which send escape sequences never show raw. Line input begins before the
// prompt is shown, so nothing typed after the prompt is seen can be dropped
// with the keys left from polling.
std::string TerminalConsole::inputLine()
{
    if (!tty_.inputIsTerminal()) {
        flush();
        return input_.readLine();
    }
    tty_.beginLineInput();
    if (tty_.lineInputs() != lineInputsSeen_) {
        lineInputsSeen_ = tty_.lineInputs();
        typedAhead_.clear();
    }
    typedAhead_ += tty_.takePendingKeys();
    flush();
    return editLine();
}

std::string TerminalConsole::editLine()
{
    LineEditor editor(tty_.lineKeys());
    std::string echo;
    for (;;) {
        size_t used = editor.feed(typedAhead_, echo);
        typedAhead_.erase(0, used);
        if (!echo.empty()) {
            append(echo);
            echo.clear();
            flush();
        }
        if (editor.done() || inputEnded_) return editor.line();
        pollfd p{tty_.inputFd(), POLLIN, 0};
        int ready = ::poll(&p, 1, editor.escapePending() ? EscTimeoutMs : -1);
        if (ready == 0) {
            editor.escapeTimeout();
            continue;
        }
        if (ready < 0) {
            if (errno == EINTR) continue;
            inputEnded_ = true;
            continue;
        }
        char buf[512];
        ssize_t n = ::read(tty_.inputFd(), buf, sizeof buf);
        if (n > 0)
            typedAhead_.append(buf, static_cast<size_t>(n));
        else if (n == 0 || errno != EINTR)
            inputEnded_ = true;  // the terminal hung up: no line can come any more
    }
}

void TerminalConsole::clear() { append(ansi::Clear); }

// Positions outside the console, as large as the terminal was when the run
// began, leave the cursor where it is.
void TerminalConsole::locate(int32_t column, int32_t row)
{
    if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return;
    append(ansi::locate(column, row));
}

void TerminalConsole::setColor(int32_t foreground, int32_t background)
{
    std::string s = ansi::colors(foreground, background);
    if (s.empty()) return;
    append(s);
    std::lock_guard lock(lock_);
    pen_ = s;
}

void TerminalConsole::setCursorHeight(int32_t tenths)
{
    tty_.noteCursorShaped();
    const char* look = ansi::cursorLook(tenths);
    append(look);
    std::lock_guard lock(lock_);
    cursorLook_ = look;
}

void TerminalConsole::useProgramText(std::string_view programBytes)
{
    std::lock_guard lock(lock_);
    text_.setCp932(!DisplayText::isUtf8(programBytes));
}

} // namespace atb
