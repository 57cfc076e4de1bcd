// Both by the API's converters, in pieces small enough for its int lengths, never cut inside a
// character.
#include "platform/windows/wide_text.h"

#include <windows.h>

#include <climits>

namespace atb::win {

std::wstring widen(std::string_view utf8)
{
    std::wstring out;
    // Converted in pieces that the API's int lengths can hold, cut where a
    // character begins.
    while (!utf8.empty()) {
        size_t n = utf8.size();
        if (n > INT_MAX / 2) {
            n = INT_MAX / 2;
            while (n > 0 && (static_cast<unsigned char>(utf8[n]) & 0xC0) == 0x80) --n;
        }
        int len = static_cast<int>(n);
        int wide = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), len, nullptr, 0);
        if (wide <= 0) break;
        size_t at = out.size();
        out.resize(at + static_cast<size_t>(wide));
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), len, out.data() + at, wide);
        utf8.remove_prefix(n);
    }
    return out;
}

std::string narrow(std::wstring_view utf16)
{
    std::string out;
    while (!utf16.empty()) {
        size_t n = utf16.size();
        if (n > INT_MAX / 4) {
            n = INT_MAX / 4;
            if (utf16[n] >= 0xDC00 && utf16[n] <= 0xDFFF) --n;  // keep a surrogate pair whole
        }
        int len = static_cast<int>(n);
        int bytes = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), len, nullptr, 0, nullptr, nullptr);
        if (bytes <= 0) break;
        size_t at = out.size();
        out.resize(at + static_cast<size_t>(bytes));
        WideCharToMultiByte(CP_UTF8, 0, utf16.data(), len, out.data() + at, bytes, nullptr, nullptr);
        utf16.remove_prefix(n);
    }
    return out;
}

} // namespace atb::win
