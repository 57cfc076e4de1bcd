// No thread: the buffer goes to the page when a write finds 16 ms gone or 64 KiB heaped, and a
// backlogged page is waited for; CP932 characters are decoded by the page.
#include "page/page_console.h"

#include "page/page_host.h"
#include "platform/portable/ansi.h"
#include "platform/portable/line_editor.h"

namespace atb {

namespace {

constexpr double SendDelayMs = 16;
constexpr size_t BufferLimit = 1 << 16;

bool decodeCp932(std::string_view character, std::string& out)
{
    char utf8[16];
    size_t n = atb_page_decode_cp932(character.data(), character.size(), utf8, sizeof utf8);
    out.append(utf8, n);
    return n > 0;
}

} // namespace

PageConsole::PageConsole() : text_(decodeCp932) {}

// A program that prints without end waits here for the page to show what it
// was sent, rather than heaping up output the page cannot keep up with.
void PageConsole::flush()
{
    bool backlogged = !buffer_.empty() && atb_page_write(buffer_.data(), buffer_.size()) != 0;
    buffer_.clear();
    if (backlogged) atb_page_wait_shown();
    lastSent_ = atb_page_now_ms();
}

void PageConsole::sendIfDue()
{
    if (buffer_.size() >= BufferLimit || atb_page_now_ms() - lastSent_ >= SendDelayMs) flush();
}

void PageConsole::print(std::string_view bytes)
{
    text_.convert(bytes, buffer_);
    sendIfDue();
}

void PageConsole::append(std::string_view escape)
{
    buffer_.append(escape);
    sendIfDue();
}

void PageConsole::printLine(std::string_view bytes)
{
    text_.convert(bytes, buffer_);
    text_.convert("\n", buffer_);  // shown as CR LF
    flush();
}

// The page sends what is typed only while a line is read, and an escape
// sequence always whole, so an Esc that ends what came is a key of its own.
std::string PageConsole::inputLine()
{
    atb_page_line_input(1);
    atb_page_state(1);
    flush();
    LineEditor editor;
    std::string echo;
    for (;;) {
        size_t used = editor.feed(typedAhead_, echo);
        typedAhead_.erase(0, used);
        if (editor.escapePending()) editor.escapeTimeout();
        if (!echo.empty()) {
            append(echo);
            echo.clear();
            flush();
        }
        if (editor.done()) break;
        char typed[4096];
        size_t n = atb_page_take_typed(typed, sizeof typed);
        if (n == 0)
            atb_page_wait_typed();
        else
            typedAhead_.append(typed, n);
    }
    atb_page_line_input(0);
    atb_page_state(0);
    return editor.line();
}

void PageConsole::clear() { append(ansi::Clear); }

// Positions outside the page's console leave the cursor where it is.
void PageConsole::locate(int32_t column, int32_t row)
{
    if (column < 0 || row < 0 || column >= ConsoleColumns || row >= ConsoleRows) return;
    append(ansi::locate(column, row));
}

void PageConsole::setColor(int32_t foreground, int32_t background) { append(ansi::colors(foreground, background)); }

void PageConsole::setCursorHeight(int32_t tenths) { append(ansi::cursorLook(tenths)); }

void PageConsole::useProgramText(std::string_view programBytes) { text_.setCp932(!DisplayText::isUtf8(programBytes)); }

} // namespace atb
