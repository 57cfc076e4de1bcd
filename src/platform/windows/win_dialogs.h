// The system's own file-open dialog and message box. Where they cannot be
// shown (no desktop to show them on), nothing is chosen and the message is
// a line on stderr, as without a display on Linux.
#pragma once

#include "platform/platform.h"
#include "platform/windows/std_error.h"

#include <string>

namespace atb::win {

class WinDialogs : public Dialogs {
public:
    WinDialogs(const StdError& err, std::string workingDirectory)
        : err_(err), workingDirectory_(std::move(workingDirectory))
    {
    }
    // "ファイルを開く" on the working directory, with the one filter
    // "BasicFile (*.Bas *.txt)" (*.bas;*.txt); the folder must exist and
    // the working directory is left as it is.
    std::string chooseProgramFile() override;
    // A box with the title, the text, an information icon and OK.
    void messageBox(std::string_view title, std::string_view text, std::string_view subject) override;

private:
    const StdError& err_;
    std::string workingDirectory_;
};

} // namespace atb::win
