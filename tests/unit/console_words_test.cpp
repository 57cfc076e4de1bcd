// The console, keyboard and timing words' argument rules, on the fakes.
#include "interp/interpreter.h"
#include "platform/fake/fake_platform.h"
#include "words/console_words.h"

#include <gtest/gtest.h>

namespace atb {
namespace {

// Each test gets its own fake platform and an interpreter bound to it, so recorded calls, sleeps
// and examine counts start empty.
struct Words : ::testing::Test {
    FakePlatform fake;
    Interpreter in{fake.platform};
    // Calls the word directly and returns the kind of BasicError it throws, or ErrorKind{} if it
    // returns normally.
    ErrorKind raised(int32_t (*word)(WordState&, int32_t), int32_t n)
    {
        try {
            word(in, n);
        } catch (const BasicError& e) {
            return e.kind;
        }
        return ErrorKind{};
    }
};

TEST_F(Words, LocAndColUnpackTheirArgumentWithTruncatingDivision)
{
    // LOC splits by 100, quotient then remainder: 1005 gives 10 and 5, -1234 gives -12 and -34.
    // COL splits by 16, remainder then quotient: 1005 gives 13 and 62, -1234 gives -2 and -77.
    struct Case {
        int32_t n;
        const char* loc;
        const char* col;
    } cases[] = {
        {1005, "locate 10 5", "color 13 62"}, {7, "locate 0 7", "color 7 0"},
        {-5, "locate 0 -5", "color -5 0"},    {31, "locate 0 31", "color 15 1"},
        {256, "locate 2 56", "color 0 16"},   {-1234, "locate -12 -34", "color -2 -77"},
    };
    for (const Case& c : cases) {
        // Cleared for each case so the comparison sees only this case's four calls.
        fake.console.calls.clear();
        EXPECT_EQ(wordLoc(in, c.n), 0);
        EXPECT_EQ(wordCol(in, c.n), 0);
        // Each word wraps its one console call in "direct on" and "direct off".
        std::vector<std::string> expected{"direct on", c.loc, "direct off", c.col};
        EXPECT_EQ(fake.console.calls, expected) << c.n;
    }
}

TEST_F(Words, PutcAndCurhRaiseHowOutsideTheirRangeBeforeDoingAnything)
{
    for (int32_t n : {255, 256, -1, INT32_MIN}) EXPECT_EQ(raised(wordPutc, n), ErrorKind::How) << n;
    for (int32_t n : {11, -1, INT32_MAX}) EXPECT_EQ(raised(wordCurh, n), ErrorKind::How) << n;
    // The failing calls left no output and no calls, so both range checks run before the console
    // is touched.
    EXPECT_EQ(fake.console.output, "");
    EXPECT_TRUE(fake.console.calls.empty());
    wordPutc(in, 0);
    wordPutc(in, 254);
    wordPutc(in, 65);
    // PUTC(0) adds nothing to the output. The literal is split so that "A" is not read as part of
    // the hex escape.
    EXPECT_EQ(fake.console.output, "\xfe" "A");
    wordCurh(in, 0);
    wordCurh(in, 10);
    std::vector<std::string> expected{"direct on", "cursor 0", "direct off", "direct on", "cursor 10", "direct off"};
    EXPECT_EQ(fake.console.calls, expected);
}

TEST_F(Words, TabAndBeepWriteBlanksAndTheBell)
{
    wordTab(in, 0);
    wordTab(in, -3);
    wordTab(in, INT32_MIN);
    // A TAB of zero or less writes nothing, even at INT32_MIN.
    EXPECT_EQ(fake.console.output, "");
    wordTab(in, 3);
    wordBeep(in);
    wordTab(in, 300);
    EXPECT_EQ(fake.console.output, "   \a" + std::string(300, ' '));
}

TEST_F(Words, VkeyReadsOnlyMappedCodesAndShiftIsTheLeftOne)
{
    // Codes with no mapping return 0 without examining the keyboard, which keeps examineCount at
    // 0.
    for (int32_t n : {0, -1, 256, 192, 91, 160, INT32_MIN}) EXPECT_EQ(wordVkey(in, n), 0) << n;
    EXPECT_EQ(fake.keyboard.examineCount, 0);
    fake.keyboard.down = {54};  // right Shift
    EXPECT_EQ(wordVkey(in, 16), 0);
    fake.keyboard.down = {42};
    EXPECT_EQ(wordVkey(in, 16), 1);
    fake.keyboard.down = {203};
    EXPECT_EQ(wordVkey(in, 37), 1);
    // A failing keyboard reads as 0 but still counts an examine, four in all with the calls above.
    fake.keyboard.failing = true;
    EXPECT_EQ(wordVkey(in, 37), 0);
    EXPECT_EQ(fake.keyboard.examineCount, 4);
}

TEST_F(Words, WaitSleepsOrPollsEvery100MsUntilAKeyIsDown)
{
    // A positive argument is one sleep of that length.
    wordWait(in, 50);
    EXPECT_EQ(fake.clock.sleeps, std::vector<int32_t>{50});
    fake.clock.sleeps.clear();
    fake.keyboard.pressAfterExamines = 3;
    fake.keyboard.pressScanCode = 57;
    wordWait(in, -7);
    // With the key pressed after three examines, a negative argument polls three times at 100 ms
    // each.
    EXPECT_EQ(fake.clock.sleeps, (std::vector<int32_t>{100, 100, 100}));
    // A key already down still costs one poll; a key that never comes ends the wait at input's end.
    fake.clock.sleeps.clear();
    wordWait(in, 0);
    EXPECT_EQ(fake.clock.sleeps, std::vector<int32_t>{100});
    fake.keyboard.down.clear();
    fake.keyboard.pressAfterExamines = -1;
    // The key from the last wait is cleared, so only the end of input can stop this one.
    fake.keyboard.noMoreKeys = true;
    fake.clock.sleeps.clear();
    wordWait(in, 0);
    EXPECT_EQ(fake.clock.sleeps, std::vector<int32_t>{100});
}

} // namespace
} // namespace atb
