// Typed bytes edited into one line, as INPUT and the final waits read it on a terminal.
#include "platform/portable/line_editor.h"

#include <gtest/gtest.h>

using atb::LineEditor;

namespace {

struct Edited {
    std::string line, echo;
    bool done;
    size_t used;
};

Edited edit(const std::string& typed)
{
    LineEditor e;
    Edited r;
    r.used = e.feed(typed, r.echo);
    r.line = e.line();
    r.done = e.done();
    return r;
}

} // namespace

TEST(LineEditor, EditsLikeATerminalAndShowsNothingRaw)
{
    struct Case {
        const char* name;
        std::string typed, line, echo;
    } cases[] = {
        {"text and Return", "42\r", "42", "42\r\n"},
        {"line feed ends it too", "7\n", "7", "7\r\n"},
        {"Backspace and Delete erase", "12\x7f" "3\b4\r", "14", "12\b \b3\b \b4\r\n"},
        {"erase on an empty line", "\x7f\r", "", "\r\n"},
        {"Ctrl-U kills the line", "abc\x15x\r", "x", "abc\b \b\b \b\b \bx\r\n"},
        {"Ctrl-W erases a word", "ab cd\x17z\r", "ab z", "ab cd\b \b\b \bz\r\n"},
        {"arrows and function keys are skipped", "1\x1b[A\x1b[1;5D\x1bOP\x1b[15~2\r", "12", "12\r\n"},
        {"Alt with a key is skipped", "1\x1bx2\r", "12", "12\r\n"},
        {"other controls type nothing", std::string("1\x01\x1a\t\x00" "2\r", 7), "12", "12\r\n"},
        {"Ctrl-D on an empty line ends it", "\x04", "", "\r\n"},
        {"Ctrl-D after text does nothing", "5\x04\r", "5", "5\r\n"},
        {"UTF-8 is kept whole", "\xe3\x81\x82\xc3\xa9\r", "\xe3\x81\x82\xc3\xa9", "\xe3\x81\x82\xc3\xa9\r\n"},
        {"a wide character erases two columns", "\xe3\x81\x82\x7f\r", "", "\xe3\x81\x82\b \b\b \b\r\n"},
        {"bytes that are no UTF-8 are dropped", "a\xff\xc3(b\r", "a(b", "a(b\r\n"},
        {"a key drops the character it cuts short", "ab\xe3\x81\x7f\x82\r", "a", "ab\b \b\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Edited r = edit(c.typed);
        EXPECT_TRUE(r.done);
        EXPECT_EQ(r.line, c.line);
        EXPECT_EQ(r.echo, c.echo);
    }
}

TEST(LineEditor, StopsAtTheLineEndAndKeepsWhatFollows)
{
    Edited r = edit("12\r34\r");
    EXPECT_EQ(r.used, 3u);
    EXPECT_EQ(r.line, "12");
    // A sequence split across reads, and a lone Esc told apart by a timeout.
    LineEditor e;
    std::string echo;
    e.feed("1\x1b", echo);
    EXPECT_TRUE(e.escapePending());
    e.feed("[", echo);
    e.feed("B2", echo);
    e.feed("\x1b", echo);
    e.escapeTimeout();
    e.feed("3\r", echo);
    EXPECT_EQ(e.line(), "123");
    // The terminal's own editing keys.
    LineEditor::Keys keys;
    keys.erase = 0x08;
    keys.kill = 0x18;
    LineEditor custom(keys);
    echo.clear();
    custom.feed("ab\x18" "c\r", echo);
    EXPECT_EQ(custom.line(), "c");
    // A key byte that continues a character is part of it; alone it is the key.
    keys.kill = 0xA9;
    LineEditor highKill(keys);
    highKill.feed("xy\xa9z\xc3\xa9\r", echo);
    EXPECT_EQ(highKill.line(), "z\xc3\xa9");
    // A line never grows past its limit.
    Edited longLine = edit(std::string(LineEditor::MaxLineBytes + 10, '9') + "\r");
    EXPECT_EQ(longLine.line.size(), LineEditor::MaxLineBytes);
}
