// The real services of this machine, chosen for where stdin and stdout lead.
#pragma once

#include "platform/platform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace atb {

class SystemPlatform {
public:
    SystemPlatform();
    ~SystemPlatform();
    SystemPlatform(const SystemPlatform&) = delete;
    SystemPlatform& operator=(const SystemPlatform&) = delete;

    Platform& platform();
    // Writes a line of atbasic's own to stderr.
    void notice(std::string_view line);
    // Where the four sounds of the system live (slots 16 to 19), or "".
    static std::string systemSoundPath(int32_t slot);
    // The working directory with a separator after it.
    static std::string workingDirectory();
    // The command line in UTF-8, [0] the program's own name. argc and argv
    // are main's; where they are not UTF-8 (Windows) it is read from the system.
    static std::vector<std::string> commandLine(int argc, char** argv);
    // A file made anew for a run's trace, or stderr for "-"; null when it
    // cannot be made, with why in why. Made before the services start.
    static std::unique_ptr<TraceOutput> openTrace(const std::string& path, std::string& why);

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

} // namespace atb
