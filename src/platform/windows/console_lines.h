// Typed lines from the console's own line input, echoed by the console as
// they are typed, given to the program in its encoding.
#pragma once

#include "platform/windows/console_host.h"
#include "platform/portable/line_input.h"
#include "platform/windows/program_text.h"

#include <string>

namespace atb::win {

class ConsoleLines : public LineInput {
public:
    explicit ConsoleLines(ConsoleHost& host) : host_(host) {}
    // Keystrokes that key polling left unread are dropped, not typed into the line.
    void begin() override;
    std::string readLine() override;
    void setCp932(bool on) override { text_.setCp932(on); }

private:
    ConsoleHost& host_;
    ProgramText text_;
    std::string rest_;  // what was typed past MaxLineBytes: the next line begins with it
    bool ended_ = false;
};

} // namespace atb::win
