// Controls shown as '?' first; a console takes the line widened to UTF-16, anything else gets it by
// WriteFile until all is written.
#include "platform/windows/std_error.h"

#include "platform/portable/message_line.h"
#include "platform/windows/wide_text.h"

#include <string>

namespace atb::win {

void StdError::line(std::string_view text) const
{
    if (err_ == nullptr || err_ == INVALID_HANDLE_VALUE) return;
    std::string bytes(text);
    showControlsAsQuestionMarks(bytes);
    bytes += '\n';
    DWORD mode = 0;
    if (GetConsoleMode(err_, &mode)) {
        std::wstring wide = widen(bytes);
        DWORD written = 0;
        WriteConsoleW(err_, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
        return;
    }
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        DWORD n = 0;
        if (!WriteFile(err_, p, static_cast<DWORD>(left), &n, nullptr) || n == 0) return;
        p += n;
        left -= n;
    }
}

} // namespace atb::win
