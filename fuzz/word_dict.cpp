// Prints libFuzzer's dictionary of the dialect: every entry of the word list,
// named by its kind (statement, builtin, relation, for), THEN, then the
// syntax the words stand in. The build writes it to atbasic.dict beside the
// fuzz targets.
#include "shared/vocabulary.h"

#include <cstdio>

namespace {

const char* kindName(atb::WordKind kind)
{
    switch (kind) {
    case atb::WordKind::Statement: return "statement";
    case atb::WordKind::Builtin: return "builtin";
    case atb::WordKind::Relation: return "relation";
    case atb::WordKind::For: return "for";
    }
    return "word";
}

// What programs write around the words, in libFuzzer's escaped form.
const char* const Syntax[] = {
    "@(", "2147483647", "-2147483648", "4095", "4096", ":", ";", ",",
    "\\\"", "\\x0a", "\\x0d", "\\x00", "\\x1e", "\\x81@",
};

} // namespace

// word_dict FILE writes the dictionary into FILE.
int main(int argc, char** argv)
{
    if (argc != 2 || std::freopen(argv[1], "w", stdout) == nullptr) {
        std::fprintf(stderr, "usage: word_dict FILE\n");
        return 2;
    }
    std::puts("# Words of the dialect, for libFuzzer -dict; made by word_dict from the word list.");
    int n = 0;
    for (const atb::WordEntry& e : atb::WordList) {
        std::printf("%s%d=\"", kindName(e.kind), ++n);
        for (char ch : e.text) {
            if (ch == '"' || ch == '\\') std::putchar('\\');
            std::putchar(ch);
        }
        std::puts("\"");
    }
    std::printf("then=\"%.*s\"\n", static_cast<int>(atb::ThenWord.size()), atb::ThenWord.data());
    n = 0;
    for (const char* s : Syntax) std::printf("syntax%d=\"%s\"\n", ++n, s);
    return std::fclose(stdout) == 0 ? 0 : 1;
}
