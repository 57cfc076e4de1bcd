#include "platform/web/web_dialogs.h"

#include "platform/portable/message_line.h"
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
    const char* p = line.data();
    size_t left = line.size();
    while (left > 0) {
        size_t n = atb_node_write(2, p, left);
        if (n == 0) break;
        p += n;
        left -= n;
    }
}

} // namespace atb
