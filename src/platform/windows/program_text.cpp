// UTF-8 turned into UTF-16 by hand, CP932 pairs through MultiByteToWideChar and single bytes as
// half-width katakana; typed text back through WideCharToMultiByte.
#include "platform/windows/program_text.h"

#include "platform/portable/utf8.h"
#include "platform/windows/wide_text.h"

#include <windows.h>

namespace atb::win {

namespace {

constexpr wchar_t Replacement = 0xFFFD;
constexpr UINT ShiftJis = 932;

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

void ProgramText::setCp932(bool on) { splitter_.setCp932(on); }

void ProgramText::show(std::string_view bytes, std::wstring& out)
{
    for (char ch : bytes)
        splitter_.feed(static_cast<unsigned char>(ch),
                       [&](CharSplitter::Piece p, std::string_view character) { piece(p, character, out); });
}

void ProgramText::piece(CharSplitter::Piece piece, std::string_view bytes, std::wstring& out)
{
    switch (piece) {
    case CharSplitter::Piece::Control: control(static_cast<unsigned char>(bytes[0]), out); break;
    case CharSplitter::Piece::Char:
        if (bytes.size() == 1)
            out += static_cast<wchar_t>(bytes[0]);
        else
            appendCodePoint(utf8::decode(bytes), out);
        break;
    case CharSplitter::Piece::Cp932: fromCp932(bytes, out); break;
    case CharSplitter::Piece::Invalid: out += Replacement; break;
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

void ProgramText::fromCp932(std::string_view bytes, std::wstring& out)
{
    if (bytes.size() == 2) {
        wchar_t wide[2];
        int n = MultiByteToWideChar(ShiftJis, MB_ERR_INVALID_CHARS, bytes.data(), 2, wide, 2);
        out += n == 1 && wide[0] >= 0x20 ? wide[0] : Replacement;
        return;
    }
    auto b = static_cast<unsigned char>(bytes[0]);
    if (b >= 0xA1 && b <= 0xDF)
        out += static_cast<wchar_t>(0xFF61 + (b - 0xA1));  // the half-width katakana
    else
        out += Replacement;
}

std::string ProgramText::typed(std::wstring_view text) const
{
    if (!cp932()) return narrow(text);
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
