// The message line written through atbasic's own copy of stderr, never through fd 2.
#include "platform/posix/stderr_dialogs.h"

#include "platform/portable/message_line.h"

namespace atb {

// Through atbasic's own copy of stderr: a sound or movie opening in the
// background may have fd 2 pointed at /dev/null just now.
void StderrDialogs::messageBox(std::string_view title, std::string_view text, std::string_view subject)
{
    streams_.notice(messageLine(title, text, subject));
}

} // namespace atb
