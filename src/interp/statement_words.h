// The statement word at a statement's start: the commonest words tested
// whole, eight bytes at once, and the statement map's walk for the others.
#pragma once

#include "loader/program_store.h"
#include "shared/cursor.h"
#include "shared/word_table.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace atb {

// The word found: its code and length, or a length of 0 when there is none.
struct StatementMatch {
    StatementCode code;
    int32_t length;
};

// A word tested whole: the eight bytes at the statement's start, masked to
// the word's length, equal the word's bytes. Only words without "." that no
// shorter statement word begins are tested so: when one matches, it is the
// shortest word there, which is what the walk would find.
struct WholeWord {
    uint64_t mask = 0;
    uint64_t bytes = 1;  // matches nothing while the mask is 0
    int32_t length = 0;
    StatementCode code{};
};
using WholeWordRow = std::array<WholeWord, 2>;  // by first byte: GOTO and GOSUB, IF and INPUT, ...

static_assert(std::endian::native == std::endian::little, "the first byte of a word is the low byte");
static_assert(LineReadAhead >= 8, "eight bytes may be read at a statement's start");

constexpr bool beginsWithShorterStatementWord(std::string_view text)
{
    for (const WordEntry& e : WordList)
        if (e.kind == WordKind::Statement && e.text.size() < text.size() && text.starts_with(e.text)) return true;
    return false;
}

constexpr std::array<WholeWordRow, 256> buildWholeWords()
{
    std::array<WholeWordRow, 256> rows{};
    for (const WordEntry& e : WordList) {
        std::string_view text = e.text;
        if (e.kind != WordKind::Statement || text.size() < 2 || text.size() > 8) continue;
        if (text.find('.') != std::string_view::npos || beginsWithShorterStatementWord(text)) continue;
        WholeWord word{0, 0, static_cast<int32_t>(text.size()), static_cast<StatementCode>(e.code)};
        for (size_t i = 0; i < text.size(); ++i) {
            word.mask |= uint64_t{0xff} << (8 * i);
            word.bytes |= uint64_t{static_cast<uint8_t>(text[i])} << (8 * i);
        }
        WholeWordRow& row = rows[static_cast<uint8_t>(text[0])];
        if (row[0].mask == 0)
            row[0] = word;
        else if (row[1].mask == 0)
            row[1] = word;
        else
            throw "more whole words share a first byte than a row holds";  // stops the compile
    }
    return rows;
}

inline constexpr std::array<WholeWordRow, 256> WholeWords = buildWholeWords();

// p is a statement's first byte, which is no line end, in a stored line.
[[gnu::always_inline]] inline StatementMatch matchStatementWord(TextPos p)
{
    uint64_t ahead;
    std::memcpy(&ahead, p, sizeof ahead);
    for (const WholeWord& word : WholeWords[static_cast<uint8_t>(p[0])])
        if ((ahead & word.mask) == word.bytes) return {word.code, word.length};
    // The shortest word wins, wherever it ends.
    int32_t length = 0;
    auto node = StatementWords.walk(p, length);
    if (node == StatementWords.NoWord) return {StatementCode{}, 0};
    return {StatementWords.codeOf(node), length};
}

} // namespace atb
