// Each piece from the splitter handled by its kind; C1 controls, written in UTF-8 or decoded from CP932,
// show as U+FFFD like any control the console does not act on.
#include "platform/portable/display_text.h"

#include "platform/portable/utf8.h"

namespace atb {

namespace {

const char Replacement[] = "\xEF\xBF\xBD";  // U+FFFD

// C1 controls, which some terminals would act on.
bool isC1(std::string_view utf8)
{
    return utf8.size() == 2 && static_cast<unsigned char>(utf8[0]) == 0xC2 &&
           static_cast<unsigned char>(utf8[1]) <= 0x9F;
}

} // namespace

bool DisplayText::isUtf8(std::string_view bytes) { return utf8::isValid(bytes); }

void DisplayText::setCp932(bool on) { splitter_.setCp932(on); }

void DisplayText::convert(std::string_view bytes, std::string& out)
{
    for (char ch : bytes)
        splitter_.feed(static_cast<unsigned char>(ch),
                       [&](CharSplitter::Piece p, std::string_view character) { piece(p, character, out); });
}

void DisplayText::piece(CharSplitter::Piece piece, std::string_view bytes, std::string& out)
{
    switch (piece) {
    case CharSplitter::Piece::Control: control(static_cast<unsigned char>(bytes[0]), out); break;
    case CharSplitter::Piece::Char:
        if (isC1(bytes))
            out += Replacement;
        else
            out.append(bytes);
        break;
    case CharSplitter::Piece::Cp932: fromCp932(bytes, out); break;
    case CharSplitter::Piece::Invalid: out += Replacement; break;
    }
}

// The controls the console acts on; any other is shown, never obeyed.
void DisplayText::control(unsigned char b, std::string& out)
{
    switch (b) {
    case 0: break;
    case '\n': out += lineFeed_ == LineFeed::WithReturn ? "\r\n" : "\n"; break;
    case 7:
    case 8:
    case '\t':
    case '\r': out += static_cast<char>(b); break;
    default: out += Replacement;
    }
}

void DisplayText::fromCp932(std::string_view bytes, std::string& out)
{
    std::string done;
    if (!decode_ || !decode_(bytes, done) || done.empty() || isC1(done) || static_cast<unsigned char>(done[0]) < 0x20)
        out += Replacement;
    else
        out += done;
}

} // namespace atb
