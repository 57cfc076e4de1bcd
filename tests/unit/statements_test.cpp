// PRINT, INPUT, jumps, IF, loops and the reports of their errors.
#include "basic_run.h"

#include <gtest/gtest.h>

namespace atb::test {
namespace {

TEST(Print, FieldsLiteralsAndLineEnds)
{
    // A number fills a field of 8 by default. "#n," sets the width for that PRINT only, and a
    // wider number is printed whole. A trailing comma leaves the line open. Items need no
    // separator between them, so PRINTAB prints A and then B.
    const Case cases[] = {
        {"PRINT", "\n"},
        {"PRINT5", "       5\n"},
        {"PRINT-5", "      -5\n"},
        {"PRINT#3,1234", "1234\n"},
        {"PRINT#3,1,22:PRINT 3", "  1 22\n       3\n"},
        {"PRINT1,:PRINT2", "       1       2\n"},
        {"PRINT\",\"", ",\n"},
        {"PRINT\"\"", "\n"},
        {"PRINT\"\",5", "       5\n"},
        {"X=3:PRINT'X='X", "X=       3\n"},
        {"A=1:B=2:PRINTAB", "       1       2\n"},
        {"PRINT'A;B'", "A;B\n"},
        {"PRINT\"OPEN", "OPEN\n"},
        {"PRINT \"it's\",'say \"hi\"'", "it'ssay \"hi\"\n"},
        {"PRINT#1,-2147483648", "-2147483648\n"},
        {"PRINT 0", "       0\n"},
        {"PRINT#12,7,", "           7"},
        {"PRINT 1;PRINT 2", "       1\n       2\n"},
        {"PRINT #2,1 \"a\" 2", " 1a 2\n"},
        {"PRINT 1,,", "       1"},
        {"PRINT 1,\"x\"", "       1x\n"},
    };
    expectPrinted(cases);
}

TEST(Print, WidthErrors)
{
    // A width of 0, a missing width, or 2147483648 (which wraps to negative) is HOW?, and the
    // cursor stays before the comma.
    for (auto [program, report] : {std::pair{"10 PRINT#0", errorReport("HOW?", "10 PRINT#0")},
                                   std::pair{"10 PRINT#", errorReport("HOW?", "10 PRINT#")},
                                   std::pair{"10 PRINT#,1", errorReport("HOW?", "10 PRINT#")},
                                   std::pair{"10 PRINT#2147483648,1",
                                             errorReport("HOW?", "10 PRINT#2147483648")}}) {
        BasicRun run(program);
        EXPECT_EQ(run.output(), report) << program;
    }
}

TEST(Print, HugeWidthStreamsBlanks)
{
    // The field is streamed rather than limited: 2999999 blanks, then "1" and the newline, making
    // 3000001 bytes.
    BasicRun run("PRINT#3000000,1");
    std::string out = printedBeforeTimeReport(run);
    ASSERT_EQ(out.size(), 3000001u);
    EXPECT_EQ(out.find_first_not_of(' '), 2999999u);
    EXPECT_EQ(out.substr(2999999), "1\n");
}

TEST(Input, LetterRuleAndConversion)
{
    struct Typed {
        std::string text;
        int32_t value;
    };
    // A typed letter takes that variable's value regardless of case: "b" gives B=7. Digits stop at
    // the first non-digit, and leading blanks and tabs are skipped, but a blank after the sign
    // gives 0. "$" reads hex and "%" reads binary, both wrapping at 32 bits. "@" and "[" lie on
    // either side of A..Z and give 0.
    const Typed cases[] = {
        {"12", 12},    {"b", 7},        {"YES", 9},     {"ZERO", 0},   {"", 0},
        {"Z", 3},      {"z", 3},        {"A", 5},       {"12AB", 12},  {"  -42", -42},
        {"$1F", 31},   {"$ff", 255},    {"%101", 5},    {"3.9", 3},    {"2147483648", INT32_MIN},
        {"- 5", 0},    {"+7", 7},       {"-%11", -3},   {"-$10", -16}, {"\t9", 9},
        {"$", 0},      {"%2", 0},       {"4294967297", 1}, {"[", 0},   {"@", 0},
        {"$FFFFFFFF", -1},
    };
    for (const Typed& t : cases) {
        BasicRun run("B=7:Y=9:Z=3:A=5:INPUTA", {t.text});
        EXPECT_EQ(run.in->variables[1], t.value) << t.text;
    }
    // In a cell, the typed "b" gives 0 even though B is 7.
    BasicRun cell("B=7:INPUT@(5)", {"b"});  // no letter rule for cells
    EXPECT_EQ(cell.in->atArray[5], 0);
}

TEST(Input, PromptsAndLabels)
{
    // Without a literal, the prompt is the target's name and a blank. A non-empty literal replaces
    // the first label. Every case is given the typed lines "4" and "5".
    const Case cases[] = {
        {"INPUT'HOW MANY'N", "HOW MANY "},
        {"INPUT@(3)", "@(3) "},
        {"INPUT\"VALUE\"@(3)", "VALUE"},
        {"INPUTA,B", "A B "},
        {"INPUT\"X\"AB", "X  "},
        {"INPUT\"\"", ""},
        {"INPUT\"\"A", "A "},          // an empty literal leaves the label
        {"INPUT\"P\"A,B", "P B "},     // a comma empties the prompt
        {"INPUTA;PRINT A", "A        4\n"},
    };
    expectPrinted(cases, {"4", "5"});
}

TEST(Input, TypedLinesAreUsedInOrderAndRunOutAsEmpty)
{
    // Two typed lines serve three targets, and C gets the 0 of an empty line. The typed text is
    // not echoed into the output.
    BasicRun run("INPUTA,B,C:PRINTA,B,C", {"1", "2"});
    EXPECT_EQ(printedBeforeTimeReport(run), "A B C        1       2       0\n");
    EXPECT_EQ(run.fake.console.inputCount, 4);  // three targets and the final wait
}

TEST(Input, BadTargets)
{
    // The label of A is printed before the bad second target stops the run.
    for (auto [program, report] :
         {std::pair{"10 INPUT 5", errorReport("WHAT?", "10 INPUT")},
          std::pair{"10 INPUT A,5", "A " + errorReport("WHAT?", "10 INPUTA,")},
          std::pair{"10 INPUT @(4096)", errorReport("HOW?", "10 INPUT@(4096)")}}) {
        BasicRun run(program);
        EXPECT_EQ(run.output(), report) << program;
    }
}

TEST(Let, FormsAndErrors)
{
    // Each assignment in the comma list sees the ones before it, so B gets 1+1, which is 2, and
    // @(2) gets 5+1, which is 6.
    BasicRun run("LETA=1,B=A+1:@(1)=5:@(2)=@(1)+1");
    EXPECT_EQ(run.in->variables[2], 2);
    EXPECT_EQ(run.in->atArray[2], 6);
    // Each target needs its "=". A value, or a missing "=", after the comma is WHAT? at that
    // point.
    for (auto [program, report] :
         {std::pair{"10 @(4096)=1", errorReport("HOW?", "10 @(4096)")},
          std::pair{"10 @(4096)=1/0", errorReport("HOW?", "10 @(4096)")},  // index before value
          std::pair{"10 LETA", errorReport("WHAT?", "10 LETA")},
          std::pair{"10 A=1,", errorReport("WHAT?", "10 A=1,")},
          std::pair{"10 A=1,B", errorReport("WHAT?", "10 A=1,B")},
          std::pair{"10 @(3)7", errorReport("WHAT?", "10 @(3)")},
          std::pair{"10 A=1,@(A+1)", errorReport("WHAT?", "10 A=1,@(A+1)")},
          std::pair{"10 A=1,5", errorReport("WHAT?", "10 A=1,")},
          std::pair{"10 A B", errorReport("WHAT?", "10 A")}}) {
        BasicRun bad(program);
        EXPECT_EQ(bad.output(), report) << program;
    }
}

TEST(Jumps, GotoGosubReturnIfRemStop)
{
    // Targets are expressions that wrap: 4294967396 minus 2^32 is 100. A false IF skips the rest
    // of its line. After END or STOP the rest of that line still runs, and a GOTO there still
    // jumps. Statements after RETURN on its line never run.
    const Case cases[] = {
        {"GOTO 100;PRINT 1\n100 PRINT 2", "       2\n"},
        {"GOSUB 100;PRINT 1:END\n100 RETURN", "       1\n"},
        {"GOSUB 100:END\n100 RETURN;PRINT 2", ""},
        {"N=10:GOTO 100+N\n100 PRINT 1\n110 PRINT 2", "       2\n"},
        {"GOTO 0100\n100 PRINT 1", "       1\n"},
        {"GOTO 4294967396\n100 PRINT 1", "       1\n"},  // wraps to 100
        {"GOSUB 100+0;PRINT 2:END\n100 RETURN", "       2\n"},
        {"GOTO -1\nPRINT 1\nPRINT 2", "       2\n"},       // the last line without a number
        {"GOTO 50\n50\nPRINT 3", "       3\n"},             // a target with only its number
        {"GOTO 50\n50;PRINT 4", "       4\n"},              // a target that begins with ";"
        {"IF 0 PRINT 1;PRINT 2\nPRINT 3", "       3\n"},
        {"IF 1 PRINT 1;PRINT 2", "       1\n       2\n"},
        {"IF 1 THEN PRINT 1", "       1\n"},
        {"IF 1:PRINT 1", "       1\n"},
        {"IF 1 then print 1", "       1\n"},
        {"IF 1", ""},
        {"IF 2>1 IF 3>2 PRINT 5", "       5\n"},
        {"REM ;PRINT 1\n' ;PRINT 2\nPRINT 3", "       3\n"},
        {"STOP;PRINT 1\nPRINT 2", "       1\n"},
        {"STOP;GOTO 100\n100 PRINT 7", "       7\n"},
        {"END\nPRINT 1", ""},
        {"10 END;PRINT 1", "       1\n"},
        {"10 END;IF 1 PRINT 1\n20 PRINT 2", "       1\n"},  // a true IF runs its rest of line
        {"10 END;IF 1 A=1 PRINT 7", ""},                   // but no further
        {"GOSUB 100:PRINT 2:END\n100 RETURN", "       2\n"},
        {"FOR I=1 TO 3:IF 1 PRINT I;NEXT I", "       1\n       2\n       3\n"},
        {"GOSUB 20:PRINT 9:END\n20 GOTO 30\n30 RETURN", "       9\n"},
    };
    expectPrinted(cases);
}

// The limit of 100 open calls: tests/programs/hostile_gosub_limit.
TEST(Jumps, Errors)
{
    for (auto [program, report] :
         {std::pair{"20 GOTO 99", errorReport("HOW?", "20 GOTO99")},
          std::pair{"20 GOSUB 99;PRINT 1", errorReport("HOW?", "20 GOSUB99")},
          std::pair{"20 GOTO 0", errorReport("HOW?", "20 GOTO0")},
          std::pair{"20 RETURN;PRINT 1", errorReport("HOW?", "20 RETURN")},
          std::pair{"10 IF 1 THEN 100", errorReport("WHAT?", "10 IF1;")}}) {
        BasicRun run(program);
        EXPECT_EQ(run.output(), report) << program;
    }
}

TEST(Loops, ValuesAfterTheLoop)
{
    struct Loop {
        std::string program;
        std::string printed;
        int32_t after;
    };
    // The body always runs once, even when the start is past the limit or STEP is 0. The last
    // value is the one that failed the test: 3, 2, 1 with STEP -1 leaves 0. "." is NEXT, and "S.",
    // "ST." and "STE." are STEP.
    const Loop cases[] = {
        {"FOR I=1 TO 3;PRINT I;NEXT I", "       1\n       2\n       3\n", 4},
        {"FOR I=3 TO 1 STEP -1;PRINT I;NEXT I", "       3\n       2\n       1\n", 0},
        {"FOR I=1 TO 10 STEP 4;PRINT I;NEXT I", "       1\n       5\n       9\n", 13},
        {"FOR I=5 TO 1;PRINT I;NEXT I", "       5\n", 6},
        {"FOR I=1 TO 10 S.2;PRINT I;NEXT I;", "       1\n       3\n       5\n       7\n       9\n", 11},
        {"FOR I=1 TO 4 STE.3;PRINT I;NEXT I", "       1\n       4\n", 7},
        {"FOR I=1 TO 4 ST.3;PRINT I;NEXT I", "       1\n       4\n", 7},
        {"FOR I=2147483646 TO 2147483647;NEXT I", "", INT32_MIN},
        {"FOR I=-2147483647 TO 2147483647;PRINT 1;NEXT I", "       1\n", -2147483646},
        {"FOR I=5 TO 1 STEP 0;NEXT I", "", 5},
        {"N=2:FOR I=1 TO N:N=10:NEXT I", "", 3},             // the limit is fixed at FOR
        {"FOR I=1 TO 5:I=I+1:NEXT I", "", 7},                // the variable itself counts
        {"FOR I=1 TO 2\nPRINT I\nNEXT I", "       1\n       2\n", 3},
        {"FOR I=1 TO 2:FOR J=1 TO 3:PRINT J:NEXT I", "       1\n       1\n", 3},
        {"FOR I=1 TO 2:. I", "", 3},
    };
    for (const Loop& c : cases) {
        BasicRun run(c.program);
        EXPECT_EQ(printedBeforeTimeReport(run), c.printed) << c.program;
        EXPECT_EQ(run.in->variables['I' - 64], c.after) << c.program;
    }
}

TEST(Loops, StackFramesAndTop)
{
    // Restarting a FOR of a looping variable closes everything opened after it.
    BasicRun restart("FOR I=1 TO 2:FOR J=1 TO 2:FOR I=1 TO 1:NEXT I");
    EXPECT_EQ(restart.in->loopStack.count(), 0);
    EXPECT_EQ(restart.in->loopStack.top().variable, 0);  // an empty stack's top names no variable

    std::string all;
    for (char v = 'A'; v <= 'Z'; ++v) all += std::string("FOR ") + v + "=1 TO 2:";
    all += "PRINT 1";
    // Each of the 26 letters can hold a frame at once, and Z, numbered 26, is on top.
    BasicRun twentySix(all);
    EXPECT_EQ(twentySix.in->loopStack.count(), 26);
    EXPECT_EQ(twentySix.in->loopStack.top().variable, 26);

    // NEXT of an outer loop drops the inner frame and steps the outer one.
    BasicRun outer("FOR I=1 TO 2:FOR J=5 TO 9:NEXT I:PRINT J");
    // J is never stepped after the inner frame is dropped, so it stays 5.
    EXPECT_EQ(printedBeforeTimeReport(outer), "       5\n");
    EXPECT_EQ(outer.in->loopStack.count(), 0);
}

TEST(Loops, Errors)
{
    // "T." is not accepted for TO. NEXT with no letter, or with a number, is WHAT?, while NEXT of
    // a letter with no open loop is HOW?.
    const std::pair<std::string, std::string> cases[] = {
        {"10 FOR 1=1 TO 2", errorReport("WHAT?", "10 FOR")},
        {"10 FOR I 1 TO 2", errorReport("WHAT?", "10 FORI")},
        {"10 FOR I=1 T.10", errorReport("WHAT?", "10 FORI=1")},
        {"10 FOR I=1 TO 10 STEP.2", errorReport("WHAT?", "10 FORI=1TO10STEP")},
        {"10 NEXT", errorReport("WHAT?", "10 NEXT")},
        {"10 NEXT 5", errorReport("WHAT?", "10 NEXT")},
        {"10 NEXT J", errorReport("HOW?", "10 NEXTJ")},
        {"10 FOR I=1 TO 2:NEXT J", errorReport("HOW?", "10 FORI=1TO2;NEXTJ")},
    };
    for (const auto& [program, report] : cases) {
        BasicRun run(program);
        EXPECT_EQ(run.output(), report) << program;
    }
}

TEST(Reports, LinesWithoutNumbersAndAfterStop)
{
    // A line without a number is reported by its position in the file and " Line : ", and a line
    // numbered 0 is reported the same way. Output printed before the error stays in front of the
    // report.
    const std::pair<std::string, std::string> cases[] = {
        {"10 PRINT 1/0", errorReport("HOW?", "10 PRINT1/0")},
        {"A=1\nB=2\nx=", errorReport("WHAT?", "3 Line : X=")},
        {"0 X=", errorReport("WHAT?", "1 Line : X=")},
        {"10 STOP;X=", errorReport("WHAT?", "2 Line : STOP;X=")},
        {"10 PRINT 1,:A=1/0", "       1" + errorReport("HOW?", "10 PRINT1,;A=1/0")},
        {"\n\n10 ;", errorReport("WHAT?", "10 ")},
        {"\n;", errorReport("WHAT?", "2 Line : ")},
    };
    for (const auto& [program, report] : cases) {
        BasicRun run(program);
        EXPECT_EQ(run.output(), report) << program;
    }
}

TEST(Run, EmptyAndEndingPrograms)
{
    // An empty program still gives the time report.
    BasicRun empty("");
    EXPECT_EQ(empty.output(), timeReport());
    BasicRun open("PRINT 1,");
    EXPECT_EQ(open.output(), "       1" + timeReport());
    // The GOSUB after STOP ends the run silently, and PRINT 1 never runs.
    BasicRun gosubAfterStop("10 STOP:GOSUB 20:PRINT 1\n20 RETURN");
    EXPECT_EQ(gosubAfterStop.output(), timeReport());
}

TEST(Run, TimeReportCountsTheWholeRun)
{
    // The 1234 passed to WAIT shows up in the time report.
    BasicRun run("A=WAIT(1234)");
    EXPECT_EQ(run.output(), timeReport(1234));
}

} // namespace
} // namespace atb::test
