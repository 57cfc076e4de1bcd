// The media files' names, and Console's default printBlanks, which writes blanks from a fixed run of 128.
#include "platform/platform.h"

namespace atb {

std::string soundFileName(int32_t slot) { return "wav" + std::to_string(slot) + ".wav"; }

std::string mediaFileName(int32_t slot) { return "mov" + std::to_string(slot); }

// Blanks go out in chunks, so a huge count never builds a huge text.
void Console::printBlanks(int64_t n)
{
    static constexpr char Blanks[] =
        "                                                                "
        "                                                                ";
    constexpr int64_t Chunk = sizeof Blanks - 1;
    while (n > 0) {
        int64_t k = n < Chunk ? n : Chunk;
        print(std::string_view(Blanks, static_cast<size_t>(k)));
        n -= k;
    }
}

} // namespace atb
