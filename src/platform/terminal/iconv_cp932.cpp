// One iconv converter from CP932 (not SHIFT_JIS) to UTF-8, reset after every character so no state
// carries over.
#include "platform/terminal/iconv_cp932.h"

#include <iconv.h>

namespace atb {

// CP932 rather than SHIFT_JIS: glibc's SHIFT_JIS turns 0x5C into a yen sign
// and rejects the NEC rows.
IconvCp932::IconvCp932() : converter_(reinterpret_cast<void*>(iconv_open("UTF-8", "CP932"))) {}

IconvCp932::~IconvCp932()
{
    if (converter_ != reinterpret_cast<void*>(-1)) iconv_close(static_cast<iconv_t>(converter_));
}

bool IconvCp932::decode(std::string_view character, std::string& out)
{
    iconv_t cd = static_cast<iconv_t>(converter_);
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    char buffer[16];
    char* in = const_cast<char*>(character.data());
    char* to = buffer;
    size_t inLeft = character.size(), outLeft = sizeof buffer;
    bool ok = iconv(cd, &in, &inLeft, &to, &outLeft) != static_cast<size_t>(-1) && inLeft == 0;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (ok) out.append(buffer, static_cast<size_t>(to - buffer));
    return ok;
}

} // namespace atb
