#include "platform/windows/program_text.h"

#include "platform/portable/utf8.h"
#include "platform/windows/wide_text.h"

#include <windows.h>

namespace atb::win {

namespace {

constexpr wchar_t Replacement = 0xFFFD;
constexpr UINT ShiftJis = 932;

bool isCp932Lead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool isCp932Trail(unsigned char b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

void appendCodePoint(uint32_t c, std::wstring& out)
{
    if (c >= 0x80 && c <= 0x9F) {
        out += Replacement;  // C1 controls, which a console might act on
    } else if (c >= 0x10000) {
        c -= 0x10000;
        out += static_cast<wchar_t>(0xD800 + (c >> 10));
        out += static_cast<wchar_t>(0xDC00 + (c & 0x3FF));
    } else {
        out += static_cast<wchar_t>(c);
    }
}

} // namespace

void ProgramText::useProgram(std::string_view programBytes) { setCp932(!utf8::isValid(programBytes)); }

void ProgramText::setCp932(bool on)
{
    cp932_ = on;
    pendingLen_ = need_ = 0;
}

void ProgramText::show(std::string_view bytes, std::wstring& out)
{
    for (char ch : bytes) {
        auto b = static_cast<unsigned char>(ch);
        if (cp932_)
            cp932Byte(b, out);
        else
            utf8Byte(b, out);
    }
}

void ProgramText::control(unsigned char b, std::wstring& out)
{
    switch (b) {
    case 0: break;
    case 7:
    case 8:
    case '\t':
    case '\n':
    case '\r': out += static_cast<wchar_t>(b); break;
    default: out += Replacement;
    }
}

void ProgramText::utf8Byte(unsigned char b, std::wstring& out)
{
    if (pendingLen_ > 0) {
        if (utf8::continues(pending_, pendingLen_, b)) {
            pending_[pendingLen_++] = b;
            if (pendingLen_ == need_) {
                appendCodePoint(utf8::decode(std::string_view(reinterpret_cast<char*>(pending_), pendingLen_)), out);
                pendingLen_ = 0;
            }
            return;
        }
        out += Replacement;  // a character cut short; the byte starts afresh
        pendingLen_ = 0;
    }
    if (b < 0x20 || b == 0x7F) {
        control(b, out);
    } else if (b < 0x80) {
        out += static_cast<wchar_t>(b);
    } else if ((need_ = utf8::sequenceLength(b)) >= 2) {
        pending_[0] = b;
        pendingLen_ = 1;
    } else {
        out += Replacement;
    }
}

void ProgramText::cp932Byte(unsigned char b, std::wstring& out)
{
    if (pendingLen_ > 0) {
        pendingLen_ = 0;
        if (isCp932Trail(b)) {
            const char pair[2] = {static_cast<char>(pending_[0]), static_cast<char>(b)};
            wchar_t wide[2];
            int n = MultiByteToWideChar(ShiftJis, MB_ERR_INVALID_CHARS, pair, 2, wide, 2);
            if (n == 1 && wide[0] >= 0x20)
                out += wide[0];
            else
                out += Replacement;
            return;
        }
        out += Replacement;  // a lead byte without its trail
    }
    if (b < 0x20 || b == 0x7F) {
        control(b, out);
    } else if (b < 0x80) {
        out += static_cast<wchar_t>(b);
    } else if (isCp932Lead(b)) {
        pending_[0] = b;
        pendingLen_ = 1;
    } else if (b >= 0xA1 && b <= 0xDF) {
        out += static_cast<wchar_t>(0xFF61 + (b - 0xA1));  // the half-width katakana
    } else {
        out += Replacement;
    }
}

std::string ProgramText::typed(std::wstring_view text) const
{
    if (!cp932_) return narrow(text);
    std::string out;
    if (text.empty()) return out;
    int len = static_cast<int>(text.size());
    int n = WideCharToMultiByte(ShiftJis, 0, text.data(), len, nullptr, 0, "?", nullptr);
    if (n <= 0) return out;
    out.resize(static_cast<size_t>(n));
    WideCharToMultiByte(ShiftJis, 0, text.data(), len, out.data(), n, "?", nullptr);
    return out;
}

} // namespace atb::win
