// atbasic's own lines on stderr: through WriteConsoleW when stderr is a
// console, as UTF-8 bytes otherwise.
#pragma once

#include <windows.h>

#include <string_view>

namespace atb::win {

class StdError {
public:
    explicit StdError(HANDLE err) : err_(err) {}
    void line(std::string_view text) const;

private:
    HANDLE err_;
};

} // namespace atb::win
