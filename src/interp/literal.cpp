// The closing quote found with memchr; a quote never closed ends with the line.
#include "interp/literal.h"

#include <cstring>

namespace atb {

std::optional<std::string_view> readStringLiteral(Interpreter& in)
{
    Cursor& c = in.cursor;
    uint8_t q = c.here();
    if (q != '"' && q != '\'') return std::nullopt;
    int32_t start = c.pos + 1;
    const char* from = c.text + start - 1;
    int32_t left = c.length - start + 1;
    const void* close = left > 0 ? std::memchr(from, q, static_cast<size_t>(left)) : nullptr;
    if (close == nullptr) {
        c.pos = c.length + 1;
        return std::string_view(from, left > 0 ? static_cast<size_t>(left) : 0);
    }
    int32_t n = static_cast<int32_t>(static_cast<const char*>(close) - from);
    c.pos = start + n + 1;
    return std::string_view(from, static_cast<size_t>(n));
}

} // namespace atb
