// Dialogs where there is neither a display nor a terminal: nothing can be
// chosen, and a message is one line on stderr.
#pragma once

#include "platform/platform.h"
#include "platform/posix/standard_streams.h"

namespace atb {

class StderrDialogs : public Dialogs {
public:
    explicit StderrDialogs(const StandardStreams& streams) : streams_(streams) {}
    std::string chooseProgramFile() override { return {}; }
    void messageBox(std::string_view title, std::string_view text, std::string_view subject) override;

private:
    const StandardStreams& streams_;
};

} // namespace atb
