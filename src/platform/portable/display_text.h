// Program bytes made fit for a UTF-8 terminal: the controls the console acts
// on pass (a line feed also returns to column 0), other controls and bytes
// that do not convert show as U+FFFD. Text is either UTF-8, passed through,
// or CP932, converted by the system's own decoder; a character split across
// writes waits for its rest.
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

    explicit DisplayText(Cp932Decoder decode) : decode_(std::move(decode)) {}

    // True when the whole text is well-formed UTF-8.
    static bool isUtf8(std::string_view bytes);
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
};

} // namespace atb
