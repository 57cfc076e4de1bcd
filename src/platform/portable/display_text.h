// Program bytes made fit for a terminal or console that shows Unicode: the
// controls it acts on pass, other controls and bytes that do not convert
// show as U+FFFD. Text is either UTF-8, passed through, or CP932, converted
// by the system's own decoder; a character split across writes waits for
// its rest. The terminal, the page and the Windows console (which takes the
// UTF-8 made here as UTF-16) all show program text through it.
#pragma once

#include "platform/portable/char_splitter.h"

#include <functional>
#include <string>
#include <string_view>

namespace atb {

class DisplayText {
public:
    // Appends the UTF-8 form of one CP932 character (one or two bytes) to
    // out; false when it does not convert.
    using Cp932Decoder = std::function<bool(std::string_view character, std::string& out)>;
    // What a line feed is sent as. A terminal in raw mode only moves down on
    // a line feed, so it is sent with a carriage return to start the line at
    // column 0; the Windows console's processed output does that itself, and
    // is sent the line feed alone.
    enum class LineFeed { WithReturn, Alone };

    explicit DisplayText(Cp932Decoder decode, LineFeed lineFeed = LineFeed::WithReturn)
        : decode_(std::move(decode)), lineFeed_(lineFeed)
    {
    }

    // True when the whole text is well-formed UTF-8.
    static bool isUtf8(std::string_view bytes);
    bool cp932() const { return splitter_.cp932(); }
    // Chooses the encoding of everything converted from now on.
    void setCp932(bool on);
    // Appends the display form of the bytes to out.
    void convert(std::string_view bytes, std::string& out);

private:
    void piece(CharSplitter::Piece piece, std::string_view bytes, std::string& out);
    void control(unsigned char b, std::string& out);
    void fromCp932(std::string_view bytes, std::string& out);

    CharSplitter splitter_;
    Cp932Decoder decode_;
    LineFeed lineFeed_;
};

} // namespace atb
