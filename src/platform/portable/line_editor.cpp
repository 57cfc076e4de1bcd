// A byte at a time: a small state machine skips escape sequences, the editing keys act, and the
// character splitter gathers a character's bytes before it is kept; an erase backs out as many
// columns as the character was wide.
#include "platform/portable/line_editor.h"

#include "platform/portable/utf8.h"

namespace atb {

size_t LineEditor::feed(std::string_view bytes, std::string& echo)
{
    size_t used = 0;
    while (used < bytes.size() && !done_) byte(static_cast<unsigned char>(bytes[used++]), echo);
    return used;
}

// A byte that continues a character is part of it even when it is also an
// editing key; any other editing key drops a character cut short by it.
void LineEditor::byte(unsigned char b, std::string& echo)
{
    if (skipsEscape(b)) return;
    if (!characters_.continues(b) && editingKey(b, echo)) {
        characters_.drop();
        return;
    }
    // Controls type nothing; a character cut short, or a byte that begins
    // none, is dropped.
    characters_.feed(b, [&](CharSplitter::Piece piece, std::string_view character) {
        if (piece == CharSplitter::Piece::Char) keep(character, echo);
    });
}

// Esc [ and Esc O open a sequence, skipped to its final byte; Esc before any
// other byte is that key with Alt, skipped with it.
bool LineEditor::skipsEscape(unsigned char b)
{
    switch (escape_) {
    case Escape::Seen:
        escape_ = b == 0x1B ? Escape::Seen : b == '[' ? Escape::Csi : b == 'O' ? Escape::Ss3 : Escape::Off;
        return true;
    case Escape::Csi:
        if (b < 0x20 || b > 0x3F) escape_ = Escape::Off;  // the final byte
        return true;
    case Escape::Ss3:
        escape_ = Escape::Off;
        return true;
    case Escape::Off: break;
    }
    return false;
}

// The line's ends, Esc, and the terminal's editing keys; false for any other byte.
bool LineEditor::editingKey(unsigned char b, std::string& echo)
{
    if (b == '\r' || b == '\n') {
        endLine(echo);
    } else if (b == 0x1B) {
        escape_ = Escape::Seen;
    } else if (b == keys_.erase || b == 0x7F || b == 0x08) {
        eraseCharacter(echo);
    } else if (b == keys_.kill) {
        eraseLine(echo);
    } else if (b == keys_.wordErase) {
        eraseWord(echo);
    } else if (b == keys_.end) {
        if (line_.empty()) endLine(echo);
    } else {
        return false;
    }
    return true;
}

void LineEditor::keep(std::string_view character, std::string& echo)
{
    if (line_.size() + character.size() > MaxLineBytes) return;
    line_ += character;
    echo += character;
}

void LineEditor::eraseCharacter(std::string& echo)
{
    if (line_.empty()) return;
    size_t start = line_.size() - 1;
    while (start > 0 && (static_cast<unsigned char>(line_[start]) & 0xC0) == 0x80) --start;
    int width = utf8::columns(utf8::decode(std::string_view(line_).substr(start)));
    line_.erase(start);
    for (int i = 0; i < width; ++i) echo += "\b \b";
}

// The blanks before the cursor, then the word before them.
void LineEditor::eraseWord(std::string& echo)
{
    while (!line_.empty() && line_.back() == ' ') eraseCharacter(echo);
    while (!line_.empty() && line_.back() != ' ') eraseCharacter(echo);
}

void LineEditor::eraseLine(std::string& echo)
{
    while (!line_.empty()) eraseCharacter(echo);
}

void LineEditor::endLine(std::string& echo)
{
    echo += "\r\n";
    done_ = true;
}

} // namespace atb
