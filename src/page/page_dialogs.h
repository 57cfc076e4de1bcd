// Dialogs in the page, which always runs the program in its editor (no file
// is offered): a message shows on the page.
#pragma once

#include "platform/platform.h"

namespace atb {

class PageDialogs : public Dialogs {
public:
    std::string chooseProgramFile() override { return {}; }
    void messageBox(std::string_view title, std::string_view text, std::string_view subject) override;
    // A line of atbasic's own, shown as a message.
    void notice(std::string_view line);
};

} // namespace atb
