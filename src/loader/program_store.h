// The program as loaded: per line index 1 to 2000 its normalised text, its
// number and its length, and the map from line numbers to line indexes.
// Read-only once loaded.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace atb {

constexpr int32_t MaxLines = 2000;

// Line number -> line index. A number's decimal text is a function of the
// number, so keying by the number finds exactly what its text would, and a
// jump formats nothing. At most 2000 keys live in 4096 slots.
class LineIndexMap {
public:
    void set(int32_t number, int32_t index);
    // The line index, or 0 when no line bears the number.
    int32_t find(int32_t number) const
    {
        for (uint32_t i = hash(number);; i = (i + 1) & (Slots - 1)) {
            if (slots_[i].index == 0) return 0;
            if (slots_[i].number == number) return slots_[i].index;
        }
    }

private:
    static constexpr uint32_t Slots = 4096;
    static uint32_t hash(int32_t n)
    {
        return (static_cast<uint32_t>(n) * 2654435761u) >> 20;
    }
    struct Slot {
        int32_t number = 0;
        int32_t index = 0; // 0: free
    };
    std::array<Slot, Slots> slots_{};
};

// What the run loop reads of a line when the cursor moves to it, in one place.
struct StoredLine {
    const char* text = "";  // the line's normalised text, ended by a 0 byte
    int32_t length = 0;
};

// Bytes that may be read at once from any place in a stored line's text
// before its final 0 byte: the run texts are followed by that many 0 bytes.
constexpr int32_t LineReadAhead = 8;

struct ProgramStore {
    ProgramStore() = default;
    ProgramStore(const ProgramStore&) = delete;  // lines points into runText
    ProgramStore& operator=(const ProgramStore&) = delete;

    std::vector<int32_t> lineNumber = std::vector<int32_t>(MaxLines + 1, 0);
    std::vector<StoredLine> lines = std::vector<StoredLine>(MaxLines + 1);
    // Every line's text with its 0 byte, one after another, and
    // LineReadAhead 0 bytes after the last, so that a reader may take
    // several bytes at once wherever it stands in a line.
    std::string runText;
    int32_t lineCount = 0;
    LineIndexMap lineIndexByNumber;

    // The number a line is known by, or 0 where it has none to show: no
    // number, 0, a number that wrapped below 1, or no such line. Reports
    // then name the line by its index.
    int32_t numberOf(int32_t lineIndex) const
    {
        if (lineIndex < 1 || lineIndex > lineCount) return 0;
        int32_t number = lineNumber[static_cast<size_t>(lineIndex)];
        return number >= 1 ? number : 0;
    }
};

} // namespace atb
