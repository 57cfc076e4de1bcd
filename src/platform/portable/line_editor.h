// One typed line, edited as a terminal's own line discipline would edit it:
// text is kept and echoed; the erase key takes back a character, the
// word-erase key a word, the kill key the whole line; Return (or the end key
// on an empty line) ends it. Keys that send escape sequences (arrows,
// function keys) and every other control are skipped whole, so nothing raw
// is ever shown.
#pragma once

#include "platform/portable/char_splitter.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace atb {

class LineEditor {
public:
    struct Keys {
        uint8_t erase = 0x7F;      // and Backspace (8) always
        uint8_t kill = 0x15;       // Ctrl-U
        uint8_t wordErase = 0x17;  // Ctrl-W
        uint8_t end = 0x04;        // Ctrl-D
    };
    static constexpr size_t MaxLineBytes = 4096;

    LineEditor() = default;
    explicit LineEditor(Keys keys) : keys_(keys) {}

    // Takes typed bytes up to the end of the line and appends what to show
    // to echo; returns how many bytes it took (the rest are typed ahead).
    size_t feed(std::string_view bytes, std::string& echo);
    bool done() const { return done_; }
    // The line, without its end.
    const std::string& line() const { return line_; }
    // True while an Esc waits to be told from the start of a sequence.
    bool escapePending() const { return escape_ == Escape::Seen; }
    // No more bytes came in time: the Esc was a key of its own, and is skipped.
    void escapeTimeout() { escape_ = Escape::Off; }

private:
    enum class Escape { Off, Seen, Csi, Ss3 };
    void byte(unsigned char b, std::string& echo);
    bool skipsEscape(unsigned char b);
    bool editingKey(unsigned char b, std::string& echo);
    void keep(std::string_view character, std::string& echo);
    void eraseCharacter(std::string& echo);
    void eraseWord(std::string& echo);
    void eraseLine(std::string& echo);
    void endLine(std::string& echo);

    Keys keys_{};
    std::string line_;
    CharSplitter characters_;  // always UTF-8: terminals type in UTF-8
    Escape escape_ = Escape::Off;
    bool done_ = false;
};

} // namespace atb
