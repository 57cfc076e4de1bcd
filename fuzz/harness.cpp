/*
 * Checks the loader, the program check and whole runs against expectations built here, and aborts
 * through fail at the first mismatch. checkLoad splits the bytes with modelLines and builds a
 * ModelStore with modelStore and modelNormalise. It compares that model line by line with what
 * storeProgram filed, then checkCheck keeps every finding and piece of checkProgram inside the
 * file. checkRun writes the program into one temporary file per process and runs runOnce twice on
 * fresh fake services, and both RunResults must be equal. For files that fit and end within the
 * jump budget, checkEnding and checkReportLine then read the tail of the output.
 */
#include "fuzz/harness.h"

#include "check/program_check.h"
#include "driver/session.h"
#include "interp/interpreter.h"
#include "loader/load.h"
#include "loader/program_store.h"
#include "platform/fake/fake_platform.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace atb::fuzz {

namespace {

// Marked noreturn so callers may go on as if the check held; abort makes the fuzzer keep the input
// that failed.
[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
    std::abort();
}

// ---- A plain model of loading, written from the rules, not from the loader.

std::vector<std::string> modelLines(std::string_view s)
{
    // A line ends at LF, NUL, CR or CRLF, and a final terminator opens no empty line: "A\r\nB" and
    // "A\r\nB\n" both give {"A","B"}, "\n\n" gives {"",""}, and empty bytes give no line.
    std::vector<std::string> lines;
    size_t i = 0;
    while (i < s.size()) {
        std::string line;
        while (i < s.size()) {
            char ch = s[i++];
            if (ch == '\n' || ch == '\0') break;
            if (ch == '\r') {
                if (i < s.size() && s[i] == '\n') ++i;
                break;
            }
            line += ch;
        }
        lines.push_back(line);
    }
    return lines;
}

// Only ASCII letters change; bytes above 0x7F pass through unchanged.
char upperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

// p is a 1-based position in r, just past the line number. Each round turns a THEN of any case at
// p into ';' and then takes one character. For "10 print a:if x then y" with p=3 the result is
// "PRINTA;IFX;Y".
std::string modelNormalise(const std::string& r, size_t p)
{
    const size_t len = r.size();
    std::string n;
    while (p <= len) {
        std::string four;
        // Near the end of the line fewer than four letters are gathered, so a THEN must be whole
        // to match.
        for (size_t k = 0; k < 4 && p + k <= len; ++k) four += upperAscii(r[p + k - 1]);
        if (four == "THEN") {
            n += ';';
            p += 4;
        }
        if (p > len) break;
        char c = r[p - 1];
        if (c == '"' || c == '\'') {
            // q ends one past the closing quote of the same kind, or one past the line when it is
            // unclosed; the quoted run is copied as written, with its case and blanks.
            size_t q = len + 1;
            for (size_t k = p + 1; k <= len; ++k)
                if (r[k - 1] == c) {
                    q = k + 1;
                    break;
                }
            n += r.substr(p - 1, q - p);
            p = q;
        } else if (c == ' ' || c == '\t') {
            p += 1;
        } else if (static_cast<uint8_t>(c) == 0x81) {
            p += 2;
        } else if (c == ':') {
            n += ';';
            p += 1;
        } else {
            n += upperAscii(c);
            p += 1;
        }
    }
    return n;
}

// number stays 0 for an empty line and is -1 for a line with text but no leading digit.
struct ModelLine {
    std::string text;
    int32_t number = 0;
};

struct ModelStore {
    // Lines are indexed from 1, as in the store, and every raw line takes a slot, so a model index
    // is also a row of the file.
    std::vector<ModelLine> lines{1};        // index 0 unused
    // A later line of the same number overwrites the entry, so each number maps to its last line;
    // unnumbered lines are filed under -1.
    std::map<int32_t, int32_t> indexByNumber;
};

ModelStore modelStore(const std::vector<std::string>& raw)
{
    ModelStore m;
    for (const std::string& whole : raw) {
        size_t b = whole.find_first_not_of(' ');
        // Only blanks are trimmed at both ends; tabs stay and go to modelNormalise.
        std::string line = b == std::string::npos ? "" : whole.substr(b, whole.find_last_not_of(' ') - b + 1);
        ModelLine ml;
        if (!line.empty()) {
            size_t p = 1;
            ml.number = -1;
            if (line[0] >= '0' && line[0] <= '9') {
                uint32_t v = 0;
                while (p <= line.size() && line[p - 1] >= '0' && line[p - 1] <= '9')
                    v = v * 10u + static_cast<uint32_t>(line[p++ - 1] - '0');
                ml.number = static_cast<int32_t>(v);
            }
            ml.text = modelNormalise(line, p);
            m.indexByNumber[ml.number] = static_cast<int32_t>(m.lines.size());
        }
        m.lines.push_back(ml);
    }
    return m;
}

// ---- A console that keeps only the tail of a long output.

class BoundedConsole : public Console {
public:
    std::string out;
    std::deque<std::string> typed;

