// A message passed to the page whole.
#include "page/page_dialogs.h"

#include "page/page_host.h"

#include <string>

namespace atb {

void PageDialogs::messageBox(std::string_view title, std::string_view text, std::string_view subject)
{
    atb_page_message(std::string(title).c_str(), std::string(text).c_str(), std::string(subject).c_str());
}

void PageDialogs::notice(std::string_view line) { messageBox("atbasic", line, ""); }

} // namespace atb
