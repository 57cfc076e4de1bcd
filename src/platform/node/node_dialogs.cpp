// A message as one line, its controls shown as '?', written to fd 2 through an OutputBuffer.
#include "platform/node/node_dialogs.h"

#include "platform/node/node_host.h"
#include "platform/portable/message_line.h"
#include "platform/portable/output_buffer.h"

#include <string>

namespace atb {

void NodeDialogs::messageBox(std::string_view title, std::string_view text, std::string_view subject)
{
    notice(messageLine(title, text, subject));
}

void NodeDialogs::notice(std::string_view text)
{
    std::string line(text);
    showControlsAsQuestionMarks(line);
    line += '\n';
    OutputBuffer err([](const char* bytes, size_t size) { return atb_node_write(2, bytes, size); });
    err.print(line);  // written whole when err goes; a stderr that is gone takes nothing
}

} // namespace atb
