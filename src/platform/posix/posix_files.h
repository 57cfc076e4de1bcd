// Program files read whole with the POSIX calls.
#pragma once

#include "platform/platform.h"

#include <cstddef>
#include <string>

namespace atb {

// No program comes near this; a source without end (/dev/zero) stops here.
constexpr size_t MaxFileBytes = size_t{64} << 20;

// Refuses a folder, a read error and more than MaxFileBytes.
class PosixFiles : public Files {
public:
    bool readWhole(const std::string& path, std::string& contents) override;
};

} // namespace atb
