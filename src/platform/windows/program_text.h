// Program text between its bytes and the console's UTF-16. A program file is
// either UTF-8 (when the whole file is valid UTF-8) or code page 932, decided
// once per run; what it prints is shown in that encoding whatever the
// console's own code page, and what is typed is given to it in that encoding.
//
// Shown as every console shows program text (DisplayText): the controls the
// console acts on (bell, backspace, tab, carriage return, line feed) pass,
// NUL shows nothing, and any other control or byte that does not convert
// shows as U+FFFD; a character split across writes waits for its rest.
#pragma once

#include "platform/portable/display_text.h"

#include <string>
#include <string_view>

namespace atb::win {

class ProgramText {
public:
    // Chooses the encoding from the program file's bytes.
    void useProgram(std::string_view programBytes);
    void setCp932(bool on);
    bool cp932() const { return text_.cp932(); }

    // Appends the UTF-16 form of the bytes to out.
    void show(std::string_view bytes, std::wstring& out);
    // Typed text in the program's encoding; a character that code page 932
    // cannot hold becomes '?'.
    std::string typed(std::wstring_view text) const;

private:
    static bool decodeCp932(std::string_view character, std::string& out);

    DisplayText text_{decodeCp932, DisplayText::LineFeed::Alone};
    std::string shown_;  // the UTF-8 of one show, kept for its capacity
};

} // namespace atb::win
