// checkProgram as the page's editor uses it: findings with their rows,
// columns, line numbers and places in the stored text, and the pieces of the
// lines as the reader meets them. (atbasic --check's output is pinned by the
// fixtures of tests/check/cases.)
#include "check/program_check.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace atb::test {
namespace {

using Where = std::tuple<int32_t, int32_t, int32_t, ErrorKind>;  // row, column, line, kind

std::vector<Where> places(const ProgramCheck& check)
{
    std::vector<Where> out;
    for (const Finding& f : check.findings) out.emplace_back(f.row, f.column, f.line, f.kind);
    return out;
}

TEST(Check, FindingsWithTheirPlaces)
{
    ProgramCheck c = checkProgram("10 A=1\n\nx=(\n0 PRINT 1/0\n  20 GOTO 99 : B=@(4096)\n");
    using K = ErrorKind;
    EXPECT_EQ(places(c), (std::vector<Where>{{3, 4, 0, K::What}, {4, 12, 0, K::How}, {5, 14, 20, K::How},
                                              {5, 25, 20, K::How}}));
    // The same places in the stored text, and where their statements begin.
    ASSERT_EQ(c.findings.size(), 4u);
    EXPECT_EQ(c.findings[0].position, 4);   // just past X=(
    EXPECT_EQ(c.findings[0].statement, 1);
    EXPECT_EQ(c.findings[2].position, 7);   // GOTO99;B=@(4096)
    EXPECT_EQ(c.findings[3].position, 17);
    EXPECT_EQ(c.findings[3].statement, 8);
    EXPECT_EQ(c.findings[2].explanation, "no line 99");
}

TEST(Check, ReadingGoesOnAfterTheNextSeparator)
{
    // One finding a statement; after one, the line's next statement is read.
    ProgramCheck c = checkProgram("10 A=(:B=):PRINT 1:C=\n");
    using K = ErrorKind;
    EXPECT_EQ(places(c), (std::vector<Where>{{1, 7, 10, K::What}, {1, 10, 10, K::What}, {1, 22, 10, K::What}}));
}

TEST(Check, NestingTooDeepIsFoundWithoutGoingDeeper)
{
    // Far deeper than any stack would hold if the check went on down.
    ProgramCheck c = checkProgram("10 A=" + std::string(200000, '(') + "1\n");
    ASSERT_EQ(c.findings.size(), 1u);
    EXPECT_EQ(c.findings[0].kind, ErrorKind::Sorry);
    EXPECT_EQ(c.findings[0].column, 507);  // just after the 501st "("
    EXPECT_EQ(c.findings[0].explanation, "parentheses nested more than 500 deep");
}

TEST(Check, ProgramsLongerThanARunAcceptsAreCheckedWhole)
{
    std::string program;
    for (int i = 1; i <= 2500; ++i) program += std::to_string(i) + (i == 2400 ? " GOTO 9999\n" : " PRINT 1\n");
    ProgramCheck c = checkProgram(program);
    using K = ErrorKind;
    EXPECT_EQ(places(c), (std::vector<Where>{{2001, 1, 2001, K::Sorry}, {2400, 15, 2400, K::How}}));
    EXPECT_EQ(c.findings[0].explanation, "more than 2000 lines, which a run refuses");
}

struct P {
    PieceKind kind;
    int32_t column, endColumn;
    bool operator==(const P&) const = default;
};

std::vector<P> piecesOfRow(const ProgramCheck& check, int32_t row)
{
    std::vector<P> out;
    for (const Piece& p : check.pieces)
        if (p.row == row) out.push_back({p.kind, p.column, p.endColumn});
    return out;
}

TEST(Check, PiecesAsTheReaderMeetsThem)
{
    using K = PieceKind;
    ProgramCheck c = checkProgram("10 if a>5 then print \"big\":goto 100\n"
                                  "20 FOR I=1 TO 9 STEP 2: @(I)=ABS(-I)\n"
                                  "  REM ok: then\n",
                                  true);
    EXPECT_EQ(piecesOfRow(c, 1), (std::vector<P>{{K::LineNumber, 1, 3},
                                                 {K::StatementWord, 4, 6},
                                                 {K::Variable, 7, 8},
                                                 {K::Operator, 8, 9},
                                                 {K::Number, 9, 10},
                                                 {K::Separator, 11, 15},  // THEN
                                                 {K::StatementWord, 16, 21},
                                                 {K::String, 22, 27},
                                                 {K::Separator, 27, 28},
                                                 {K::StatementWord, 28, 32},
                                                 {K::Number, 33, 36}}));
    EXPECT_EQ(piecesOfRow(c, 2), (std::vector<P>{{K::LineNumber, 1, 3},
                                                 {K::StatementWord, 4, 7},
                                                 {K::Variable, 8, 9},
                                                 {K::Operator, 9, 10},
                                                 {K::Number, 10, 11},
                                                 {K::StatementWord, 12, 14},  // TO
                                                 {K::Number, 15, 16},
                                                 {K::StatementWord, 17, 21},  // STEP
                                                 {K::Number, 22, 23},
                                                 {K::Separator, 23, 24},
                                                 {K::At, 25, 26},
                                                 {K::Variable, 27, 28},
                                                 {K::Operator, 29, 30},
                                                 {K::BuiltinWord, 30, 33},
                                                 {K::Operator, 34, 35},
                                                 {K::Variable, 35, 36}}));
    // REM's remark is the rest of the line as written, blanks and all.
    EXPECT_EQ(piecesOfRow(c, 3), (std::vector<P>{{K::StatementWord, 3, 6}, {K::Remark, 7, 15}}));
}

// An editor colours a line by its pieces: PRINT's "#", and the ";" after a
// statement with an error, where reading goes on, are pieces too.
TEST(Check, PiecesAroundAnError)
{
    using K = PieceKind;
    ProgramCheck c = checkProgram("30 P.#3,1:G.100:X=1\n", true);
    EXPECT_EQ(piecesOfRow(c, 1), (std::vector<P>{{K::LineNumber, 1, 3},
                                                 {K::StatementWord, 4, 6},
                                                 {K::Operator, 6, 7},
                                                 {K::Number, 7, 8},
                                                 {K::Number, 9, 10},
                                                 {K::Separator, 10, 11},
                                                 {K::StatementWord, 11, 13},
                                                 {K::Number, 13, 16},
                                                 {K::Separator, 16, 17},  // after "no line 100"
                                                 {K::Variable, 17, 18},
                                                 {K::Operator, 18, 19},
                                                 {K::Number, 19, 20}}));
}

TEST(Check, ColumnsCountCharactersAsWritten)
{
    // UTF-8: each of the three characters is one column.
    ProgramCheck u = checkProgram("10 PRINT \"\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e\":A=(\n", true);
    ASSERT_EQ(u.findings.size(), 1u);
    EXPECT_EQ(u.findings[0].column, 19);
    // Shift-JIS: a lead byte and its trail are one column, and a full-width
    // space outside quotes, which the loader drops, is one column too.
    ProgramCheck s = checkProgram("10 PRINT \"\x93\xfa\x96\x7b\":\x81\x40X=(\n", true);
    ASSERT_EQ(s.findings.size(), 1u);
    EXPECT_EQ(s.findings[0].column, 19);
}

} // namespace
} // namespace atb::test
