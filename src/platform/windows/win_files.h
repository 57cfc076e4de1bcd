// Files by their UTF-8 names, read whole through the wide-character API, so
// that names in any script open whatever the system's code page.
#pragma once

#include "platform/platform.h"

#include <cstddef>
#include <string>

namespace atb::win {

// No program comes near this; a device without end stops here.
constexpr size_t MaxProgramBytes = size_t{64} << 20;

// Reads a whole regular file of at most maxBytes; false for a folder, a
// device, a read error or a larger file.
bool readWholeFile(const std::string& utf8Path, size_t maxBytes, std::string& contents);
// Whether the name is that of a regular file (not a folder).
bool isFile(const std::string& utf8Path);

class WinFiles : public Files {
public:
    bool readWhole(const std::string& path, std::string& contents) override
    {
        return readWholeFile(path, MaxProgramBytes, contents);
    }
};

} // namespace atb::win
