// Why an error ended a run: the interpreter's record of it, its explanation,
// the trace's error event that ends with it, and the report, which stays as
// the dialect prints it.
#include "basic_run.h"
#include "interp/explain.h"
#include "watch/trace.h"

#include <gtest/gtest.h>

namespace atb::test {
namespace {

// A trace kept in memory.
class TraceText : public TraceOutput {
public:
    // Bytes are appended in the order the trace writes them, and each write reports success.
    std::string text;
    bool write(std::string_view bytes) override
    {
        text.append(bytes);
        return true;
    }
};

// A watcher that keeps the record it is shown when the error is raised.
class ErrorWatcher : public RunWatcher {
public:
    // Value-initialised, so a run that raises nothing leaves the default kind.
    ErrorKind kind{};
    ErrorCause cause;
    int32_t pos = 0;
    void beforeStatement(Interpreter&, TextPos) override {}
    void runEnded(Interpreter&) override {}
    // Copies the interpreter's record and cursor position at the moment the error is raised. The
    // test then checks that the record still held by the interpreter after the run matches this
    // copy.
    void errorRaised(Interpreter& in, ErrorKind k) override
    {
        kind = k;
        cause = in.raised;
        pos = in.cursor.pos;
    }
};

// One program, the kind of error it must end with, and the explanation of its reason.
struct ReasonCase {
    std::string program;
    ErrorKind kind;
    std::string explanation;
};

// Every reason a run raises, once each: statements, expressions, and every
// word that refuses its argument or the data stack.
const ReasonCase Cases[] = {
    {";", ErrorKind::What, "a statement word or an assignment"},
    {"PRONT 1", ErrorKind::What, "an equals sign after P, or a statement word"},
    {"@(1)5", ErrorKind::What, "an equals sign after the @ cell"},
    {"A=", ErrorKind::What, "a value: a number, a variable, an @ cell, a built-in word or a parenthesis"},
    {"A=@1", ErrorKind::What, "an opening parenthesis after @"},
    {"A=ABS 1", ErrorKind::What, "an opening parenthesis after ABS"},
    {"A=(1", ErrorKind::What, "a closing parenthesis"},
    {"FOR 1=1 TO 2", ErrorKind::What, "a variable after FOR"},
    {"FOR I 1 TO 2", ErrorKind::What, "an equals sign after FOR's variable"},
    {"FOR I=1", ErrorKind::What, "TO after FOR's first value"},
    {"NEXT", ErrorKind::What, "a variable after NEXT"},
    {"INPUT 1", ErrorKind::What, "a variable or an @ cell to input"},
    {"GOTO 500", ErrorKind::How, "no line 500"},
    {"A=@(B-1)", ErrorKind::How, "no cell @(-1)"},
    {"A=1/B", ErrorKind::How, "a division by zero"},
    {"PRINT #0", ErrorKind::How, "a width of 1 or more after #"},
    {"RETURN", ErrorKind::How, "RETURN without a GOSUB"},
    {"NEXT I", ErrorKind::How, "no FOR loop open of this NEXT's variable"},
    {"A=POP", ErrorKind::How, "the data stack is empty"},
    {"A=PUSH(1)+SWAP", ErrorKind::How, "fewer than 2 values on the data stack"},
    {"A=PUSH(1)+PUSH(2)+ROT", ErrorKind::How, "fewer than 3 values on the data stack"},
    {"FOR I=1 TO 1000:A=PUSH(I):NEXT I:A=PUSH(1)", ErrorKind::How, "the data stack is full (1000 values)"},
    {"FOR I=1 TO 1000:A=PUSH(I):NEXT I:A=DUP", ErrorKind::How, "the data stack is full (1000 values)"},
    {"A=DUP", ErrorKind::How, "the data stack is empty"},
    {"A=PUSH(1)+PUSH(0)+DIV", ErrorKind::How, "a division by zero"},
    {"A=RND(0)", ErrorKind::How, "an argument of 1 or more for RND"},
    {"A=STPT(1001)", ErrorKind::How, "an argument from 0 to 1000 for STPT"},
    {"A=PICK(1)", ErrorKind::How, "an argument from 1 to the data stack's depth for PICK"},
    {"A=DIGI(10)", ErrorKind::How, "an argument from 1 to 9 for DIGI"},
    {"A=PUTC(255)", ErrorKind::How, "an argument from 0 to 254 for PUTC"},
    {"A=CURH(11)", ErrorKind::How, "an argument from 0 to 10 for CURH"},
    {"A=WAV(20)", ErrorKind::How, "an argument from 1 to 19 or from -19 to -1 for WAV"},
    {"A=BGM(0)", ErrorKind::How, "an argument from 1 to 19 or from -19 to -1 for BGM"},
    {"A=PLAY(-10)", ErrorKind::How, "an argument from 1 to 9 or from -9 to -1 for PLAY"},
    {"A=PUSH(1)+SHUF(0)", ErrorKind::How, "an argument of 1 or more for SHUF"},
    {"A=SORT(5)", ErrorKind::How, "the data stack is empty"},
    {"A=PUSH(1)+SORT(0)", ErrorKind::How, "an argument other than 0 for SORT"},
    {"A=PUSH(1)+FULL(0)", ErrorKind::How, "an argument other than 0 or -2147483648 for FULL"},
    {"A=PUSH(4090)+SORT(10)", ErrorKind::How, "a block within @(0) to @(4094) from the start on top of the data stack"},
    {"A=PUSH(4090)+PUTO(1)", ErrorKind::How, "a start from 0 to 4088 on top of the data stack"},
    {"A=PUSH(4094)+PUTQ(1)", ErrorKind::How, "a start from 0 to 4092 on top of the data stack"},
    {"A=PUSH(1)+PUSH(1)+FIND(0)", ErrorKind::How, "two different ends from 1 to 4095 on top of the data stack"},
    {"10 GOSUB 10", ErrorKind::Sorry, "more than 100 GOSUB calls open"},
    {"A=" + std::string(501, '(') + "1", ErrorKind::Sorry, "parentheses nested more than 500 deep"},
};

// For each case, four values must agree with the expected ones: the kind the watcher was shown,
// the kind derived from the record's reason, and the explanations of both the interpreter's record
// and the watcher's copy.
TEST(ErrorReasons, EveryReasonIsRecordedAndExplained)
{
    for (const ReasonCase& c : Cases) {
        ErrorWatcher watcher;
        // No typed lines and no setup; a program without line numbers is still loaded and run.
        BasicRun run(c.program, {}, nullptr, &watcher);
        EXPECT_EQ(watcher.kind, c.kind) << c.program;
        EXPECT_EQ(kindOf(run.in->raised.reason), c.kind) << c.program;
        EXPECT_EQ(explain(run.in->raised), c.explanation) << c.program;
        EXPECT_EQ(explain(watcher.cause), c.explanation) << c.program;
    }
}

TEST(ErrorReasons, NoReasonWhileNoErrorWasRaised)
{
    // A run that ends normally must leave the reason at None, whose explanation is empty.
    BasicRun run("A=1");
    EXPECT_EQ(run.in->raised.reason, Reason::None);
    EXPECT_EQ(explain(run.in->raised), "");
}

// The report is the dialect's, byte for byte, whatever the reason.
TEST(ErrorReasons, ReportsStayAsTheDialectPrintsThem)
{
    // The shown line is the stored text up to where reading stopped, with blanks dropped
    // ("GOTO500") and letters raised ("X="). An unnumbered line is shown as "1 Line : ". "A=ABS 1"
    // stops after ABS, where the parenthesis was expected.
    expectReports({
        {"10 A=PUSH(1)+SWAP", errorReport("HOW?", "10 A=PUSH(1)+SWAP")},
        {"10 GOTO 500", errorReport("HOW?", "10 GOTO500")},
        {"x=", errorReport("WHAT?", "1 Line : X=")},
        {"10 A=ABS 1", errorReport("WHAT?", "10 A=ABS")},
    });
}

TEST(ErrorReasons, TheTraceEndsWithTheExplanation)
{
    TraceText text;
    // The trace is passed as the run's watcher.
    Trace trace(text);
    BasicRun run("10 A=1\n20 GOSUB 500\n", {}, nullptr, &trace);
    // Each statement is written as line:position and its stored text, followed by its own events.
    // The error line gives the kind, the position 20:9 just past the eight bytes of "GOSUB500",
    // and the explanation.
    EXPECT_EQ(text.text, "10:1 A=1\n A=1\n20:1 GOSUB500\n gosub+ 20\nerror HOW? 20:9 no line 500\n");
}

} // namespace
} // namespace atb::test
