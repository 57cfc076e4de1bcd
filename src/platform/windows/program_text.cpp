// The shared converter's UTF-8 widened for the console; CP932 pairs decoded by
// MultiByteToWideChar and single bytes as half-width katakana; typed text back
// through WideCharToMultiByte.
#include "platform/windows/program_text.h"

#include "platform/windows/wide_text.h"

#include <windows.h>

namespace atb::win {

namespace {

constexpr UINT ShiftJis = 932;

} // namespace

void ProgramText::useProgram(std::string_view programBytes) { setCp932(!DisplayText::isUtf8(programBytes)); }

void ProgramText::setCp932(bool on) { text_.setCp932(on); }

void ProgramText::show(std::string_view bytes, std::wstring& out)
{
    // Cleared on each call, so only this call's UTF-8 is widened while its capacity is reused.
    shown_.clear();
    text_.convert(bytes, shown_);
    out += widen(shown_);
}

bool ProgramText::decodeCp932(std::string_view character, std::string& out)
{
    if (character.size() == 2) {
        wchar_t wide[2];
        // MB_ERR_INVALID_CHARS makes an unmapped pair fail, and a pair is accepted only if it
        // gives exactly one UTF-16 unit.
        int n = MultiByteToWideChar(ShiftJis, MB_ERR_INVALID_CHARS, character.data(), 2, wide, 2);
        if (n != 1) return false;
        out += narrow(std::wstring_view(wide, 1));
        return true;
    }
    auto b = static_cast<unsigned char>(character[0]);
    // Single bytes 0xA1 to 0xDF map upward from U+FF61, so 0xB1 gives U+FF71. Any other lone byte
    // returns false and is left to DisplayText.
    if (b < 0xA1 || b > 0xDF) return false;
    const wchar_t katakana = static_cast<wchar_t>(0xFF61 + (b - 0xA1));  // the half-width ones
    out += narrow(std::wstring_view(&katakana, 1));
    return true;
}

std::string ProgramText::typed(std::wstring_view text) const
{
    if (!cp932()) return narrow(text);
    std::string out;
    if (text.empty()) return out;
    int len = static_cast<int>(text.size());
    // The first call measures and the second converts. A character with no code page 932 form
    // becomes the '?' default.
    int n = WideCharToMultiByte(ShiftJis, 0, text.data(), len, nullptr, 0, "?", nullptr);
    if (n <= 0) return out;
    out.resize(static_cast<size_t>(n));
    WideCharToMultiByte(ShiftJis, 0, text.data(), len, out.data(), n, "?", nullptr);
    return out;
}

} // namespace atb::win
