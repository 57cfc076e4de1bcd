// Dialogs under Node.js, which has none: no file is offered (a program must
// be named), and a message is one line on stderr.
#pragma once

#include "platform/platform.h"

namespace atb {

class NodeDialogs : public Dialogs {
public:
    std::string chooseProgramFile() override { return {}; }
    void messageBox(std::string_view title, std::string_view text, std::string_view subject) override;
    // A line of atbasic's own on stderr.
    void notice(std::string_view line);
};

} // namespace atb
