// A word map built from the word list: every word of one kind, packed into
// a 64-bit key (its bytes, little-endian), in a hash table that has no two
// words in one slot. A lookup reads the next eight bytes of the line at once
// (a stored line is followed by zero bytes enough for that) and tries the
// candidate lengths in the order the dialect gives; each candidate is the
// same few instructions, independent of the others, so the processor runs
// them side by side. The maps are built when atbasic is compiled and shared
// by every interpreter.
#pragma once

#include "shared/vocabulary.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace atb {

// How many zero bytes follow the end of every text a map reads from.
constexpr int WordReadPadding = 8;

template <typename Code>
class WordTable {
public:
    static constexpr int LongestWord = 8;

    // The eight bytes at p, the first in the low byte.
    static uint64_t read8(const char* p)
    {
        uint64_t bytes = 0;
        std::memcpy(&bytes, p, sizeof bytes);
        if constexpr (std::endian::native == std::endian::big) bytes = __builtin_bswap64(bytes);
        return bytes;
    }
    static constexpr uint64_t pack(std::string_view word)
    {
        uint64_t key = 0;
        for (size_t i = 0; i < word.size(); ++i) key |= static_cast<uint64_t>(static_cast<uint8_t>(word[i])) << (8 * i);
        return key;
    }
    static constexpr uint64_t firstBytes(uint64_t bytes, int n)
    {
        return n >= 8 ? bytes : bytes & ((uint64_t{1} << (8 * n)) - 1);
    }

    // Builds the map of the words of one kind. A later entry with the same
    // text replaces an earlier one.
    constexpr explicit WordTable(WordKind kind)
    {
        for (uint64_t m = 0x9E3779B97F4A7C15ull;; m += 0x632BE59BD9B4E01Aull) {
            multiplier_ = m | 1;
            if (tryFill(kind)) return;
        }
    }

    struct Found {
        Code code;
        int32_t length;  // 0: no word
    };

    // The word of exactly n bytes at the start of the text, if any.
    bool exactly(uint64_t bytes, int n, Found& found) const
    {
        uint64_t key = firstBytes(bytes, n);
        const Slot& s = slots_[slotOf(key)];
        if (s.key != key) return false;
        found = {s.code, n};
        return true;
    }

    // The shortest word at p of from Shortest to Longest bytes. A text's
    // final 0 byte is in no word, so no candidate runs past the end.
    template <int Shortest, int Longest>
    Found shortestAt(const char* p) const
    {
        uint64_t bytes = read8(p);
        Found found{Code{}, 0};
        for (int n = Shortest; n <= Longest; ++n)
            if (exactly(bytes, n, found)) break;
        return found;
    }

    // Whether any word begins with the byte.
    bool mayBegin(uint8_t b) const { return (beginnings_[b >> 6] >> (b & 63)) & 1; }

    // The code of a whole word, or nullptr when it is none.
    const Code* find(std::string_view word) const
    {
        if (word.empty() || word.size() > LongestWord) return nullptr;
        uint64_t key = pack(word);
        const Slot& s = slots_[slotOf(key)];
        return s.key == key ? &s.code : nullptr;
    }

private:
    static constexpr int SlotBits = 9;
    struct Slot {
        uint64_t key = 0;  // 0: empty; no word packs to 0
        Code code{};
    };

    constexpr size_t slotOf(uint64_t key) const { return static_cast<size_t>((key * multiplier_) >> (64 - SlotBits)); }

    // Fills the slots with this multiplier; false when two words collide.
    constexpr bool tryFill(WordKind kind)
    {
        slots_.fill(Slot{});
        for (const WordEntry& e : WordList) {
            if (e.kind != kind) continue;
            uint64_t key = pack(e.text);
            auto b = static_cast<uint8_t>(e.text[0]);
            beginnings_[b >> 6] |= uint64_t{1} << (b & 63);
            Slot& s = slots_[slotOf(key)];
            if (s.key != 0 && s.key != key) return false;
            s = {key, static_cast<Code>(e.code)};
        }
        return true;
    }

    uint64_t multiplier_ = 0;
    std::array<uint64_t, 4> beginnings_{};  // a bit for every byte a word begins with
    std::array<Slot, size_t{1} << SlotBits> slots_{};
};

// The three maps: statement words, built-in words, relation words.
inline constexpr WordTable<StatementCode> StatementWords{WordKind::Statement};
inline constexpr WordTable<FunctionCode> FunctionWords{WordKind::Function};
inline constexpr WordTable<RelationCode> RelationWords{WordKind::Relation};

} // namespace atb
