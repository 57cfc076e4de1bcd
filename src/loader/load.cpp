// Program files split into lines and normalised: blanks and tabs out, upper
// case, ":" and THEN made ";" outside quotes.
#include "loader/load.h"

#include "shared/letters.h"
#include "shared/reading.h"
#include "shared/vocabulary.h"

namespace atb {

std::vector<std::string_view> splitLines(std::string_view s)
{
    std::vector<std::string_view> lines;
    size_t i = 0;
    const size_t n = s.size();
    while (i < n) {
        size_t start = i;
        while (i < n && s[i] != '\n' && s[i] != '\r' && s[i] != '\0') ++i;
        lines.push_back(s.substr(start, i - start));
        if (i < n) {
            // A CR takes a following LF into the same ending.
            if (s[i] == '\r' && i + 1 < n && s[i + 1] == '\n') ++i;
            ++i;
        }
    }
    return lines;
}

namespace {

// ThenWord at the 1-based position p, in any letter case.
bool startsWithThen(std::string_view raw, int32_t p)
{
    if (raw.size() - static_cast<size_t>(p - 1) < ThenWord.size()) return false;
    for (size_t i = 0; i < ThenWord.size(); ++i)
        if (upperCase(static_cast<uint8_t>(raw[static_cast<size_t>(p - 1) + i])) != ThenWord[i]) return false;
    return true;
}

} // namespace

std::string normaliseLine(std::string_view raw, int32_t p, std::vector<int32_t>* from)
{
    const int32_t L = static_cast<int32_t>(raw.size());
    auto at = [&](int32_t q) -> uint8_t { return static_cast<uint8_t>(raw[q - 1]); };
    std::string out;
    out.reserve(raw.size());
    // Each byte put out, and the position of the raw byte it comes from.
    auto put = [&](char c, int32_t q) {
        out += c;
        if (from) from->push_back(q);
    };
    while (p <= L) {
        // "THEN" becomes ";" wherever it stands outside quotes, even inside a
        // longer word; the byte after it is not tested for another "THEN".
        if (startsWithThen(raw, p)) {
            put(';', p);
            p += static_cast<int32_t>(ThenWord.size());
        }
        if (p > L) break;
        uint8_t c = at(p);
        if (c == '"' || c == '\'') {
            // A quote that is never closed takes the rest of the line.
            size_t close = raw.find(static_cast<char>(c), static_cast<size_t>(p));
            int32_t q = close == std::string_view::npos ? L + 1 : static_cast<int32_t>(close) + 2;
            for (int32_t k = p; k < q; ++k) put(raw[static_cast<size_t>(k - 1)], k);
            p = q;
        } else if (c == ' ' || c == '\t') {
            ++p;
        } else if (c == 0x81) {
            // Shift-JIS characters led by 0x81 (the full-width space and
            // punctuation) are dropped outside quotes, trail byte and all.
            p += 2;
        } else if (c == ':') {
            put(';', p);
            ++p;
        } else {
            put(static_cast<char>(upperCase(c)), p);
            ++p;
        }
    }
    return out;
}

static std::string_view trimBlanks(std::string_view s)
{
    size_t b = 0, e = s.size();
    while (b < e && s[b] == ' ') ++b;
    while (e > b && s[e - 1] == ' ') --e;
    return s.substr(b, e - b);
}

// The number a trimmed line that is not empty is filed under, read from a
// copy ended by a 0 byte, and where its digits end: -1 when it begins with
// none.
inline Read lineNumberOf(const std::string& line)
{
    Read digits = readDigits(line.c_str());
    return {digits.end == line.c_str() ? -1 : digits.value, digits.end};
}

SourceLine readSourceLine(std::string_view rawLine, std::vector<int32_t>* from)
{
    SourceLine line;
    std::string_view raw = trimBlanks(rawLine);
    if (raw.empty()) return line;
    auto lead = static_cast<int32_t>(raw.data() - rawLine.data());
    std::string copy(raw);
    Read number = lineNumberOf(copy);
    auto digitCount = static_cast<int32_t>(number.end - copy.c_str());
    line.filed = true;
    line.number = number.value;
    line.numberColumns = {lead + 1, lead + 1 + digitCount};
    line.text = normaliseLine(raw, digitCount + 1, from);
    if (from)
        for (int32_t& column : *from) column += lead;
    return line;
}

int32_t sourceColumn(std::string_view rawLine, int32_t storedPos)
{
    std::vector<int32_t> from;
    readSourceLine(rawLine, &from);
    if (storedPos >= 1 && static_cast<size_t>(storedPos) <= from.size()) return from[static_cast<size_t>(storedPos - 1)];
    return static_cast<int32_t>(rawLine.size()) + 1;  // past the stored text: the line's end
}

LoadResult storeProgram(std::string_view contents, ProgramStore& store, int32_t& lineCountOut)
{
    std::vector<std::string_view> lines = splitLines(contents);
    lineCountOut = lines.size() > static_cast<size_t>(INT32_MAX) ? INT32_MAX
                                                                 : static_cast<int32_t>(lines.size());
    if (lines.size() > static_cast<size_t>(MaxLines)) return LoadResult::TooManyLines;
    std::vector<std::string> texts(lines.size() + 1);
    // As readSourceLine reads a line, without what only a check or an
    // editor needs of it.
    for (std::string_view rawLine : lines) {
        std::string_view raw = trimBlanks(rawLine);
        int32_t index = ++store.lineCount;
        if (raw.empty()) continue;  // empty: number 0, empty text, no map entry
        std::string line(raw);
        Read number = lineNumberOf(line);
        store.lineIndexByNumber.set(number.value, index);
        store.lineNumber[static_cast<size_t>(index)] = number.value;
        texts[static_cast<size_t>(index)] = normaliseLine(raw, static_cast<int32_t>(number.end - line.c_str()) + 1);
    }
    // The run reads the texts from one buffer, with room to read ahead.
    for (int32_t i = 1; i <= store.lineCount; ++i) {
        store.runText += texts[static_cast<size_t>(i)];
        store.runText += '\0';
    }
    store.runText.append(LineReadAhead, '\0');
    const char* text = store.runText.data();
    for (int32_t i = 1; i <= store.lineCount; ++i) {
        auto length = static_cast<int32_t>(texts[static_cast<size_t>(i)].size());
        store.lines[static_cast<size_t>(i)] = {text, length};
        text += length + 1;
    }
    return LoadResult::Loaded;
}

} // namespace atb
