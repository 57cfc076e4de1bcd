// Program files through the C library: the real file system under Node.js,
// the worker's own in the page (where the page puts the program).
#pragma once

#include "platform/platform.h"

namespace atb {

class WebFiles : public Files {
public:
    bool readWhole(const std::string& path, std::string& contents) override;
};

} // namespace atb
