// The word maps built from the word list, and statement dispatch.
#include "basic_run.h"
#include "interp/statement_words.h"
#include "shared/word_table.h"

#include <gtest/gtest.h>

namespace atb::test {
namespace {

// The codes of whole words in the three maps; -1 for none.
struct Maps {
    template <typename Code>
    static int32_t code(const WordTable<Code>& table, std::string_view w)
    {
        const Code* c = table.find(w);
        return c ? static_cast<int32_t>(*c) : -1;
    }
    int32_t statement(std::string_view w) const { return code(StatementWords, w); }
    int32_t function(std::string_view w) const { return code(BuiltinWords, w); }
    int32_t relation(std::string_view w) const { return code(RelationWords, w); }
};

TEST(WordMaps, EveryStatementWordCarriesItsStatementsCode)
{
    Maps m;
    struct Group {
        int32_t code;
        std::vector<std::string> words;
    };
    const Group groups[] = {
        {1, {"'", "REMARK", "REM"}},
        {2, {"F.", "FO.", "FOR"}},
        {3, {"G.", "GO.", "GOT.", "GOTO"}},
        {4, {"GOS.", "GOSU.", "GOSUB"}},
        {5, {"I.", "IF"}},
        {6, {"IN.", "INP.", "INPU.", "INPUT"}},
        {7, {"L.", "LE.", "LET", "_"}},
        {8, {".", "N.", "NE.", "NEX.", "NEXT"}},
        {9, {"?", "P.", "PR.", "PRI.", "PRIN.", "PRINT"}},
        {10, {"R.", "RE.", "RET.", "RETU.", "RETUR.", "RETURN"}},
        {11, {"S.", "ST.", "STO.", "STOP", "E.", "EN.", "END"}},
    };
    for (const Group& g : groups)
        for (const std::string& w : g.words) EXPECT_EQ(m.statement(w), g.code) << w;
    for (std::string_view w : {"P", "PRINTX", "GOSUBX", "LE", "NEX", "RETURNS", "print"})
        EXPECT_EQ(m.statement(w), -1) << w;
}

TEST(WordMaps, BuiltInWordsCarryTheirCodes)
{
    Maps m;
    const std::pair<const char*, int32_t> words[] = {
        {"ABS", 501},  {"A.", 501},   {"AB.", 501},  {"RND", 502},  {"R.", 502},   {"RN.", 502},
        {"SIZE", 3},   {"S.", 3},     {"SI.", 3},    {"SIZ.", 3},   {"SHUF", 504}, {"CLS", 5},
        {"PUTC", 506}, {"LOC", 507},  {"COL", 508},  {"TAB", 509},  {"SORT", 510}, {"VKEY", 542},
        {"SGN", 512},  {"WAIT", 513}, {"PUSH", 514}, {"POP", 15},   {"SWAP", 16},  {"STPT", 517},
        {"BEEP", 18},  {"WAV", 519},  {"DUP", 20},   {"DROP", 21},  {"OVER", 22},  {"ROT", 23},
        {"DIGI", 524}, {"ADD", 25},   {"SUB", 26},   {"MUL", 27},   {"DIV", 28},   {"MOD", 29},
        {"LIST", 30},  {"FIND", 531}, {"STCL", 32},  {"POKE", 533}, {"PEEK", 34},  {"PUTO", 535},
        {"PUTQ", 536}, {"PUTT", 537}, {"BGM", 538},  {"CURH", 539}, {"FULL", 540}, {"PICK", 541},
        {"PLAY", 543}, {"TIME", 35},
    };
    for (auto [w, code] : words) EXPECT_EQ(m.function(w), code) << w;
    EXPECT_EQ(m.function("SIZ"), -1);
    EXPECT_EQ(m.function("AB"), -1);
    const std::pair<const char*, int32_t> relations[] = {
        {">", 1}, {"<", 2}, {"=", 3}, {">=", 4}, {"<=", 5}, {"<>", 6}, {"#", 6}};
    for (auto [w, code] : relations) EXPECT_EQ(m.relation(w), code) << w;
    EXPECT_EQ(m.relation("=>"), -1);
    EXPECT_EQ(m.relation("><"), -1);
}

// The whole-word test must find what the byte-by-byte walk finds, for
// every word, every part of one, and what follows them in programs.
TEST(StatementWords, WholeWordTestAgreesWithTheWalk)
{
    std::vector<std::string> texts;
    for (const WordEntry& e : WordList) {
        std::string word(e.text);
        for (size_t n = 1; n <= word.size(); ++n) texts.push_back(word.substr(0, n));
        for (const char* after : {"", "X", "1", "=", ".", ";", "(", " ", "\x80", "ABCDEFGH"}) texts.push_back(word + after);
    }
    for (const char* t : {"GOSUB100", "GOTO100", "IFA>5", "INPUTX", "REMARK", "RETURN;", "NEXTI", "PRINT\"A\"",
                          "ENDX", "STOPX", "FORI=1", "LETX=1", "GOS", "GOT", "INP", "RETUR", "NEX", "@(1)=2",
                          "X=1", "G", "GO", "GOSUBGOTO", "IIF", "\xff\xff", "\x01"})
        texts.push_back(t);
    for (uint32_t seed = 1; seed <= 5000; ++seed) {  // short texts of statement-word letters
        std::string t;
        for (uint32_t x = seed * 2654435761u, n = 1 + seed % 7; n > 0; --n, x = x * 1103515245u + 12345u)
            t += "GOSUBTIFNPRXLEMD.;"[(x >> 16) % 18];
        texts.push_back(t);
    }
    for (const std::string& text : texts) {
        std::string padded = text + std::string(LineReadAhead + 1, '\0');
        if (padded[0] == 0) continue;  // a statement never starts at a line's end
        int32_t length = 0;
        auto node = StatementWords.walk(padded.data(), length);
        StatementMatch found = matchStatementWord(padded.data());
        if (node == StatementWords.NoWord) {
            EXPECT_EQ(found.length, 0) << text;
        } else {
            EXPECT_EQ(found.length, length) << text;
            EXPECT_EQ(found.code, StatementWords.codeOf(node)) << text;
        }
    }
}

// Each program prints what shows which statement ran.
TEST(Dispatch, ShortestWordWinsAndAssignmentsNeedNoWord)
{
    struct Case {
        std::string program;
        std::string printed;
    };
    const Case cases[] = {
        {"REMARK PRINT 1\nPRINT 2", "       2\n"},
        {"GOSUB 100:PRINT 2:END\n100 PRINT 1:RETURN", "       1\n       2\n"},
        {"GOTO 100:PRINT 2\n100 PRINT 1", "       1\n"},
        {"I=5:PRINT I", "       5\n"},
        {"IFX=0 PRINT 7", "       7\n"},
        {"P.1:?2:PRINT3:PR.4:PRI.5:PRIN.6", "       1\n       2\n       3\n       4\n       5\n       6\n"},
        {"_X=1:LETY=2:L.Z=3:LE.W=4:PRINTX+Y+Z+W", "      10\n"},
        {"FORI=1TO2:PRINTI:.I", "       1\n       2\n"},
        {"@(3)=7:PRINT @(3)", "       7\n"},
        {"A=1;B=2;PRINT A+B;", "       3\n"},
        {"E=5:PRINT E", "       5\n"},        // E= is an assignment, not END
        {"S=2:PRINT S", "       2\n"},
        {"'anything;PRINT 1\nPRINT 2", "       2\n"},
    };
    for (const Case& c : cases) {
        BasicRun run(c.program);
        EXPECT_EQ(printedBeforeTimeReport(run), c.printed) << c.program;
    }
}

TEST(Dispatch, StatementsThatAreNoAssignmentReportWhat)
{
    struct Case {
        std::string program;
        std::string report;
    };
    const Case cases[] = {
        {"10 FOO", errorReport("WHAT?", "10 F")},           // the letter F, then no "="
        {"10 A=1;;B=2", errorReport("WHAT?", "10 A=1;")},
        {"10 ;A=1", errorReport("WHAT?", "10 ")},
        {";", errorReport("WHAT?", "1 Line : ")},
        {"10 5=A", errorReport("WHAT?", "10 ")},
        {"10 X", errorReport("WHAT?", "10 X")},
    };
    for (const Case& c : cases) {
        BasicRun run(c.program);
        EXPECT_EQ(run.output(), c.report) << c.program;
    }
}

} // namespace
} // namespace atb::test
