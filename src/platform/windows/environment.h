// What atbasic reads of its surroundings on Windows, as UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace atb::win {

// The command line split as Windows splits it (CommandLineToArgvW), each
// argument in UTF-8 whatever the system's code page.
std::vector<std::string> commandLine();

// The working directory with a separator after it, or "" when it cannot be had.
std::string workingDirectory();

// The four system sounds (slots 16 to 19) in the Windows folder's Media
// folder: chimes, chord, notify and tada.
std::string windowsMediaSound(int32_t slot);

// Whether this is Wine's console drawn on a terminal (its console window is
// never shown there), whose key events do not mark the enhanced keys.
bool wineTerminalConsole();

} // namespace atb::win
