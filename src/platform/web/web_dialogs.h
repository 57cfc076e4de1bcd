// Dialogs where the page or Node.js has no file dialog: the page always
// gives the program it runs, and a message shows on the page, or under
// Node.js as one line on stderr.
#pragma once

#include "platform/platform.h"

namespace atb {

class WebDialogs : public Dialogs {
public:
    explicit WebDialogs(bool node) : node_(node) {}
    std::string chooseProgramFile() override { return {}; }
    void messageBox(std::string_view title, std::string_view text, std::string_view subject) override;
    // A line of atbasic's own, on stderr or the page.
    void notice(std::string_view line);

private:
    bool node_;
};

} // namespace atb
