// What atbasic reads of its surroundings on a POSIX system.
#pragma once

#include <cstdint>
#include <string>

namespace atb {

// True when DISPLAY or WAYLAND_DISPLAY names a graphical display.
bool hasDisplay();

// The working directory with a separator after it, or "" when it cannot be had.
std::string workingDirectory();

// The four system sounds (slots 16 to 19) of the freedesktop sound theme.
std::string freedesktopSoundPath(int32_t slot);

} // namespace atb
