// The one line that stands in for a message box where no box can be shown:
// "Title: text (subject)", with control bytes shown as ? so that a file's
// name cannot send a terminal its escape sequences.
#pragma once

#include <string>
#include <string_view>

namespace atb {

inline std::string messageLine(std::string_view title, std::string_view text, std::string_view subject)
{
    std::string line(title);
    line += ": ";
    line += text;
    if (!subject.empty()) {
        line += " (";
        line += subject;
        line += ')';
    }
    return line;
}

inline void showControlsAsQuestionMarks(std::string& line)
{
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
}

} // namespace atb
