// A whole session on the fake platform: choosing the file, loading the
// slots, and the message for a missing file.
#include "basic_run.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace atb::test {
namespace {

std::string systemSound(int32_t slot) { return "/system/" + std::to_string(slot); }

struct Session {
    FakePlatform fake;
    SessionSetup setup;
    std::vector<std::string> notices;

    explicit Session(std::vector<std::string> args)
    {
        setup.args = std::move(args);
        setup.workingDirectory = "/work/";
        setup.systemSoundPath = &systemSound;
        runSession(fake.platform, setup);
    }
};

std::string writeProgram(const std::string& name, const std::string& text)
{
    std::string path = testing::TempDir() + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

TEST(Session, LoadsEverySlotBeforeTheProgramRuns)
{
    Session s({"atbasic", writeProgram("slots.bas", "PRINT 1")});
    ASSERT_EQ(s.fake.media.calls.size(), 9u);
    EXPECT_EQ(s.fake.media.calls.front(), "load 1 /work/mov1");
    EXPECT_EQ(s.fake.media.calls.back(), "load 9 /work/mov9");
    ASSERT_EQ(s.fake.sound.calls.size(), 19u);
    EXPECT_EQ(s.fake.sound.calls[0], "load 1 /work/wav1.wav");
    EXPECT_EQ(s.fake.sound.calls[14], "load 15 /work/wav15.wav");
    EXPECT_EQ(s.fake.sound.calls[15], "load 16 /system/16");
    EXPECT_EQ(s.fake.sound.calls[18], "load 19 /system/19");
    EXPECT_EQ(s.fake.console.output, "       1\n" + timeReport());
    EXPECT_EQ(s.fake.dialogs.chooseCount, 0);
}

TEST(Session, QuotesInTheNameAreRemovedAndFurtherArgumentsIgnored)
{
    std::string path = writeProgram("quoted.bas", "PRINT 2");
    Session s({"atbasic", "\"" + path + "\"", "ignored"});
    EXPECT_EQ(s.fake.console.output, "       2\n" + timeReport());
}

TEST(Session, MissingFileOrCancelledDialogShowsTheMessage)
{
    const std::string message = "Information|該当するファイルがありません。";
    const std::string path = testing::TempDir() + "no-such-program.bas";
    Session missing({"atbasic", path});
    EXPECT_EQ(missing.fake.dialogs.messages, std::vector<std::string>{message + "|" + path});
    EXPECT_EQ(missing.fake.console.output, "");
    EXPECT_EQ(missing.fake.console.inputCount, 0);  // no wait for Return

    Session cancelled({"atbasic"});
    EXPECT_EQ(cancelled.fake.dialogs.chooseCount, 1);
    EXPECT_EQ(cancelled.fake.dialogs.messages, std::vector<std::string>{message});
}

TEST(Session, AProgramChosenInTheDialogRuns)
{
    FakePlatform fake;
    fake.dialogs.chosenFile = writeProgram("chosen.bas", "PRINT 3");
    SessionSetup setup;
    setup.args = {"atbasic"};
    runSession(fake.platform, setup);
    EXPECT_EQ(fake.console.output, "       3\n" + timeReport());
}

TEST(Session, TooManyLinesAreRefusedWithANotice)
{
    std::string text;
    for (int i = 0; i < 2001; ++i) text += "PRINT 1\n";
    FakePlatform fake;
    SessionSetup setup;
    setup.args = {"atbasic", writeProgram("long.bas", text)};
    std::vector<std::string> seen;
    setup.notice = [&seen](const std::string& line) { seen.push_back(line); };
    runSession(fake.platform, setup);
    EXPECT_EQ(fake.console.output, "");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NE(seen[0].find("long.bas has 2001 lines"), std::string::npos);
    EXPECT_NE(seen[0].find("2000"), std::string::npos);
}

// A host given a turn at every jump, which counts them.
class EveryJumpHost : public RunHost {
public:
    int turns = 0;
    uint64_t turn(Interpreter&) override
    {
        ++turns;
        return 1;
    }
};

// Every jump leaves the run loop for the host's turn; the run goes on from
// the cursor afterwards exactly as it would have without the turn: within a
// line, past a separator, at a line's start or end, after STOP.
TEST(Session, TurnsAtEveryJumpChangeNothingTheProgramDoes)
{
    const char* programs[] = {
        "10 FOR I=1 TO 3;PRINT I,;NEXT I;PRINT \"END\"\n",
        "5 GOSUB 20;IF N<5 GOTO 5\n6 PRINT N;END\n20 N=N+1;RETURN\n",
        "10 FOR I=1 TO 2\n20 FOR J=1 TO 2;PRINT I*10+J,;NEXT J\n30 NEXT I\n",
        "10 STOP;GOTO 30\n20 PRINT 2\n30 PRINT 3;STOP;GOSUB 50\n50 PRINT 5;RETURN\n",
        "10 A=A+1;IF A<3 GOTO 10;PRINT 0\n20 PRINT A\n30 GOTO 50\n40 PRINT 4\n50 ;PRINT 5\n",
        "10 GOTO 30\n20 PRINT 2;END\n30 GOSUB 20\n",
    };
    for (const char* program : programs) {
        std::string path = writeProgram("turns.bas", program);
        auto outputOf = [&](RunHost* host) {
            FakePlatform fake;
            SessionSetup setup;
            setup.args = {"atbasic", path};
            setup.host = host;
            runSession(fake.platform, setup);
            return fake.console.output;
        };
        EveryJumpHost host;
        EXPECT_EQ(outputOf(&host), outputOf(nullptr)) << program;
        EXPECT_GT(host.turns, 1) << program;  // the run's first turn, and one at each jump
    }
}

} // namespace
} // namespace atb::test
