// A byte at a time: a small state machine skips escape sequences, a character's bytes are gathered
// before it is kept, and an erase backs out as many columns as the character was wide.
#include "platform/portable/line_editor.h"

#include "platform/portable/utf8.h"

namespace atb {

size_t LineEditor::feed(std::string_view bytes, std::string& echo)
{
    size_t used = 0;
    while (used < bytes.size() && !done_) byte(static_cast<unsigned char>(bytes[used++]), echo);
    return used;
}

void LineEditor::byte(unsigned char b, std::string& echo)
{
    switch (escape_) {
    case Escape::Seen:
        // Esc [ and Esc O open a sequence; Esc before any other byte is that
        // key with Alt, skipped with it.
        escape_ = b == '[' ? Escape::Csi : b == 'O' ? Escape::Ss3 : Escape::Off;
        if (b == 0x1B) escape_ = Escape::Seen;
        return;
    case Escape::Csi:
        if (b < 0x20 || b > 0x3F) escape_ = Escape::Off;  // the final byte
        return;
    case Escape::Ss3:
        escape_ = Escape::Off;
        return;
    case Escape::Off: break;
    }
    if (partialLength_ > 0) {
        if (utf8::continues(partial_, partialLength_, b)) {
            partial_[partialLength_++] = b;
            if (partialLength_ == partialNeed_) {
                std::string_view ch(reinterpret_cast<const char*>(partial_), partialLength_);
                if (line_.size() + ch.size() <= MaxLineBytes) {
                    line_ += ch;
                    echo += ch;
                }
                partialLength_ = 0;
            }
            return;
        }
        partialLength_ = 0;  // a character cut short is dropped
    }
    if (b == '\r' || b == '\n') return endLine(echo);
    if (b == 0x1B) {
        escape_ = Escape::Seen;
        return;
    }
    if (b == keys_.erase || b == 0x7F || b == 0x08) return eraseCharacter(echo);
    if (b == keys_.kill) {
        while (!line_.empty()) eraseCharacter(echo);
        return;
    }
    if (b == keys_.wordErase) {
        while (!line_.empty() && line_.back() == ' ') eraseCharacter(echo);
        while (!line_.empty() && line_.back() != ' ') eraseCharacter(echo);
        return;
    }
    if (b == keys_.end) {
        if (line_.empty()) endLine(echo);
        return;
    }
    if (b < 0x20) return;  // any other control types nothing
    if (b < 0x80) {
        if (line_.size() < MaxLineBytes) {
            line_ += static_cast<char>(b);
            echo += static_cast<char>(b);
        }
        return;
    }
    partialNeed_ = utf8::sequenceLength(b);
    if (partialNeed_ >= 2) {
        partial_[0] = b;
        partialLength_ = 1;
    }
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

void LineEditor::endLine(std::string& echo)
{
    echo += "\r\n";
    done_ = true;
}

} // namespace atb
