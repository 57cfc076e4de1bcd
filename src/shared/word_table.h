// A word map built from the word list: a byte trie whose nodes are rows of a
// small table. Reading a candidate one byte longer is one step from the node
// of the candidate before it, two table reads, so trying the lengths 1, 2,
// 3 ... in order costs a few instructions each, and a node with no children
// ends the search (no longer candidate can be a word). The maps are built
// when atbasic is compiled and shared by every interpreter.
#pragma once

#include "shared/vocabulary.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace atb {

template <typename Code>
class WordTable {
public:
    // A step's result: the byte offset of the node's row, with bit 0 set
    // when a word ends at that node; NoWord when no word goes on that way.
    using Node = uint16_t;
    static constexpr Node NoWord = 1;  // odd, like a word's end, so a walk tests one bit per step
    static constexpr int MaxNodes = 256; // the word list needs about 160
    static constexpr int Columns = 64;   // distinct bytes in the words, plus "none"

    constexpr WordTable()
    {
        first_.fill(NoWord);
        for (auto& row : next_) row.fill(NoWord);
    }

    // Sets the code of a word, replacing an earlier one. Returns false when
    // the word is empty or the table is full.
    constexpr bool set(std::string_view word, Code code)
    {
        if (word.empty()) return false;
        int node = 0;
        Node* link = nullptr;
        for (char ch : word) {
            auto b = static_cast<uint8_t>(ch);
            if (column_[b] == 0) {
                if (columns_ == Columns) return false;
                column_[b] = columns_++;
            }
            link = &next_[static_cast<size_t>(node)][column_[b]];
            if (*link == NoWord) {
                if (nodes_ == MaxNodes) return false;
                *link = static_cast<Node>(nodes_++ * RowBytes);
            }
            node = *link / RowBytes;
        }
        *link = static_cast<Node>(*link | 1);
        codes_[static_cast<size_t>(node)] = code;
        for (size_t b = 0; b < 256; ++b) first_[b] = next_[0][column_[b]];
        return true;
    }

    // The first step, from the root: one table read.
    Node first(uint8_t b) const { return first_[b]; }
    // One byte further on from a step's result other than NoWord.
    Node step(Node from, uint8_t b) const
    {
        const auto* row = reinterpret_cast<const unsigned char*>(next_.data()) + (from & ~1u);
        return reinterpret_cast<const Node*>(row)[column_[b]];
    }
    static bool endsWord(Node n) { return (n & 1) != 0 && n != NoWord; }
    // The code of the word that a step's result ends; endsWord(n) must hold.
    Code codeOf(Node n) const { return codes_[n / RowBytes]; }

    // The shortest word at the start of a text ended by a 0 byte (which is in
    // no word, so the walk stops there): each candidate one byte longer is
    // one step on from the one before. Gives the node where the word ends,
    // or NoWord, and the word's length.
    Node walk(const char* text, int32_t& length) const
    {
        Node node = first(static_cast<uint8_t>(text[0]));
        int32_t n = 1;
        while ((node & 1) == 0) node = step(node, static_cast<uint8_t>(text[n++]));
        length = n;
        return node;
    }

private:
    static constexpr int RowBytes = Columns * static_cast<int>(sizeof(Node));
    static_assert(MaxNodes * RowBytes <= 0xffff, "row offsets fit a Node with bit 0 free");
    std::array<uint8_t, 256> column_{}; // 0: the byte is in no word
    std::array<Node, 256> first_{};     // the steps from the root, by byte
    std::array<std::array<Node, Columns>, MaxNodes> next_{};
    std::array<Code, MaxNodes> codes_{};
    uint8_t columns_ = 1;
    int nodes_ = 1;
};

// The map of one kind of word, built from the word list. A word that does
// not fit stops the compile: the maps below are built while compiling, where
// a throw is an error.
template <typename Code>
constexpr WordTable<Code> buildWordTable(WordKind kind)
{
    WordTable<Code> table;
    for (const WordEntry& e : WordList)
        if (e.kind == kind && !table.set(e.text, static_cast<Code>(e.code)))
            throw "a word does not fit its map: give WordTable more nodes or columns";
    return table;
}

// The maps: statement words, built-in words, relation words, FOR's words.
inline constexpr WordTable<StatementCode> StatementWords = buildWordTable<StatementCode>(WordKind::Statement);
inline constexpr WordTable<BuiltinCode> BuiltinWords = buildWordTable<BuiltinCode>(WordKind::Builtin);
inline constexpr WordTable<RelationCode> RelationWords = buildWordTable<RelationCode>(WordKind::Relation);
inline constexpr WordTable<ForCode> ForWords = buildWordTable<ForCode>(WordKind::For);

} // namespace atb
