// A snapshot takes the bytes arrived since the last and sets each one's key from its ASCII code;
// Shift is never held.
#include "platform/portable/piped_keyboard.h"

#include "platform/scan_codes.h"

#include <cstring>

namespace atb {

bool PipedKeyboard::examine()
{
    std::memset(down_, 0, sizeof down_);
    any_ = false;
    for (char ch : input_.takeAvailable()) {
        any_ = true;
        bool shifted = false;
        int32_t key = scan::ofAscii(static_cast<uint8_t>(ch), shifted);
        if (key >= 0) down_[key] = true;
    }
    return true;
}

bool PipedKeyboard::isPushed(int32_t scanCode)
{
    return scanCode >= 0 && scanCode < 256 && down_[scanCode];
}

} // namespace atb
