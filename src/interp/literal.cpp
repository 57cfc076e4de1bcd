// The closing quote found with strchr in the line's text, which ends with a 0
// byte and holds none before it.
#include "interp/literal.h"

#include <cstring>

namespace atb {

std::optional<Literal> readStringLiteral(TextPos p)
{
    char q = *p;
    if (q != '"' && q != '\'') return std::nullopt;
    TextPos from = p + 1;
    const char* close = std::strchr(from, q);
    if (close == nullptr) {
        size_t rest = std::strlen(from);
        return Literal{std::string_view(from, rest), from + rest};
    }
    return Literal{std::string_view(from, static_cast<size_t>(close - from)), close + 1};
}

} // namespace atb