    // Output is kept, not shown; keep bounds its size.
    void print(std::string_view bytes) override { keep(bytes); }
    void printLine(std::string_view bytes) override
    {
        keep(bytes);
        keep("\r\n");
    }
    // Huge counts are legal (TAB(2000000000)); a few blanks stand for them.
    void printBlanks(int64_t n) override
    {
        // At most 64 blanks are added for any positive count, and zero or negative counts add
        // none.
        if (n > 0) out.append(static_cast<size_t>(n < 64 ? n : 64), ' ');
    }
    std::string inputLine() override
    {
        // Once the typed lines run out, every further input reads an empty line.
        if (typed.empty()) return {};
        std::string line = typed.front();
        typed.pop_front();
        return line;
    }
    void clear() override {}
    void locate(int32_t, int32_t) override {}
    void setColor(int32_t, int32_t) override {}
    void setCursorHeight(int32_t tenths) override
    {
        // A height outside 0 to 10 tenths reaching the console fails the run.
        if (tenths < 0 || tenths > 10) fail("cursor height " + std::to_string(tenths));
    }
    void setDirectMode(bool) override {}
    void flush() override {}

private:
    void keep(std::string_view bytes)
    {
        out.append(bytes);
        // Past 1 MiB only the last 64 KiB stay: at 1,048,577 bytes the first 983,041 are erased.
        // The report at the end, which checkEnding reads, survives.
        if (out.size() > (1u << 20)) out.erase(0, out.size() - (1u << 16));
    }
};

bool isDigits(std::string_view s, bool sign)
{
    // With sign, one leading '-' is allowed, but "-" alone has no digit and is refused.
    if (sign && !s.empty() && s[0] == '-') s.remove_prefix(1);
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// substr clamps, so a text shorter than the prefix never matches.
bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }
bool endsWith(std::string_view s, std::string_view suffix)
{
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// The report's second line names a line of the program and shows a prefix of
// its stored text: "N shown" for a line numbered N >= 1, "I Line : shown" for
// the line at index I (one past the last after STOP).
void checkReportLine(std::string_view where, const ModelStore& m)
{
    size_t blank = where.find(' ');
    if (blank == std::string_view::npos || !isDigits(where.substr(0, blank), true))
        fail("report line without a number: " + std::string(where));
    long long n = std::atoll(std::string(where.substr(0, blank)).c_str());
    std::string_view rest = where.substr(blank + 1);
    // Slot 0 is unused, so count is the number of lines in the file.
    const long long count = static_cast<long long>(m.lines.size()) - 1;
    auto shownIn = [&](const std::string& text, std::string_view shown) { return startsWith(text, shown); };
    if (startsWith(rest, "Line : ")) {
        std::string_view shown = rest.substr(7);
        // An index form that names a line in the file must name an unnumbered line whose text
        // begins with what is shown.
        if (n >= 1 && n <= count) {
            const ModelLine& l = m.lines[static_cast<size_t>(n)];
            if (l.number >= 1 || !shownIn(l.text, shown)) fail("report shows a line it did not run: " + std::string(where));
            return;
        }
        // Otherwise the index must be one past the last line; an empty shown text passes, and any
        // other must begin some line's text.
        if (n != count + 1) fail("report names no line: " + std::string(where));
        if (shown.empty()) return;
        for (const ModelLine& l : m.lines)
            if (shownIn(l.text, shown)) return;
        fail("report after STOP shows no line's text: " + std::string(where));
    }
    // The number must be at least 1, be filed in the index, and be borne by a line whose text
    // begins with the rest.
    auto it = m.indexByNumber.find(static_cast<int32_t>(n));
    bool found = false;
    // Any line with that number may be meant (only the last one is a jump
    // target, but the run may reach the others by falling through).
    for (size_t i = 1; i < m.lines.size(); ++i)
        if (m.lines[i].number == n && shownIn(m.lines[i].text, rest)) found = true;
    if (n < 1 || it == m.indexByNumber.end() || !found) fail("report names no such line: " + std::string(where));
}

void checkEnding(const std::string& out, const ModelStore& m)
{
    static const std::string TimeText = "\r\nPress Return To exit.  Time: ";
    // A normal end reads "...Time: N ms " where N is digits, perhaps signed; rfind takes the last
    // such text.
    size_t t = out.rfind(TimeText);
    if (t != std::string::npos && endsWith(out, " ms ")) {
        std::string_view ms = std::string_view(out).substr(t + TimeText.size());
        ms.remove_suffix(4);
        if (isDigits(ms, true)) return;
    }
    static const std::string ErrorEnd = "\r\nPress return to exit. ";
    // Any other end must be an error report: a line ending in WHAT?, HOW? or SORRY, then the line
    // checkReportLine reads, then ErrorEnd, as in "WHAT?\r\n10 PRINT\r\nPress return to exit. ".
    if (!endsWith(out, ErrorEnd)) fail("the run ended without a report");
    std::string_view body = std::string_view(out).substr(0, out.size() - ErrorEnd.size());
    size_t lineStart = body.rfind("\r\n");
    if (lineStart == std::string_view::npos) fail("error report without its word");
    std::string_view head = body.substr(0, lineStart);
    if (!endsWith(head, "WHAT?") && !endsWith(head, "HOW?") && !endsWith(head, "SORRY"))
        fail("error report of an unknown kind");
    checkReportLine(body.substr(lineStart + 2), m);
}

// Shared by countNotice and runOnce, which resets it before each session and reads it after.
int noticeCount = 0;
void countNotice(const std::string&) { ++noticeCount; }

// One private directory per process for the program file, removed at exit.
struct ProgramFile {
    std::string dir;
    std::string path;
    ProgramFile()
    {
        // mkdtemp replaces the six X with a name unique on the machine and makes the directory.
        char name[] = "/tmp/atbasic_fuzz_XXXXXX";
        if (::mkdtemp(name) == nullptr) fail("no temporary directory");
        dir = name;
        path = dir + "/prog.bas";
    }
    // The ProgramFile is static in checkRun, so this runs at process exit.
    ~ProgramFile()
    {
        std::remove(path.c_str());
        ::rmdir(dir.c_str());
    }
};

} // namespace

namespace {

// A check of any bytes ends, and names only places that are in the file.
void checkCheck(std::string_view bytes, const std::vector<std::string>& raw, const ModelStore* m)
{
    // Pieces are asked for so that their places are checked too.
    ProgramCheck c = checkProgram(bytes, true);
    auto rows = static_cast<int32_t>(raw.size());
    for (const Finding& f : c.findings) {
        // Columns count characters, and a character is never fewer bytes, so one past a line's
        // bytes is the furthest a finding may stand.
        if (f.row < 1 || f.row > rows || f.column < 1 || f.explanation.empty()) fail("a finding out of the file");
        if (f.column > static_cast<int32_t>(raw[static_cast<size_t>(f.row - 1)].size()) + 1)
            fail("a finding past its line");
        if (m) {
            // m holds a slot for each row, so f.row indexes it directly. Unnumbered (-1) and empty
            // (0) lines both must show 0.
            int32_t number = m->lines[static_cast<size_t>(f.row)].number;
            if (f.line != (number >= 1 ? number : 0)) fail("a finding names another line's number");
        }
    }
    for (const Piece& p : c.pieces) {
        if (p.row < 1 || p.row > rows || p.column < 1 || p.endColumn <= p.column) fail("a piece out of the file");
        if (p.endColumn > static_cast<int32_t>(raw[static_cast<size_t>(p.row - 1)].size()) + 1)
            fail("a piece past its line");
    }
}

} // namespace

void checkLoad(std::string_view bytes)
{
    std::vector<std::string> raw = modelLines(bytes);
    ProgramStore store;
    int32_t count = 0;
    LoadResult r = storeProgram(bytes, store, count);
    // The count is given back even when the load is refused.
    if (static_cast<size_t>(count) != raw.size()) fail("line count");
    if (raw.size() > static_cast<size_t>(MaxLines)) {
        // Past MaxLines the store must stay empty, so only the check's places are tested.
        if (r != LoadResult::TooManyLines || store.lineCount != 0) fail("a long file was not refused");
        checkCheck(bytes, raw, nullptr);
        return;
    }
    if (r != LoadResult::Loaded || store.lineCount != count) fail("a short file was refused");
    ModelStore m = modelStore(raw);
    for (int32_t i = 1; i <= count; ++i) {
        const ModelLine& l = m.lines[static_cast<size_t>(i)];
        const StoredLine& line = store.lines[static_cast<size_t>(i)];
        if (std::string_view(line.text, static_cast<size_t>(line.length)) != l.text) fail("text of line " + std::to_string(i));
        // Each stored text must be followed by a 0 byte.
        if (line.text[line.length] != 0) fail("end of line " + std::to_string(i));
        if (store.lineNumber[i] != l.number) fail("number of line " + std::to_string(i));
    }
    for (auto [number, index] : m.indexByNumber) {
        if (store.lineIndexByNumber.find(number) != index) fail("index of number " + std::to_string(number));
        int32_t next = static_cast<int32_t>(static_cast<uint32_t>(number) + 1u);
        if (m.indexByNumber.count(next) == 0 && store.lineIndexByNumber.find(next) != 0)
            fail("a number no line bears was found");
    }
    checkCheck(bytes, raw, &m);
}

namespace {

struct RunResult {
    std::string out;
    bool budgetSpent = false;
    int notices = 0;
    size_t messages = 0;
    std::vector<std::string> sound, media;
    // The defaulted comparison takes every field, so two runs must agree on output, budget,
    // notices, dialogs, sound and media.
    bool operator==(const RunResult&) const = default;
};

// A run lasts at most its first 500 jumps, so that every program ends: the
// turn after them throws.
struct JumpBudgetSpent {};
class BudgetHost : public RunHost {
public:
    uint64_t turn(Interpreter&) override
    {
        // The first turn grants 500 jumps; the next one throws out through runSession to runOnce.
        if (began_) throw JumpBudgetSpent{};
        began_ = true;
        return 500;
    }

private:
    // Each runOnce makes its own BudgetHost, so the budget starts afresh for each run.
    bool began_ = false;
};

// One session on fresh fake services.
RunResult runOnce(const std::string& path, const std::deque<std::string>& typed, bool keyDown)
{
    BoundedConsole console;
    console.typed = typed;
    FakeKeyboard keyboard;
    keyboard.noMoreKeys = true;  // WAIT(0) ends instead of waiting for ever
    if (keyDown) keyboard.down = {30};
    FakeClock clock;
    FakeRandom random;
    FakeSound sound;
    FakeMedia media;
    FakeDialogs dialogs;
    FakeFiles files;
    Platform platform{console, keyboard, clock, random, sound, media, dialogs, files};

    SessionSetup setup;
    setup.args = {"atbasic", path};
    setup.workingDirectory = "/nonexistent/";
    setup.notice = &countNotice;
    BudgetHost budget;
    setup.host = &budget;
    noticeCount = 0;
    RunResult r;
    try {
        // Only the budget's exception is caught; any other escapes to the fuzzer as a crash.
        runSession(platform, setup);
    } catch (const JumpBudgetSpent&) {
        r.budgetSpent = true;
    }
    // Output is kept even when the budget ran out.
    r.out = std::move(console.out);
    r.notices = noticeCount;
    r.messages = dialogs.messages.size();
    r.sound = std::move(sound.calls);
    r.media = std::move(media.calls);
    return r;
}

} // namespace

void checkRun(std::string_view bytes)
{
    // Static, so one directory serves the whole process and each input overwrites the same file.
    static ProgramFile file;
    std::string_view program = bytes;
    std::deque<std::string> typed;
    // The last 0x1E splits, so earlier ones stay in the program. "10 INPUT A\x1e5\n7" types
    // {"5","7"}, and a trailing LF adds no empty line.
    size_t sep = bytes.rfind('\x1e');
    if (sep != std::string_view::npos) {
        program = bytes.substr(0, sep);
        std::string_view rest = bytes.substr(sep + 1);
        while (!rest.empty()) {
            size_t lf = rest.find('\n');
            typed.emplace_back(rest.substr(0, lf));
            rest = lf == std::string_view::npos ? std::string_view() : rest.substr(lf + 1);
        }
    } else {
        typed = {"12", "b", "YES", "ZERO", "-$7fffffff", "%101", "", "2147483648", " - 5", "z"};
    }
    // Binary mode writes the bytes unchanged, CR and NUL included.
    std::FILE* f = std::fopen(file.path.c_str(), "wb");
    if (f == nullptr || std::fwrite(program.data(), 1, program.size(), f) != program.size() || std::fclose(f) != 0)
        fail("cannot write the program file");

    bool keyDown = program.size() % 2 != 0;  // "A" held on odd sizes
    RunResult first = runOnce(file.path, typed, keyDown);
    // Every table lives in the interpreter: a second run in the same process
    // on the same services must do exactly the same.
    if (!(runOnce(file.path, typed, keyDown) == first)) fail("a second run did something else");
    // Any dialog message counts as the program file not being found.
    if (first.messages != 0) fail("the program file was not found");
    std::vector<std::string> raw = modelLines(program);
    if (raw.size() > static_cast<size_t>(MaxLines)) {
        // A file past MaxLines must raise one notice and print nothing, and there is no report to
        // read.
        if (first.notices != 1 || !first.out.empty()) fail("a long file was run");
        return;
    }
    if (first.notices != 0) fail("a notice for a file that fits");
    // A run cut off by the budget has no ending to check.
    if (!first.budgetSpent) checkEnding(first.out, modelStore(raw));
}

} // namespace atb::fuzz
