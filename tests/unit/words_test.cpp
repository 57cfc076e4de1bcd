// The built-in words: recognition, numeric words, the data stack, the array
// blocks, and the console, keyboard, clock and media words on fakes.
#include "basic_run.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace atb::test {
namespace {

// Dotted abbreviations (A., AB., S., SI., SIZ.) print the same value as the full word, and letters
// that spell no word are read as variables and separate items. For example, AB+1 with A=2 and B=3
// prints A, then B+1: 2 and 4.
TEST(WordRecognition, WordsAbbreviationsAndVariables)
{
    // Each pair is a program and the text it must print before the time report. Numbers are
    // right-aligned in eight columns; -2147483648 needs eleven and is printed unpadded. ABS of
    // that value comes back unchanged.
    expectPrinted({
        {"PRINT ABS(-5),A.(-5),AB.(-5),ABS(0)", "       5       5       5       0\n"},
        {"PRINT SGN(-7),SGN(0),SGN(123)", "      -1       0       1\n"},
        {"PRINT SIZE,S.,SI.,SIZ.", "    8192    8192    8192    8192\n"},
        {"PRINT ABS(-2147483648)", "-2147483648\n"},
        {"A=2:B=3:PRINT AB+1", "       2       4\n"},    // no word AB: A, then +B... as items
        {"X=PUSH(4):PRINT POPA", "       4       0\n"},   // POP, then the variable A
        {"PRINT R.(1)", "       1\n"},                   // RND here, RETURN as a statement
        {"PRINT SIZE(1)", "    8192       1\n"},          // SIZE takes no argument
        {"A=-5:PRINT ABS(A)*2", "      10\n"},
        {"IF SGN(-1)<0 PRINT 1", "       1\n"},
        {"FOR I=1 TO ABS(-2):PRINT I:NEXT I", "       1\n       2\n"},
        {"GOSUB 10*ABS(-1):END\n10 PRINT 5:RETURN", "       5\n"},
        {"@(ABS(-3))=4:PRINT @(3)", "       4\n"},
        {"PRINT ABS(SGN(-9)*7)", "       7\n"},
        {"PRINT RND(1)+RND(1)", "       2\n"},
    });
    // A malformed word raises WHAT? and quotes the line only up to where reading stopped: ABS5 is
    // cut after ABS, and a comparison inside ABS( is cut before the '>'. A bad value such as
    // RND(0) or RND(-3) raises HOW? and quotes the whole call.
    expectReports({
        {"10 A=ABS5", errorReport("WHAT?", "10 A=ABS")},
        {"10 A=ABS(A>B)", errorReport("WHAT?", "10 A=ABS(A")},
        {"10 A=RND(5,6)", errorReport("WHAT?", "10 A=RND(5")},
        {"10 A=RND(0)", errorReport("HOW?", "10 A=RND(0)")},
        {"10 A=RND(-3)+1", errorReport("HOW?", "10 A=RND(-3)")},
        {"10 A=ABS(1", errorReport("WHAT?", "10 A=ABS(1")},
    });
}

TEST(NumericWords, RndCoversItsRangeFromTheSharedSource)
{
    // Each pass evaluates RND(6) twice, once for the target index and once for the index read, so
    // 600 passes make 1200 draws.
    BasicRun run("FOR I=1 TO 600:@(RND(6))=@(RND(6))+1:NEXT I");
    // Every slot from 1 to 6 passing 50 shows that the draws reach the whole range.
    for (int v = 1; v <= 6; ++v) EXPECT_GT(run.in->atArray[v], 50) << v;
    // Slots 0 and 7 staying zero show that no draw ever falls outside 1..6.
    EXPECT_EQ(run.in->atArray[0] + run.in->atArray[7], 0);
    // 1200 bounds are recorded, one per RND call, so every call goes through the fake's shared
    // source exactly once.
    ASSERT_EQ(run.fake.random.bounds.size(), 1200u);
    EXPECT_TRUE(std::all_of(run.fake.random.bounds.begin(), run.fake.random.bounds.end(),
                            [](uint32_t b) { return b == 6; }));
    // The largest positive argument must still give a result of at least 1. Variable A is held at
    // index 1.
    BasicRun big("A=RND(2147483647)");
    EXPECT_GE(big.in->variables[1], 1);
}

TEST(DataStack, Operations)
{
    // PUSH adds its argument and gives 0, while POKE gives its argument back, as POKE(9),PUSH(8)
    // prints 9 and 0. Binary words take the second item from the top as the left operand (7 SUB 2
    // is 5). DIV and MOD truncate toward zero (-7 DIV 2 is -3, MOD gives -1). ADD wraps. The
    // minimum divided by -1 wraps to itself, and MOD of the same pair gives 0. ROT turns 1,2,3
    // from the bottom up into 3,1,2. PEEK, DIGI and STPT(0) give 0 on an empty stack.
    expectPrinted({
        {"A=PUSH(7)+PUSH(2):B=SUB:PRINT POP", "       5\n"},
        {"A=PUSH(7)+PUSH(2):B=DIV:PRINT POP", "       3\n"},
        {"A=PUSH(7)+PUSH(2):B=MOD:PRINT POP", "       1\n"},
        {"A=PUSH(-7)+PUSH(2):B=DIV:PRINT POP", "      -3\n"},
        {"A=PUSH(-7)+PUSH(2):B=MOD:PRINT POP", "      -1\n"},
        {"A=PUSH(6)+PUSH(7):B=MUL:PRINT POP", "      42\n"},
        {"A=PUSH(2147483647)+PUSH(1):B=ADD:PRINT POP", "-2147483648\n"},
        {"A=PUSH(-2147483648)+PUSH(-1):B=DIV+PUSH(-2147483648)+PUSH(-1)+MOD:PRINT POP,POP",
         "       0-2147483648\n"},
        {"A=PUSH(1)+PUSH(2)+PUSH(3)+ROT:PRINT POP,POP,POP", "       2       1       3\n"},
        {"A=PUSH(1)+PUSH(2)+SWAP:PRINT POP,POP", "       1       2\n"},
        {"A=PUSH(1)+PUSH(2)+OVER:PRINT STPT(0),POP", "       3       1\n"},
        {"A=PUSH(5)+DUP:PRINT STPT(0),PEEK", "       2       5\n"},
        {"A=PUSH(4)+PUSH(5)+PUSH(6)+PICK(3):PRINT POP,PICK(1),POP", "       4       0       6\n"},
        {"PRINT POKE(9),PUSH(8),STPT(0)", "       9       0       2\n"},
        {"A=PUSH(5)+POP:PRINT STPT(1),STPT(0),PEEK", "       5       0       0\n"},
        {"PRINT PEEK,DIGI(1),STPT(0),STCL", "       0       0       0       0\n"},
        {"A=PUSH(1)+STCL:PRINT STPT(0)", "       0\n"},
    });
}

TEST(DataStack, ArgumentWordsActFirst)
{
    // The two POPs inside PUSH's argument run before PUSH itself, so 2+1=3 lands on an emptied
    // stack and the count after the final POP is 0.
    BasicRun run("A=PUSH(1)+PUSH(2):B=PUSH(POP+POP):PRINT POP,STPT(0)");
    EXPECT_EQ(printedBeforeTimeReport(run), "       3       0\n");
}

TEST(DataStack, Digits)
{
    // DIGI(n) gives the nth decimal digit of the top value, counting from the right and carrying
    // its sign: 385 gives 5, 8, 3, then 0 beyond its length. The ninth digit of 2147483647 is 1,
    // and of 1234567890 it is 2.
    expectPrinted({
        {"A=PUSH(385):PRINT DIGI(1),DIGI(2),DIGI(3),DIGI(4)", "       5       8       3       0\n"},
        {"A=PUSH(-457):PRINT DIGI(1),DIGI(2),DIGI(3),DIGI(4)", "      -7      -5      -4       0\n"},
        {"A=PUSH(2147483647):PRINT DIGI(9),DIGI(1)", "       1       7\n"},
        {"A=PUSH(1234567890):PRINT DIGI(9)", "       2\n"},
    });
    // Positions below 1 or above 9 raise HOW?, so a tenth digit cannot be read.
    expectReports({
        {"10 A=PUSH(5)+DIGI(0)", errorReport("HOW?", "10 A=PUSH(5)+DIGI(0)")},
        {"10 A=DIGI(10)", errorReport("HOW?", "10 A=DIGI(10)")},
    });
}

TEST(DataStack, LimitsAndEmptyStack)
{
    // The stack holds 1000 items, and this fills it with 1..1000.
    std::string fill = "10 FOR I=1 TO 1000:A=PUSH(I):NEXT I\n";
    // STPT(n) reads the cell at position n from the bottom, and STPT(0) gives the count. Here both
    // give 1000.
    BasicRun full(fill + "20 PRINT STPT(1000),STPT(0),PEEK");
    EXPECT_EQ(printedBeforeTimeReport(full), "    1000    1000    1000\n");
    // On a full stack, each word that adds an item raises HOW? and leaves the count at 1000.
    for (const char* word : {"PUSH(1)", "POKE(1)", "DUP", "OVER", "PICK(1)"}) {
        BasicRun over(fill + "20 A=" + word);
        EXPECT_EQ(over.output(), errorReport("HOW?", std::string("20 A=") + word)) << word;
        EXPECT_EQ(over.in->dataStack.count, 1000) << word;
    }
    // On an empty stack, each word that needs at least one item raises HOW?.
    for (const char* word : {"POP", "DROP", "SWAP", "ADD", "SUB", "MUL", "DIV", "MOD", "ROT", "DUP"}) {
        BasicRun empty(std::string("10 A=") + word);
        EXPECT_EQ(empty.output(), errorReport("HOW?", std::string("10 A=") + word)) << word;
    }
    // Words needing two or three items fail with fewer. PICK(n) needs 1 ≤ n ≤ count. A zero
    // divisor fails for both DIV and MOD. STPT accepts only 0..1000.
    expectReports({
        {"10 A=PUSH(1)+SWAP", errorReport("HOW?", "10 A=PUSH(1)+SWAP")},
        {"10 A=PUSH(1)+OVER", errorReport("HOW?", "10 A=PUSH(1)+OVER")},
        {"10 A=PUSH(1)+PUSH(2)+ROT", errorReport("HOW?", "10 A=PUSH(1)+PUSH(2)+ROT")},
        {"10 A=PUSH(1)+PICK(0)", errorReport("HOW?", "10 A=PUSH(1)+PICK(0)")},
        {"10 A=PUSH(1)+PICK(2)", errorReport("HOW?", "10 A=PUSH(1)+PICK(2)")},
        {"10 A=PUSH(1)+PUSH(0)+DIV", errorReport("HOW?", "10 A=PUSH(1)+PUSH(0)+DIV")},
        {"10 A=PUSH(1)+PUSH(0)+MOD", errorReport("HOW?", "10 A=PUSH(1)+PUSH(0)+MOD")},
        {"10 A=STPT(1001)", errorReport("HOW?", "10 A=STPT(1001)")},
        {"10 A=STPT(-1)", errorReport("HOW?", "10 A=STPT(-1)")},
    });
    // A failing word changes nothing.
    BasicRun div("10 A=PUSH(9)+PUSH(0)+DIV");
    // Cells are numbered from 1 at the bottom, so after the failed DIV, cell 1 still holds 9 and
    // cell 2 still holds 0.
    EXPECT_EQ(div.in->dataStack.count, 2);
    EXPECT_EQ(div.in->dataStack.cells[1], 9);
}

TEST(DataStack, ListLayout)
{
    // LIST prints a CRLF, a header, then one row per item with the top first. The position takes
    // four columns and the value eleven.
    BasicRun run("A=PUSH(10)+PUSH(-5)+PUSH(300)+LIST");
    EXPECT_EQ(printedBeforeTimeReport(run),
              "\r\n  SP      VALUE\r\n   3        300\r\n   2         -5\r\n   1         10\r\n");
    BasicRun empty("A=LIST");
    // An empty stack lists a single NULL row.
    EXPECT_EQ(printedBeforeTimeReport(empty), "\r\n  SP      VALUE\r\nNULL       NULL\r\n");
    BasicRun extreme("A=PUSH(-2147483648)+LIST");
    // The minimum value fills its eleven columns with no leading space.
    EXPECT_EQ(printedBeforeTimeReport(extreme), "\r\n  SP      VALUE\r\n   1-2147483648\r\n");
}

TEST(Blocks, PutExamples)
{
    // PUTO writes one digit per cell over eight cells, padding on the left with zeros. It then
    // replaces the start address on the stack with the next free one: 100+8 = 108.
    BasicRun o("A=PUSH(100)+PUTO(42)");
    EXPECT_EQ(std::vector<int32_t>(o.in->atArray.begin() + 100, o.in->atArray.begin() + 108),
              (std::vector<int32_t>{0, 0, 0, 0, 0, 0, 4, 2}));
    EXPECT_EQ(o.in->dataStack.cells[1], 108);
    // PUTQ writes two digits per cell over four cells (8192 becomes 0,0,81,92). PUTT writes three
    // per cell over three cells, and each cell carries the sign (-1234 becomes 0,-1,-234).
    BasicRun q("A=PUSH(100)+PUTQ(8192)");
    EXPECT_EQ(std::vector<int32_t>(q.in->atArray.begin() + 100, q.in->atArray.begin() + 104),
              (std::vector<int32_t>{0, 0, 81, 92}));
    EXPECT_EQ(q.in->dataStack.cells[1], 104);
    BasicRun t("A=PUSH(100)+PUTT(-1234)");
    EXPECT_EQ(std::vector<int32_t>(t.in->atArray.begin() + 100, t.in->atArray.begin() + 103),
              (std::vector<int32_t>{0, -1, -234}));
    // Only the last eight digits fit in PUTO, so the leading 1 of 123456789 is dropped.
    BasicRun nine("A=PUSH(0)+PUTO(123456789)");
    EXPECT_EQ(std::vector<int32_t>(nine.in->atArray.begin(), nine.in->atArray.begin() + 8),
              (std::vector<int32_t>{2, 3, 4, 5, 6, 7, 8, 9}));
    // The advanced address chains the second PUTT on from 3 to 6, and the stack keeps its single
    // item.
    BasicRun twice("A=PUSH(0)+PUTT(123456789)+PUTT(42)");
    EXPECT_EQ(std::vector<int32_t>(twice.in->atArray.begin(), twice.in->atArray.begin() + 6),
              (std::vector<int32_t>{123, 456, 789, 0, 0, 42}));
    EXPECT_EQ(twice.in->dataStack.cells[1], 6);
    EXPECT_EQ(twice.in->dataStack.count, 1);
    // 4088+8 = 4096, so the block ends at cell 4095, the last cell of the array.
    BasicRun last("A=PUSH(4088)+PUTO(1)");
    EXPECT_EQ(last.in->atArray[4095], 1);
    EXPECT_EQ(last.in->dataStack.cells[1], 4096);
    // A block that would pass cell 4095, a negative start, or an empty stack raises HOW?.
    expectReports({
        {"10 A=PUSH(4088)+PUTO(1)+PUTO(2)", errorReport("HOW?", "10 A=PUSH(4088)+PUTO(1)+PUTO(2)")},
        {"10 A=PUSH(4093)+PUTQ(1)", errorReport("HOW?", "10 A=PUSH(4093)+PUTQ(1)")},
        {"10 A=PUSH(4094)+PUTT(1)", errorReport("HOW?", "10 A=PUSH(4094)+PUTT(1)")},
        {"10 A=PUSH(-1)+PUTO(1)", errorReport("HOW?", "10 A=PUSH(-1)+PUTO(1)")},
        {"10 A=PUTT(1)", errorReport("HOW?", "10 A=PUTT(1)")},
    });
    // 4092+4 and 4093+3 both end exactly at 4096, so both calls succeed and nothing but the time
    // report is printed.
    BasicRun q4092("A=PUSH(4092)+PUTQ(1)+PUSH(4093)+PUTT(2)");
    EXPECT_EQ(q4092.output(), timeReport());
}

TEST(Blocks, SortFullFind)
{
    // The fill gives -5,2,-1,-4,3,0,-3,4,1,-2. SORT(10) from 0 sorts ascending to -5..4. SORT(-5)
    // from 2 then sorts cells 2..6 (-3..1) descending into 1,0,-1,-2,-3. Each SORT pops its start.
    BasicRun sort("FOR I=0 TO 9:@(I)=(I*7)%10-5:NEXT I:A=PUSH(0)+SORT(10)+PUSH(2)+SORT(-5)");
    EXPECT_EQ(std::vector<int32_t>(sort.in->atArray.begin(), sort.in->atArray.begin() + 10),
              (std::vector<int32_t>{-5, -4, 1, 0, -1, -2, -3, 2, 3, 4}));
    EXPECT_EQ(sort.in->dataStack.count, 0);  // both starts popped

    // FULL(-4) at 10 counts up from that cell's own 5 to give 5,6,7,8. FULL(3) at 7 sets 7..9 to
    // 0, overwriting the 1.
    BasicRun full("@(10)=5:@(7)=1:A=PUSH(10)+FULL(-4)+PUSH(7)+FULL(3)");
    EXPECT_EQ(std::vector<int32_t>(full.in->atArray.begin() + 7, full.in->atArray.begin() + 14),
              (std::vector<int32_t>{0, 0, 0, 5, 6, 7, 8}));
    EXPECT_EQ(full.in->dataStack.count, 2);  // FULL leaves the stack alone

    // FIND searches the range between the two addresses on the stack, both ends included, and
    // gives the first match. 9 is at 3 and 5, so it gives 3. 8 is found at the end address 10. 7
    // is absent and gives 0. FIND leaves both addresses on the stack.
    BasicRun find("@(3)=9:@(5)=9:@(10)=8:A=PUSH(10)+PUSH(3):PRINT FIND(9),FIND(8),FIND(7),STPT(0)");
    EXPECT_EQ(printedBeforeTimeReport(find), "       3      10       0       2\n");
    // Here the larger address is on top, and a match at the last cell, 4095, is still found.
    BasicRun top("@(4095)=1:A=PUSH(1)+PUSH(4095):PRINT FIND(1)");
    EXPECT_EQ(printedBeforeTimeReport(top), "    4095\n");

    // A count of 0 raises HOW?, and so does the minimum value. So does a block passing cell 4095,
    // a start that is negative or too large, or a missing start address. Each case applies equally
    // to SORT, FULL and SHUF.
    expectReports({
        {"10 A=PUSH(5)+PUSH(5)+FIND(1)", errorReport("HOW?", "10 A=PUSH(5)+PUSH(5)+FIND(1)")},
        {"10 A=PUSH(0)+PUSH(10)+FIND(1)", errorReport("HOW?", "10 A=PUSH(0)+PUSH(10)+FIND(1)")},
        {"10 A=PUSH(10)+FIND(1)", errorReport("HOW?", "10 A=PUSH(10)+FIND(1)")},
        {"10 A=PUSH(0)+SORT(0)", errorReport("HOW?", "10 A=PUSH(0)+SORT(0)")},
        {"10 A=PUSH(0)+SORT(-2147483648)", errorReport("HOW?", "10 A=PUSH(0)+SORT(-2147483648)")},
        {"10 A=PUSH(0)+FULL(0)", errorReport("HOW?", "10 A=PUSH(0)+FULL(0)")},
        {"10 A=PUSH(0)+FULL(-2147483648)", errorReport("HOW?", "10 A=PUSH(0)+FULL(-2147483648)")},
        {"10 A=PUSH(1)+FULL(4095)", errorReport("HOW?", "10 A=PUSH(1)+FULL(4095)")},
        {"10 A=PUSH(-1)+SORT(2)", errorReport("HOW?", "10 A=PUSH(-1)+SORT(2)")},
        {"10 A=SORT(2)", errorReport("HOW?", "10 A=SORT(2)")},
        {"10 A=PUSH(2147483647)+FULL(2)", errorReport("HOW?", "10 A=PUSH(2147483647)+FULL(2)")},
        {"10 A=PUSH(2147483647)+SHUF(1)", errorReport("HOW?", "10 A=PUSH(2147483647)+SHUF(1)")},
        {"10 A=PUSH(0)+SHUF(0)", errorReport("HOW?", "10 A=PUSH(0)+SHUF(0)")},
        {"10 A=PUSH(0)+SHUF(-3)", errorReport("HOW?", "10 A=PUSH(0)+SHUF(-3)")},
        {"10 A=PUSH(1)+SHUF(4095)", errorReport("HOW?", "10 A=PUSH(1)+SHUF(4095)")},
    });
    // Each block reaches exactly cell 4094. FULL(-4095) from 0 counts up from @(0)=0, so cell 4094
    // ends up holding 4094.
    BasicRun edge("A=PUSH(1)+SHUF(4094)+PUSH(1)+SORT(4094)+PUSH(0)+FULL(-4095)");
    EXPECT_EQ(edge.output(), timeReport());
    EXPECT_EQ(edge.in->atArray[4094], 4094);
}

TEST(Blocks, ShuffleIsForwardFisherYatesOnTheSharedSource)
{
    // FULL(-8) from @(10)=10 fills 10..17 with 10..17, and SHUF(8) then shuffles those cells and
    // pops the start.
    BasicRun run("@(10)=10:A=PUSH(10)+FULL(-8)+SHUF(8)");
    // Repeat the draws with an engine seeded like the fake's.
    FakeRandom same;
    std::vector<int32_t> expect{10, 11, 12, 13, 14, 15, 16, 17};
    // Forward Fisher-Yates: each position i from 1 to 7 swaps with one drawn below i+1. Position 0
    // makes no draw.
    for (int i = 1; i < 8; ++i) std::swap(expect[i], expect[same.below(static_cast<uint32_t>(i + 1))]);
    EXPECT_EQ(std::vector<int32_t>(run.in->atArray.begin() + 10, run.in->atArray.begin() + 18), expect);
    // So the seven recorded bounds run from 2 to 8.
    EXPECT_EQ(run.fake.random.bounds, (std::vector<uint32_t>{2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(run.in->dataStack.count, 0);

    // A one-cell shuffle makes no draw and leaves the value alone, but it still pops its start.
    BasicRun one("@(5)=3:A=PUSH(5)+SHUF(1)");
    EXPECT_EQ(one.in->atArray[5], 3);
    EXPECT_EQ(one.in->dataStack.count, 0);
    EXPECT_TRUE(one.fake.random.bounds.empty());
}

TEST(ConsoleWords, LocAndColUnpackTheirArgumentWithTruncatingDivision)
{
    struct Unpack {
        int32_t n;
        const char* loc;
        const char* col;
    };
    // LOC splits n into n/100 and n%100, and COL splits it into n%16 and n/16, both truncating
    // toward zero. For -1234 that gives locate -12 -34, and color -2 -77, since -1234 = -77*16 -
    // 2.
    const Unpack cases[] = {
        {1005, "locate 10 5", "color 13 62"}, {7, "locate 0 7", "color 7 0"},
        {-5, "locate 0 -5", "color -5 0"},    {31, "locate 0 31", "color 15 1"},
        {256, "locate 2 56", "color 0 16"},   {-1234, "locate -12 -34", "color -2 -77"},
    };
    for (const Unpack& c : cases) {
        std::string n = std::to_string(c.n);
        BasicRun run("A=LOC(" + n + ")+COL(" + n + ")");
        // Each console word is bracketed by its own "direct on" and "direct off" calls.
        EXPECT_EQ(run.fake.console.calls, (std::vector<std::string>{"direct on", c.loc, "direct off", c.col})) << n;
    }
    BasicRun run("A=CLS+CURH(0)+CURH(10)");
    EXPECT_EQ(run.fake.console.calls,
              (std::vector<std::string>{"direct on", "clear", "direct off", "direct on", "cursor 0", "direct off",
                                        "direct on", "cursor 10", "direct off"}));
}

TEST(ConsoleWords, PutcTabAndBeepPrint)
{
    // PUTC(0) prints nothing, and 254 goes out as a raw byte. TAB prints n spaces with no upper
    // cap, and prints nothing for a zero or negative n.
    expectPrinted({
        {"A=PUTC(65)+PUTC(0)+PUTC(10)", "A\n"},
        {"A=PUTC(254)", "\xfe"},
        {"A=TAB(3)+TAB(0)+TAB(-3)+TAB(-2147483648)+PUTC(42)", "   *"},
        {"A=TAB(300)", std::string(300, ' ')},
        {"A=BEEP", "\a"},
    });
}

TEST(ConsoleWords, PutcAndCurhRaiseHowOutsideTheirRangeBeforeDoingAnything)
{
    // Out-of-range arguments raise HOW? before even "direct on" is sent. PUTC accepts 0..254 and
    // CURH accepts 0..10.
    for (std::string call : {"PUTC(255)", "PUTC(256)", "PUTC(-1)", "PUTC(-2147483648)", "CURH(11)", "CURH(-1)",
                             "CURH(2147483647)"}) {
        BasicRun run("10 A=" + call);
        EXPECT_EQ(run.output(), errorReport("HOW?", "10 A=" + call));
        EXPECT_TRUE(run.fake.console.calls.empty()) << call;
    }
}

TEST(ConsoleWords, WaitSleepsOrPollsForAKey)
{
    // A positive WAIT advances TIME by exactly its argument. C is held at index 3 and A at index
    // 1.
    BasicRun wait("A=TIME:B=WAIT(50):C=TIME");
    EXPECT_EQ(wait.in->variables[3] - wait.in->variables[1], 50);

    struct Poll {
        const char* program;
        void (*setup)(FakePlatform&);
        std::vector<int32_t> sleeps;
    };
    // A zero or negative WAIT sleeps 100 before each look at the keyboard until a key is seen. A
    // held key, or input at its end, still costs one sleep. Scan code 254 counts as a key, but 255
    // does not.
    const Poll polls[] = {
        {"A=WAIT(0)", [](FakePlatform& f) { f.keyboard.pressAfterExamines = 3, f.keyboard.pressScanCode = 57; },
         {100, 100, 100}},
        {"A=WAIT(-5)", [](FakePlatform& f) { f.keyboard.down = {1}; }, {100}},     // a key already held
        {"A=WAIT(0)", [](FakePlatform& f) { f.keyboard.noMoreKeys = true; }, {100}},  // input at its end
        {"A=WAIT(-2147483648)",
         [](FakePlatform& f) { f.keyboard.pressAfterExamines = 2, f.keyboard.pressScanCode = 254; }, {100, 100}},
        {"A=WAIT(0)",  // scan code 255 is no key for the wait
         [](FakePlatform& f) { f.keyboard.down = {255}, f.keyboard.pressAfterExamines = 2, f.keyboard.pressScanCode = 30; },
         {100, 100}},
        {"A=WAIT(1)", [](FakePlatform&) {}, {1}},
    };
    for (const Poll& p : polls) {
        BasicRun run(p.program, {}, p.setup);
        EXPECT_EQ(run.fake.clock.sleeps, p.sleeps) << p.program;
    }
}

TEST(ConsoleWords, VkeyReadsAFreshSnapshot)
{
    auto shiftAndA = [](FakePlatform& f) { f.keyboard.down = {30, 54}; };  // A and the right Shift
    // Only A (scan 30) is down among the mapped keys. VKEY(16) maps to the left Shift's 42, so the
    // right Shift (54) reads as 0. The remaining codes have no key and give 0.
    BasicRun run("PRINT VKEY(65),VKEY(66),VKEY(16),VKEY(0),VKEY(256),VKEY(-1),VKEY(192),VKEY(91),VKEY(160),"
                 "VKEY(-2147483648)",
                 {}, shiftAndA);
    EXPECT_EQ(printedBeforeTimeReport(run), "       1       0       0       0       0       0       0       0"
                                            "       0       0\n");
    // Three reads come from 65, 66 and 16, the only codes here with a key.
    EXPECT_EQ(run.fake.keyboard.examineCount, 3);  // codes without a key never read the keyboard

    // A failing keyboard makes VKEY give 0 even with the key held, rather than raising an error.
    auto failing = [](FakePlatform& f) { f.keyboard.down = {30}, f.keyboard.failing = true; };
    BasicRun failed("PRINT VKEY(65)", {}, failing);
    EXPECT_EQ(printedBeforeTimeReport(failed), "       0\n");
}

// One key of each part of the map, held alone: letters, digits, Shift (the
// left one), arrows, function keys, the keypad, the punctuation keys.
TEST(ConsoleWords, VkeyFindsEachKindOfKeyByItsScanCode)
{
    struct Key {
        int32_t vk;
        int32_t scan;
    };
    // Each pair is a virtual code and the scan code that must read as held.
    const Key keys[] = {{65, 30}, {90, 44}, {48, 11}, {57, 10}, {16, 42}, {37, 203}, {112, 59},
                        {123, 88}, {96, 82}, {105, 73}, {111, 181}, {221, 27}, {19, 197}};
    for (const Key& k : keys) {
        BasicRun run("PRINT VKEY(" + std::to_string(k.vk) + ")", {},
                     [&k](FakePlatform& f) { f.keyboard.down = {k.scan}; });
        EXPECT_EQ(printedBeforeTimeReport(run), "       1\n") << k.vk;
    }
}

TEST(MediaWords, StartAndStopBySign)
{
    // A positive WAV plays on a channel each time it is called, even twice for the same slot.
    // Negative WAV stops all, BGM loops or stops main, and PLAY plays or stops. WAV and BGM reach
    // slot 19, and PLAY reaches 9.
    BasicRun run("A=WAV(1)+WAV(1)+WAV(-1)+BGM(2)+BGM(-2)+WAV(19)+BGM(-19)+PLAY(3)+PLAY(-3)+PLAY(9)");
    EXPECT_EQ(run.fake.sound.calls,
              (std::vector<std::string>{"channel 1 100", "channel 1 100", "stopAll 1", "loop 2 30",
                                        "stopMain 2", "channel 19 100", "stopMain 19"}));
    EXPECT_EQ(run.fake.media.calls, (std::vector<std::string>{"play 3", "stop 3", "play 9"}));
    EXPECT_EQ(run.output(), timeReport());
}

TEST(MediaWords, SlotsOutsideTheirRangeRaiseHow)
{
    // Zero, slots beyond 19 (or 9 for PLAY), and both extremes raise HOW? before any sound or
    // media call is made.
    for (const char* word : {"WAV(0)", "BGM(0)", "PLAY(0)", "WAV(20)", "WAV(-20)", "BGM(20)", "PLAY(10)",
                             "PLAY(-10)", "WAV(-2147483648)", "BGM(-2147483648)", "PLAY(-2147483648)",
                             "WAV(2147483647)"}) {
        BasicRun run(std::string("10 A=") + word);
        EXPECT_EQ(run.output(), errorReport("HOW?", std::string("10 A=") + word)) << word;
        EXPECT_TRUE(run.fake.sound.calls.empty() && run.fake.media.calls.empty()) << word;
    }
}

} // namespace
} // namespace atb::test
