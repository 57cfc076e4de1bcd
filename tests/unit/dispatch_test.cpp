// The word maps built from the word list, and statement dispatch.
#include "basic_run.h"
#include "interp/statement_words.h"
#include "shared/word_table.h"

#include <gtest/gtest.h>

namespace atb::test {
namespace {

// The code a map gives a whole word, stepped through byte by byte; -1 for none.
template <typename Code>
int32_t codeIn(const WordTable<Code>& table, std::string_view w)
{
    if (w.empty()) return -1;
    auto node = table.first(static_cast<uint8_t>(w[0]));
    for (size_t i = 1; i < w.size() && node != table.NoWord; ++i) node = table.step(node, static_cast<uint8_t>(w[i]));
    return WordTable<Code>::endsWord(node) ? static_cast<int32_t>(table.codeOf(node)) : -1;
}

int32_t codeIn(WordKind kind, std::string_view w)
{
    switch (kind) {
    case WordKind::Statement: return codeIn(StatementWords, w);
    case WordKind::Builtin: return codeIn(BuiltinWords, w);
    case WordKind::Relation: return codeIn(RelationWords, w);
    case WordKind::For: return codeIn(ForWords, w);
    }
    return -1;
}

// Every entry of the word list is found in its kind's map with its code,
// unless a later entry of the same kind and text replaces it.
TEST(WordMaps, EveryEntryOfTheWordListIsInItsMap)
{
    for (size_t i = 0; i < WordList.size(); ++i) {
        const WordEntry& e = WordList[i];
        int32_t code = e.code;
        for (size_t j = i + 1; j < WordList.size(); ++j)
            if (WordList[j].kind == e.kind && WordList[j].text == e.text) code = WordList[j].code;
        EXPECT_EQ(codeIn(e.kind, e.text), code) << e.text;
    }
}

TEST(WordMaps, TextsThatAreNoWordAreInNoMap)
{
    for (std::string_view w : {"P", "PRINTX", "GOSUBX", "LE", "NEX", "RETURNS", "print"})
        EXPECT_EQ(codeIn(StatementWords, w), -1) << w;
    for (std::string_view w : {"SIZ", "AB", "abs", "ABSX"}) EXPECT_EQ(codeIn(BuiltinWords, w), -1) << w;
    for (std::string_view w : {"=>", "><", "=="}) EXPECT_EQ(codeIn(RelationWords, w), -1) << w;
    for (std::string_view w : {"T.", "STEP.", "S", "STE", "to"}) EXPECT_EQ(codeIn(ForWords, w), -1) << w;
}

// Every built-in word, abbreviations too, is read as that word in an
// expression, not as a variable and what follows it: each gives a value and
// what follows runs. The stack holds 5, 5 and 9 (a block start, a range for
// FIND) for the words that need it.
TEST(WordMaps, EveryBuiltInWordIsReadInAnExpression)
{
    for (const WordEntry& e : WordList) {
        if (e.kind != WordKind::Builtin) continue;
        std::string call = "X=" + std::string(e.text);
        if (takesArgument(static_cast<BuiltinCode>(e.code))) call += "(1)";
        BasicRun run("10 A=PUSH(5)+PUSH(5)+PUSH(9)\n20 " + call + "\n30 PRINT 1");
        EXPECT_EQ(run.output().find("WHAT?"), std::string::npos) << call << ": " << run.output();
        EXPECT_NE(run.output().find("       1\n"), std::string::npos) << call << ": " << run.output();
    }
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
    expectPrinted({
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
    });
}

TEST(Dispatch, StatementsThatAreNoAssignmentReportWhat)
{
    expectReports({
        {"10 FOO", errorReport("WHAT?", "10 F")},           // the letter F, then no "="
        {"10 A=1;;B=2", errorReport("WHAT?", "10 A=1;")},
        {"10 ;A=1", errorReport("WHAT?", "10 ")},
        {";", errorReport("WHAT?", "1 Line : ")},
        {"10 5=A", errorReport("WHAT?", "10 ")},
        {"10 X", errorReport("WHAT?", "10 X")},
    });
}

} // namespace
} // namespace atb::test
