// The media files' names, the program files' names, and Console's default printBlanks, which
// writes blanks from a fixed run of 128.
#include "platform/platform.h"

namespace atb {

std::string soundFileName(int32_t slot) { return "wav" + std::to_string(slot) + ".wav"; }

std::string mediaFileName(int32_t slot) { return "mov" + std::to_string(slot); }

bool isProgramFileName(std::string_view name)
{
    for (std::string_view extension : ProgramExtensions) {
        if (name.size() <= extension.size() + 1 || name[name.size() - extension.size() - 1] != '.') continue;
        std::string_view end = name.substr(name.size() - extension.size());
        bool same = true;
        for (size_t i = 0; i < end.size(); ++i) {
            char c = end[i];
            if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c) != extension[i]) same = false;
        }
        if (same) return true;
    }
    return false;
}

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
