// A character's length from its first byte: UTF-8's sequence length, or
// Shift-JIS's lead bytes 0x81 to 0x9F and 0xE0 to 0xFC, which take the byte
// after them. A byte that begins no character counts as one.
#include "check/text_columns.h"

#include "platform/portable/utf8.h"

namespace atb {

TextColumns::TextColumns(std::string_view fileBytes) : utf8_(utf8::isValid(fileBytes)) {}

size_t TextColumns::characterLength(std::string_view line, size_t i) const
{
    auto b = static_cast<unsigned char>(line[i]);
    size_t n = 1;
    if (utf8_)
        n = utf8::sequenceLength(b);
    else if ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC))
        n = 2;
    return n == 0 || i + n > line.size() ? 1 : n;
}

int32_t TextColumns::columnOf(std::string_view line, int32_t b) const
{
    size_t byte = b < 1 ? 0 : static_cast<size_t>(b - 1);
    int32_t column = 1;
    for (size_t i = 0; i < line.size();) {
        size_t n = characterLength(line, i);
        if (byte < i + n) return column;
        i += n;
        ++column;
    }
    return column;
}

} // namespace atb
