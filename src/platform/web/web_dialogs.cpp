// A message passed to the page whole; under Node.js one line, its controls shown as '?', written to
// fd 2 through an OutputBuffer.
#include "platform/web/web_dialogs.h"

#include "platform/portable/message_line.h"
#include "platform/portable/output_buffer.h"
#include "platform/web/host.h"

#include <string>

namespace atb {

void WebDialogs::messageBox(std::string_view title, std::string_view text, std::string_view subject)
{
    if (node_) {
        notice(messageLine(title, text, subject));
        return;
    }
    atb_page_message(std::string(title).c_str(), std::string(text).c_str(), std::string(subject).c_str());
}

void WebDialogs::notice(std::string_view text)
{
    if (!node_) {
        atb_page_message("atbasic", std::string(text).c_str(), "");
        return;
    }
    std::string line(text);
    showControlsAsQuestionMarks(line);
    line += '\n';
    OutputBuffer err([](const char* bytes, size_t size) { return atb_node_write(2, bytes, size); });
    err.print(line);  // written whole when err goes; a stderr that is gone takes nothing
}

} // namespace atb
