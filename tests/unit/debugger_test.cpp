// Stepping through a run: where a run stops for breakpoints, steps and a
// pause, what the view shows there, and that time stopped is not run time.
#include "basic_run.h"
#include "watch/debugger.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace atb::test {
namespace {

// Stops are written down as "LINE:POS", and answered by a script of commands
// (Continue once the script is used up).
class ScriptedFront : public Debugger::Front {
public:
    std::vector<Debugger::Command> script;
    std::vector<std::string> stops;
    std::vector<DebugView> views;
    std::function<void(Interpreter&)> whileStopped;

    Debugger::Command stopped(Interpreter& in, const DebugView& v) override
    {
        stops.push_back(std::to_string(v.line.number) + ":" + std::to_string(v.position));
        views.push_back(v);
        if (whileStopped) whileStopped(in);
        if (script.empty()) return Debugger::Command::Continue;
        Debugger::Command next = script.front();
        script.erase(script.begin());
        return next;
    }
};

struct DebuggedRun {
    FakePlatform fake;
    std::unique_ptr<Interpreter> in = std::make_unique<Interpreter>(fake.platform);
    ScriptedFront front;
    Debugger debugger{front};

    void run(std::string_view source)
    {
        int32_t lines = 0;
        storeProgram(source, in->store, lines);
        in->watcher = &debugger;
        runLoaded(*in);
    }
};

using Command = Debugger::Command;
constexpr auto Step = Command::Step;

const char Program[] =
    "10 FOR I=1 TO 2:A=A+I\n"
    "20 GOSUB 100\n"
    "30 NEXT I\n"
    "40 END\n"
    "100 B=B+10\n"
    "110 RETURN\n";

TEST(Debugger, ABreakpointStopsEachTimeTheRunComesToItsLine)
{
    DebuggedRun r;
    r.debugger.setBreakpoints({100, 30, 999});  // 999: no such line, stops nothing
    r.run(Program);
    EXPECT_EQ(r.front.stops, (std::vector<std::string>{"100:1", "30:1", "100:1", "30:1"}));
    EXPECT_EQ(r.fake.console.output, timeReport());
}

TEST(Debugger, StepGoesOneStatementAtATimeThroughGosubAndRoundTheLoop)
{
    DebuggedRun r;
    r.debugger.pause();
    r.front.script = std::vector<Command>(9, Step);
    r.run(Program);
    EXPECT_EQ(r.front.stops, (std::vector<std::string>{"10:1", "10:11", "20:1", "100:1", "110:1", "30:1", "10:11",
                                                       "20:1", "100:1", "110:1"}));
}

TEST(Debugger, ContinueRunsToTheNextBreakpoint)
{
    DebuggedRun r;
    r.debugger.setBreakpoints({20});
    r.front.script = {Step, Command::Continue};
    r.run(Program);
    // At 20, a step to 100, then on to 20 again.
    EXPECT_EQ(r.front.stops, (std::vector<std::string>{"20:1", "100:1", "20:1"}));
}

TEST(Debugger, TheViewShowsVariablesStackFramesCellsAndHistory)
{
    DebuggedRun r;
    r.debugger.setBreakpoints({110});
    r.debugger.showCells(3, 2);
    r.run("10 A=PUSH(5)+PUSH(6)+POKE(7):@(4)=9\n20 FOR K=1 TO 3:GOSUB 100\n100 B=2\n110 RETURN\n");
    ASSERT_GE(r.front.views.size(), 1u);
    const DebugView& v = r.front.views[0];
    EXPECT_EQ(v.line.number, 110);
    EXPECT_EQ(v.variables[0], 7);            // A
    EXPECT_EQ(v.variables[1], 2);            // B, just set
    EXPECT_TRUE(v.changed[1]);
    EXPECT_FALSE(v.changed[0]);
    EXPECT_EQ(v.stack, (std::vector<int32_t>{7, 6, 5}));
    ASSERT_EQ(v.calls.size(), 1u);
    EXPECT_EQ(v.calls[0].number, 20);
    ASSERT_EQ(v.loops.size(), 1u);
    EXPECT_EQ(v.loops[0].variable, 'K');
    EXPECT_EQ(v.loops[0].line.number, 20);
    EXPECT_EQ(v.cellsFrom, 3);
    EXPECT_EQ(v.cells, (std::vector<int32_t>{0, 9}));
    ASSERT_EQ(v.history.size(), 4u);
    EXPECT_EQ(v.history[0].number, 110);
    EXPECT_EQ(v.history[3].number, 10);
}

TEST(Debugger, TimeStoppedCountsNeitherInTimeNorInTheTimeReport)
{
    DebuggedRun r;
    r.debugger.setBreakpoints({20});
    r.front.whileStopped = [&](Interpreter&) { r.fake.clock.now += 5000; };
    r.fake.clock.now = 100;
    r.run("10 A=WAIT(40)\n20 PRINT TIME\n");
    EXPECT_EQ(r.fake.console.output, "      40\n" + timeReport(40));
}

TEST(Debugger, ALineWithoutANumberIsKnownByItsPlace)
{
    DebuggedRun r;
    r.debugger.pause();
    r.run("PRINT 1\n");
    ASSERT_EQ(r.front.views.size(), 1u);
    EXPECT_EQ(r.front.views[0].line.number, 0);
    EXPECT_EQ(r.front.views[0].line.index, 1);
}

// As the page does it: the run goes unwatched until a pause, and each turn
// (here every jump) gives the run the debugger's watcher or none.
class PausingHost : public RunHost {
public:
    Debugger& debugger;
    int turns = 0, pauseAt;
    PausingHost(Debugger& d, int at) : debugger(d), pauseAt(at) {}
    uint64_t turn(Interpreter& in) override
    {
        if (++turns == pauseAt) debugger.pause();
        in.watcher = debugger.watcherFor(in);
        return 1;
    }
};

TEST(Debugger, APauseInAnUnwatchedRunCountsChangesAndLinesFromWhereItBegan)
{
    DebuggedRun r;
    PausingHost host(r.debugger, 4);
    r.in->host = &host;
    r.front.script = {Step};
    int32_t lines = 0;
    storeProgram("10 A=5:B=6\n20 C=C+1:IF C<9 GOTO 20\n30 D=1\n", r.in->store, lines);
    runLoaded(*r.in);
    ASSERT_EQ(r.front.stops, (std::vector<std::string>{"20:1", "20:7"}));
    // Nothing has run since the pause: A, B and C were set before it.
    EXPECT_EQ(r.front.views[0].changed, (std::array<bool, 26>{}));
    EXPECT_EQ(r.front.views[0].variables[2], 3);
    ASSERT_EQ(r.front.views[0].history.size(), 1u);
    EXPECT_EQ(r.front.views[0].history[0].number, 20);
    std::array<bool, 26> onlyC{};
    onlyC[2] = true;
    EXPECT_EQ(r.front.views[1].changed, onlyC);
    EXPECT_EQ(r.in->watcher, nullptr);  // unwatched again once nothing is due
    EXPECT_EQ(r.in->variables[4], 1);
}

} // namespace
} // namespace atb::test
