// The system sounds are bell, dialog-information, message and complete, as .oga files under
// /usr/share/sounds/freedesktop/stereo.
#include "platform/posix/environment.h"

#include "platform/platform.h"

#include <cstdlib>
#include <unistd.h>

namespace atb {

// An empty value counts as unset: either variable must hold at least one character.
bool hasDisplay()
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* v = std::getenv(name);
        if (v != nullptr && *v != '\0') return true;
    }
    return false;
}

std::string workingDirectory()
{
    char buffer[4096];
    // A working directory longer than the 4096-byte buffer also gives "".
    if (::getcwd(buffer, sizeof buffer) == nullptr) return {};
    std::string dir(buffer);
    // "/home/x" becomes "/home/x/", while "/" stays as it is.
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

std::string freedesktopSoundPath(int32_t slot)
{
    static const char* const Names[SystemSoundCount] = {"bell", "dialog-information", "message", "complete"};
    // Any slot outside the system sounds gives "" rather than an index out of the table.
    if (!isSystemSoundSlot(slot)) return {};
    return std::string("/usr/share/sounds/freedesktop/stereo/") + Names[slot - FirstSystemSoundSlot] + ".oga";
}

} // namespace atb
