// Program files read whole with the POSIX calls.
#pragma once

#include "platform/platform.h"

#include <cstddef>
#include <string>

namespace atb {

// Refuses a folder, a read error and more than Files::MaxBytes.
class PosixFiles : public Files {
public:
    bool readWhole(const std::string& path, std::string& contents) override;
};

} // namespace atb
