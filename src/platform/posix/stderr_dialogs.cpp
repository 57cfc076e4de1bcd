#include "platform/posix/stderr_dialogs.h"

namespace atb {

// Through atbasic's own copy of stderr: a sound or movie opening in the
// background may have fd 2 pointed at /dev/null just now.
void StderrDialogs::messageBox(std::string_view title, std::string_view text, std::string_view subject)
{
    std::string line(title);
    line += ": ";
    line += text;
    if (!subject.empty()) {
        line += " (";
        line += subject;
        line += ')';
    }
    streams_.notice(line);
}

} // namespace atb
