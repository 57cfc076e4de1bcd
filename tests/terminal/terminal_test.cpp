// The real executable on a pseudo-terminal: what a user sees and what the
// terminal is left with.
#include "pty_screen.h"

#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <sys/stat.h>
#include <termios.h>
#include <thread>

using namespace atbtest;
using namespace std::chrono_literals;

namespace {

// Writes the program into dir as p.bas and starts the executable there; args given in o replace
// the default p.bas, while o.directory is always overwritten with dir's path.
std::unique_ptr<PtyScreen> start(const TempDir& dir, const std::string& program, PtyScreen::Options o = {})
{
    dir.write("p.bas", program);
    o.directory = dir.path();
    if (o.args.empty()) o.args = {"p.bas"};
    return std::make_unique<PtyScreen>(o);
}

// Ends a run that shows its time report.
void finish(PtyScreen& s)
{
    // The test sends Return at this prompt and then expects the process gone; the screen dump in
    // each failure message shows where the run stalled.
    ASSERT_TRUE(s.waitForText("Press Return To exit.")) << s.screenText();
    s.send("\r");
    ASSERT_TRUE(s.waitExit()) << s.screenText();
}

std::string readFile(const std::string& path)
{
    // Reads the whole file as bytes; a file that cannot be opened yields an empty string, which
    // then fails the comparison it is used in.
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

} // namespace

TEST(TerminalScreen, ColThenClsPaintsEveryCellAndHomesTheCursor)
{
    TempDir dir;
    auto s = start(dir, "10 PRINT \"OLD TEXT\"\n20 A=COL(31)+CLS\n30 A=WAIT(0)\n");
    // COL(31) is 16*1+15: background attribute 1, which the palette calls blue (4), and foreground
    // 15; both corners are checked so a half-painted screen does not pass.
    ASSERT_TRUE(s->waitFor([&] { return s->cell(24, 79).bg == 4 && s->cell(0, 0).bg == 4; })) << s->screenText();
    for (int r = 0; r < PtyScreen::Rows; ++r)
        for (int c = 0; c < PtyScreen::Cols; ++c) ASSERT_EQ(s->cell(r, c).bg, 4) << r << "," << c;
    // CLS wiped the earlier OLD TEXT, and the pen keeps foreground 15 afterwards.
    EXPECT_EQ(s->row(0), "");
    EXPECT_EQ(s->cursorRow(), 0);
    EXPECT_EQ(s->cursorCol(), 0);
    EXPECT_EQ(s->penForeground(), 15);
    // WAIT(0) holds the program until a key arrives; any byte ends it, so the run goes on to its
    // report.
    s->send(" ");
    finish(*s);
    EXPECT_EQ(s->penBackground(), -1);  // colours given back at the end
}

TEST(TerminalScreen, ColMapsAttributeBitsToTheTerminalPalette)
{
    // Attribute bit 0 is blue and bit 2 red; the palette has them the other way round.
    TempDir dir;
    auto s = start(dir,
                   "10 A=COL(1);PRINT \"B\",\n20 A=COL(4);PRINT \"R\",\n30 A=COL(6);PRINT \"Y\",\n"
                   "40 A=COL(9);PRINT \"b\",\n50 A=COL(12*16+7);PRINT \"x\",\n"
                   "60 A=COL(256)+COL(1000)+COL(-1);PRINT \"s\",\n70 A=WAIT(0)\n");
    // PRINT with a trailing comma adds nothing after the text, so the six letters sit in columns 0
    // to 5 of row 0.
    ASSERT_TRUE(s->waitForText("BRYbxs")) << s->screenText();
    struct Case {
        int col, fg, bg;
    } cases[] = {{0, 4, 0}, {1, 1, 0}, {2, 3, 0}, {3, 12, 0}, {4, 7, 9}, {5, 7, 9}};
    // COL(1) gives palette 4 and COL(4) gives palette 1; COL(6), bits 1 and 2, gives yellow 3;
    // COL(9) is bright blue 12; 12*16+7 is background 12, bright red, palette 9, with foreground
    // 7; COL(256), COL(1000) and COL(-1) change nothing, so s keeps the colours of x.
    for (const Case& c : cases) {
        EXPECT_EQ(s->cell(0, c.col).fg, c.fg) << c.col;
        EXPECT_EQ(s->cell(0, c.col).bg, c.bg) << c.col;
    }
    s->send(" ");
    finish(*s);
}

TEST(TerminalScreen, LocPlacesOutputAndIgnoresPositionsOffTheScreen)
{
    TempDir dir;
    // LOC takes column*100+row: 1005 is row 5, column 10; 9999, -5, 8000 (column 80) and 2425 (row
    // 25) fall outside 25x80 and are ignored, so Y follows X; 7924 is the bottom-right cell.
    auto s = start(dir,
                   "10 A=CLS+LOC(1005);PRINT \"X\",\n20 A=LOC(9999)+LOC(-5)+LOC(8000)+LOC(2425);PRINT \"Y\",\n"
                   "30 A=LOC(7924);PRINT \"C\",\n40 A=LOC(0);PRINT \"Z\",\n50 A=WAIT(0)\n");
    ASSERT_TRUE(s->waitForText("Z")) << s->screenText();
    // X is still on row 5, so writing C into the last cell did not scroll the screen.
    EXPECT_EQ(s->row(5), "          XY");
    EXPECT_EQ(s->cell(24, 79).text, "C");
    EXPECT_EQ(s->row(0), "Z");
    EXPECT_EQ(s->cursorCol(), 1);
    s->send(" ");
    finish(*s);
}

TEST(TerminalScreen, PutcTabBeepAndTheControlsTheConsoleActsOn)
{
    TempDir dir;
    auto s = start(dir,
                   "10 A=CLS+PUTC(65)+TAB(3)+PUTC(66)+BEEP+TAB(0)+TAB(-3)+PUTC(0)\n"
                   "20 A=PUTC(10)+PUTC(67)+PUTC(13)+PUTC(68)+PUTC(9)+PUTC(69)+PUTC(8)+PUTC(70)\n"
                   "30 A=PUTC(10)+PUTC(27)+PUTC(91)+PUTC(50)+PUTC(74)+PUTC(7)\n40 A=WAIT(0)\n");
    // The last visible text, so once it shows all three lines have been written.
    ASSERT_TRUE(s->waitForText("[2J")) << s->screenText();
    EXPECT_EQ(s->row(0), "A   B");
    EXPECT_EQ(s->row(1), "D       F");
    EXPECT_EQ(s->row(2), "\xEF\xBF\xBD[2J");  // an Esc from the program is shown, not obeyed
    EXPECT_EQ(s->bells(), 2);
    s->send(" ");
    finish(*s);
}

TEST(TerminalScreen, CurhHidesAndShapesTheCursorAndTheEndShowsItAgain)
{
    TempDir dir;
    // Each loop waits for a digit key (VKEY 49 to 51 are 1 to 3) before the next CURH, so the test
    // can see each state in turn.
    auto s = start(dir, "10 A=CURH(0)\n20 IF VKEY(49)=0 GOTO 20\n30 A=CURH(10)\n40 IF VKEY(50)=0 GOTO 40\n"
                        "50 A=CURH(1)\n60 IF VKEY(51)=0 GOTO 60\n");
    ASSERT_TRUE(s->waitFor([&] { return !s->cursorVisible(); }));
    s->send("1");
    // CURH(10) shows the cursor again and the screen reports shape 1; after CURH(1) it reports
    // shape 2.
    ASSERT_TRUE(s->waitFor([&] { return s->cursorVisible() && s->cursorShape() == 1; }));
    s->send("2");
    ASSERT_TRUE(s->waitFor([&] { return s->cursorShape() == 2; }));
    s->send("3");
    finish(*s);
    EXPECT_TRUE(s->cursorVisible());
    EXPECT_EQ(s->cursorShape(), 1);  // the terminal's usual shape again
}

TEST(TerminalScreen, OutputShowsWhileTheProgramIsStillBusy)
{
    // No line end, no wait: only the periodic flush can show the text.
    TempDir dir;
    auto s = start(dir, "10 PRINT \"BUSY\",\n20 FOR I=1 TO 2000000000\n30 NEXT I\n");
    ASSERT_TRUE(s->waitForText("BUSY", 5s)) << s->screenText();
    // A zero timeout only checks that the process is still alive, so the text came out before the
    // loop ended.
    EXPECT_FALSE(s->waitExit(0ms));
}

TEST(TerminalScreen, TextShowsInTheProgramFilesOwnEncoding)
{
    struct Case {
        const char* name;
        std::string program, row0, row1;
    } cases[] = {
        // Shift-JIS: 日本 as a literal, 日 again from two PUTCs, a lead byte without its trail.
        {"cp932", "10 PRINT \"\x93\xfa\x96\x7b\"\n20 A=PUTC(147)+PUTC(250)+PUTC(129)+PUTC(32)+PUTC(65)\n30 A=WAIT(0)\n",
         "日本", "日\xEF\xBF\xBD A"},
        {"utf8", "10 PRINT \"日本\"\n20 A=PUTC(200)+PUTC(65)\n30 A=WAIT(0)\n", "日本", "\xEF\xBF\xBD" "A"},
    };
    // PUTC(129) is a Shift-JIS lead byte followed by a space, not a trail byte, and PUTC(200) is a
    // UTF-8 lead byte followed by A; each shows as U+FFFD and the byte after it still prints.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        auto s = start(dir, c.program);
        // A is the last thing each program prints, so both rows are complete once it appears.
        ASSERT_TRUE(s->waitForText("A")) << s->screenText();
        EXPECT_EQ(s->row(0), c.row0);
        EXPECT_EQ(s->row(1), c.row1);
        s->send(" ");
        finish(*s);
    }
}

TEST(TerminalKeys, BytesAndSequencesReachVkeyAndEndWait)
{
    struct Case {
        const char* keys;
        int vk;
    } cases[] = {
        {"a", 65},       {"Q", 16},          {"7", 55},           {" ", 32},      {"\r", 13},
        {"\t", 9},       {"\x7f", 8},        {"\x1b", 27},        {"\x1b[D", 37}, {"\x1bOA", 38},
        {"\x1b[C", 39},  {"\x1b[B", 40},     {"\x1b[5~", 33},     {"\x1b[6~", 34}, {"\x1b[H", 36},
        {"\x1b[4~", 35}, {"\x1b[2~", 45},    {"\x1b[3~", 46},     {"\x1bOP", 112}, {"\x1b[15~", 116},
        {"\x1b[24~", 123}, {"\x1b[1;5C", 17}, {"\x1b" "x", 18},   {"\x1b[1;2A", 16},
    };
    // The numbers are Windows virtual-key codes: Q reads as Shift (16), DEL as Backspace (8), a
    // lone Esc as 27, ESC x as Alt (18), Ctrl-Right as Ctrl (17) and Shift-Up as Shift (16).
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vk);
        TempDir dir;
        // One key both ends WAIT(0) and must still read down in the VKEY loop that follows.
        auto s = start(dir, "10 A=WAIT(0)\n20 IF VKEY(" + std::to_string(c.vk) + ")=0 GOTO 20\n30 PRINT \"HIT\"\n");
        // Keys are sent only after the program has put out its device attributes query, so its
        // start-up exchange with the terminal is under way.
        ASSERT_TRUE(s->waitFor([&] { return s->rawOutput().find("\x1b[c") != std::string::npos; }));
        std::this_thread::sleep_for(50ms);
        s->send(c.keys);
        ASSERT_TRUE(s->waitForText("HIT", 5s)) << s->screenText();
        finish(*s);
    }
}

TEST(TerminalKeys, OnlyTheKeySentIsDownAndItGoesUpAfterItsLinger)
{
    TempDir dir;
    auto s = start(dir, "10 A=WAIT(0)\n20 PRINT VKEY(65),VKEY(66)\n30 T=TIME\n40 IF VKEY(66)=1 GOTO 40\n"
                        "50 PRINT \"UP\",TIME-T>200\n");
    ASSERT_TRUE(s->waitFor([&] { return s->rawOutput().find("\x1b[c") != std::string::npos; }));
    s->send("b");
    ASSERT_TRUE(s->waitForText("UP")) << s->screenText();
    EXPECT_EQ(s->row(0), "       0       1");
    EXPECT_EQ(s->row(1), "UP       1");  // held on for a while after its one byte
    finish(*s);
}

TEST(TerminalKeys, KittyProtocolTracksPressAndRelease)
{
    TempDir dir;
    PtyScreen::Options o;
    o.kitty = true;
    auto s = start(dir, "10 IF VKEY(65)=0 GOTO 10\n20 PRINT \"DOWN\"\n30 IF VKEY(65)=1 GOTO 30\n40 PRINT \"UP\"\n",
                   o);
    // The program pushes kitty flags 11, that is 1+2+8: disambiguate, report event types, report
    // all keys as escapes.
    ASSERT_TRUE(s->waitFor([&] { return s->rawOutput().find("\x1b[>11u") != std::string::npos; }));
    // A press of a (code 97); the later \x1b[97;1:3u is its release, modifier 1 meaning none and
    // event type 3 a release.
    s->send("\x1b[97u");
    ASSERT_TRUE(s->waitForText("DOWN"));
    std::this_thread::sleep_for(1200ms);  // longer than any linger: held keys stay down
    // Pumps output for 50 ms so anything printed meanwhile reaches the screen before the check.
    s->waitFor([] { return false; }, 50ms);
    EXPECT_EQ(s->screenText().find("UP"), std::string::npos);
    s->send("\x1b[97;1:3u");
    ASSERT_TRUE(s->waitForText("UP"));
    finish(*s);
    const std::string& raw = s->rawOutput();
    // \x1b[<u pops the flags; searching from the push position means the pop must come after it.
    EXPECT_NE(raw.find("\x1b[<u", raw.find("\x1b[>11u")), std::string::npos);
}

// A terminal whose answer to the keyboard query comes after start-up stopped
// waiting (a busy machine) still gets the kitty protocol, from the next poll.
TEST(TerminalKeys, AKittyAnswerAfterStartUpStillTurnsTheProtocolOn)
{
    TempDir dir;
    auto s = start(dir, "10 IF VKEY(65)=0 GOTO 10\n20 PRINT \"DOWN\"\n30 IF VKEY(65)=1 GOTO 30\n40 PRINT \"UP\"\n");
    ASSERT_TRUE(s->waitFor([&] { return s->rawOutput().find("\x1b[c") != std::string::npos; }));
    s->waitFor([] { return false; }, 200ms);  // answered the attributes only: no kitty
    EXPECT_EQ(s->rawOutput().find("\x1b[>11u"), std::string::npos);
    // The answer a kitty-capable terminal gives to the flags query, arriving long after start-up
    // stopped waiting.
    s->send("\x1b[?0u");
    ASSERT_TRUE(s->waitFor([&] { return s->rawOutput().find("\x1b[>11u") != std::string::npos; }));
    s->send("\x1b[97u");
    ASSERT_TRUE(s->waitForText("DOWN"));
    s->waitFor([] { return false; }, 1200ms);  // longer than any linger: a held key stays down
    EXPECT_EQ(s->screenText().find("UP"), std::string::npos);
    s->send("\x1b[97;1:3u");
    ASSERT_TRUE(s->waitForText("UP"));
    finish(*s);
}

// A tap whose press and release arrive together still reads down once, for
// WAIT(0) and for VKEY; the next look sees it up.
TEST(TerminalKeys, AKittyTapBetweenTwoLooksIsNotMissed)
{
    TempDir dir;
    PtyScreen::Options o;
    o.kitty = true;
    auto s = start(dir, "10 A=WAIT(0)\n20 PRINT \"WAITED\"\n30 IF VKEY(66)=0 GOTO 30\n40 PRINT VKEY(66)\n", o);
    ASSERT_TRUE(s->waitFor([&] { return s->rawOutput().find("\x1b[>11u") != std::string::npos; }));
    // Press and release of a in one write: WAIT(0) must still end.
    s->send("\x1b[97u\x1b[97;1:3u");
    ASSERT_TRUE(s->waitForText("WAITED")) << s->screenText();
    s->send("\x1b[98u\x1b[98;1:3u");
    ASSERT_TRUE(s->waitFor([&] { return s->row(1) == "       0"; })) << s->screenText();
    finish(*s);
}

TEST(TerminalKeys, KeysReadWhilePollingAreNotTypedIntoInput)
{
    TempDir dir;
    auto s = start(dir, "10 IF VKEY(65)=0 GOTO 10\n20 INPUT N\n30 PRINT N*2\n");
    ASSERT_TRUE(s->waitFor([&] { return s->rawOutput().find("\x1b[c") != std::string::npos; }));
    s->send("a");
    ASSERT_TRUE(s->waitForText("N"));
    s->send("21\r");
    ASSERT_TRUE(s->waitForText("42")) << s->screenText();
    // N is the prompt and 21 the typed echo, with no a left over from polling between them.
    EXPECT_EQ(s->row(0), "N 21");
    finish(*s);
}

// Typed lines are edited and echoed by atbasic: special keys edit nothing
// and never show raw, Ctrl-Z does not stop the program, and keys pressed
// after polling ended are not typed into the final prompt.
TEST(TerminalKeys, TypedLinesShowNoRawKeys)
{
    TempDir dir;
    auto s = start(dir, "10 INPUT N\n20 PRINT N*2\n30 IF VKEY(65)=0 GOTO 30\n");
    ASSERT_TRUE(s->waitFor([&] { return s->row(0) == "N"; }));
    // 2 is typed, then Left, Up and F1, which must edit nothing, then 9, erased by DEL, and
    // Ctrl-Z, which must neither show nor stop the program; the 1 that follows makes 21.
    s->send("2\x1b[D\x1b[A\x1bOP9\x7f\x1a");
    s->send("1\r");
    ASSERT_TRUE(s->waitForText("42")) << s->screenText();
    EXPECT_EQ(s->row(0), "N 21");
    s->send("a");
    ASSERT_TRUE(s->waitForText("Press Return To exit.")) << s->screenText();
    // Down, Down and Ctrl-Up at the exit prompt must show neither as ^[ nor as the bracketed tail
    // of a sequence.
    s->send("\x1b[B\x1b[B\x1b[1;5A");
    // Pumps for 200 ms so any echo of those keys would be on the screen before the checks.
    s->waitFor([] { return false; }, 200ms);
    EXPECT_EQ(s->screenText().find("^["), std::string::npos) << s->screenText();
    EXPECT_EQ(s->screenText().find("[B"), std::string::npos) << s->screenText();
    s->send("\r");
    ASSERT_TRUE(s->waitExit()) << s->screenText();
}

// The console keeps the size the terminal had at the start. What the program
// draws stays, and shows again after the terminal was made smaller and then
// larger; what it draws meanwhile beyond the small terminal's edge shows then too.
TEST(TerminalScreen, AResizedTerminalGetsTheWholeDrawingBack)
{
    TempDir dir;
    // COL(31) fills the screen blue, with TOP at the home cell and Z at row 20, column 70; after
    // B, LATE goes to row 15, column 60 and NEW to row 5, column 1 under COL(78), background
    // attribute 4.
    auto s = start(dir,
                   "10 A=COL(31)+CLS;PRINT \"TOP\",\n20 A=LOC(7020)+PUTC(90)\n30 IF VKEY(66)=0 GOTO 30\n"
                   "40 A=LOC(6015);PRINT \"LATE\",\n50 A=LOC(105)+COL(78);PRINT \"NEW\",\n"
                   "60 IF VKEY(67)=0 GOTO 60\n");
    ASSERT_TRUE(s->waitFor([&] { return s->cell(20, 70).text == "Z"; })) << s->screenText();
    // A repaint clears the screen first; it is done once its last cell is blue.
    auto repainted = [&](size_t from, int lastRow, int lastCol) {
        return s->waitFor([&] {
            return s->rawOutput().find("\x1b[2J", from) != std::string::npos && s->cell(lastRow, lastCol).bg == 4;
        });
    };
    // Only a clear sent after this point of the output counts as the repaint.
    size_t mark = s->rawOutput().size();
    s->resize(10, 40);
    // Painted again, as much as fits: nothing of the far cells squeezed in at the edge.
    ASSERT_TRUE(repainted(mark, 9, 39)) << s->screenText();
    EXPECT_EQ(s->row(0), "TOP");
    // Z at column 70 lies beyond the 40 columns and must not be squeezed in at the right edge.
    EXPECT_EQ(s->screenText().find('Z'), std::string::npos) << s->screenText();
    s->send("B");
    // B makes the program draw LATE at row 15, outside the 10 by 40 terminal, and NEW at row 5,
    // where it fits.
    ASSERT_TRUE(s->waitFor([&] { return s->row(5) == " NEW"; })) << s->screenText();
    EXPECT_EQ(s->screenText().find("LATE"), std::string::npos) << s->screenText();
    EXPECT_EQ(s->cell(5, 1).bg, 1);  // COL(78): the attribute's red, the palette's 1
    mark = s->rawOutput().size();
    s->resize(PtyScreen::Rows, PtyScreen::Cols);
    ASSERT_TRUE(repainted(mark, 24, 79)) << s->screenText();
    // The cursor goes back to where the program left it, just after NEW.
    ASSERT_TRUE(s->waitFor([&] { return s->cursorRow() == 5 && s->cursorCol() == 4; })) << s->screenText();
    EXPECT_EQ(s->cell(20, 70).text, "Z");
    EXPECT_EQ(s->row(0), "TOP");
    EXPECT_EQ(s->row(5), " NEW");
    // LATE, drawn while the terminal was small, shows now that row 15 exists again.
    EXPECT_EQ(s->row(15), std::string(60, ' ') + "LATE");
    // Every cell is blue except the three cells of NEW, which carry the red of COL(78).
    for (int r = 0; r < PtyScreen::Rows; ++r)
        for (int c = 0; c < PtyScreen::Cols; ++c)
            if (!(r == 5 && c >= 1 && c < 4)) {
                ASSERT_EQ(s->cell(r, c).bg, 4) << r << "," << c;
            }
    s->send("C");
    finish(*s);
}

TEST(TerminalRestore, EveryWayOutGivesTheTerminalBack)
{
    struct Case {
        const char* name;
        bool kitty;
        std::string keys;
        int signal;
    } cases[] = {
        {"ctrl-c", false, "\x03", 0},        {"ctrl-c as a kitty key", true, "\x1b[99;5u", 0},
        {"SIGTERM", true, "", SIGTERM},      {"SIGHUP", false, "", SIGHUP},
        {"SIGABRT", true, "", SIGABRT},
    };
    // Each case ends a run that changed the colours, hid the cursor and, with kitty, pushed
    // keyboard flags: by Ctrl-C as a byte, by Ctrl-C as a kitty key (99 with modifier 5, that is 1
    // plus Ctrl's 4), or by a signal.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        PtyScreen::Options o;
        o.kitty = c.kitty;
        // COL(30) is background attribute 1 (palette 4) with foreground 14; the VKEY loop keeps
        // the program running until the test ends it.
        auto s = start(dir, "10 A=COL(30)+CURH(0)+CLS\n20 IF VKEY(65)=0 GOTO 20\n", o);
        ASSERT_TRUE(s->waitFor([&] { return s->cell(3, 3).bg == 4 && !s->cursorVisible(); }));
        if (c.kitty) {
            ASSERT_TRUE(s->waitFor([&] { return s->rawOutput().find("\x1b[>11u") != std::string::npos; }));
        }
        // While the program runs the terminal is in raw mode: no line buffering and no echo.
        EXPECT_EQ(s->localFlags() & (ICANON | ECHO), 0u);
        if (c.signal != 0)
            ::kill(s->pid(), c.signal);
        else
            s->send(c.keys);
        ASSERT_TRUE(s->waitExit()) << s->screenText();
        // The line discipline flags must match those saved before the program started, whichever
        // way it ended.
        EXPECT_EQ(s->localFlags(), s->startLocalFlags());
        EXPECT_TRUE(s->cursorVisible());
        EXPECT_EQ(s->penBackground(), -1);
        EXPECT_EQ(s->penForeground(), -1);
        if (c.kitty) {
            const std::string& raw = s->rawOutput();
            // rfind takes the last push, so a pop must follow it.
            EXPECT_NE(raw.find("\x1b[<u", raw.rfind("\x1b[>11u")), std::string::npos);
        }
    }
}

TEST(TerminalDialog, PickerOffersTheProgramFilesAndRunsTheChoice)
{
    struct Case {
        const char* name;
        std::string keys, ran;
    } cases[] = {
        {"by number", "2\r", "RAN A"},
        {"by arrows", "\x1b[B\x1b[B\x1b[B\r", "RAN C"},
        {"by a typed path", "sub/d.bas\r", "RAN D"},
    };
    // Three Downs reach entry 3, c.Bas, because the first Down only chooses entry 1; 2 picks a.bas
    // by its number.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // Names ending in .bas or .txt in any case are listed and notes.doc must not be; d.bas in
        // sub is reached by typing its path.
        dir.write("a.bas", "10 PRINT \"RAN A\"\n");
        dir.write("B.TXT", "10 PRINT \"RAN B\"\n");
        dir.write("c.Bas", "10 PRINT \"RAN C\"\n");
        dir.write("notes.doc", "10 PRINT \"RAN N\"\n");
        ::mkdir((dir.path() + "/sub").c_str(), 0755);
        dir.write("sub/d.bas", "10 PRINT \"RAN D\"\n");
        PtyScreen::Options o;
        o.directory = dir.path();
        // No args, so the executable opens the picker instead of running a program.
        PtyScreen s(o);
        ASSERT_TRUE(s.waitForText("ファイルを開く")) << s.screenText();
        EXPECT_TRUE(s.alternateScreen());
        std::string text = s.screenText();
        EXPECT_NE(text.find("BasicFile (*.Bas *.txt)"), std::string::npos);
        // The expected order puts upper-case B.TXT before a.bas and c.Bas, each numbered in four
        // columns.
        EXPECT_NE(text.find("   1  B.TXT\n   2  a.bas\n   3  c.Bas\n"), std::string::npos) << text;
        EXPECT_EQ(text.find("notes"), std::string::npos);
        s.send(c.keys);
        ASSERT_TRUE(s.waitForText(c.ran)) << s.screenText();
        // The picker's alternate screen is left before the chosen program prints.
        EXPECT_FALSE(s.alternateScreen());
        finish(s);
    }
}

namespace {

// The normal-mode cursor key sequences for Up and Down.
const std::string Up = "\x1b[A", Down = "\x1b[B";

std::string repeat(const std::string& keys, int times)
{
    std::string s;
    for (int i = 0; i < times; ++i) s += keys;
    return s;
}

// Strips trailing spaces to match PtyScreen::row, which drops trailing blanks.
std::string trimmed(std::string s)
{
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// The picker as seen on the screen: the list rows between the filter line
// and the answer line, which of them are highlighted, and the answer.
struct PickerView {
    std::vector<std::string> list;
    std::vector<std::string> highlighted;
    int answerRow = -1;
    std::string answer;
};

PickerView readPicker(const PtyScreen& s)
{
    static const std::string Prompt = " Number, arrow keys or a path (empty answer cancels):";
    PickerView v;
    // The answer row is the first whose text starts with the prompt; the loop stops once it is
    // found.
    for (int r = 0; r < PtyScreen::Rows && v.answerRow < 0; ++r)
        if (s.row(r).rfind(Prompt, 0) == 0) v.answerRow = r;
    if (v.answerRow < 0) return v;
    std::string line = s.row(v.answerRow);
    // The answer follows the prompt and one space; a row no longer than the prompt means an empty
    // answer, its trailing blank having been trimmed.
    v.answer = line.size() > Prompt.size() ? line.substr(Prompt.size() + 1) : "";
    // List rows run from row 3 to two rows above the answer line, leaving out the header rows and
    // the row just above the answer.
    for (int r = 3; r < v.answerRow - 1; ++r) {
        v.list.push_back(s.row(r));
        // A row counts as highlighted if any of its cells is in reverse video.
        for (int col = 0; col < PtyScreen::Cols; ++col)
            if (s.cell(r, col).reverse) {
                v.highlighted.push_back(s.row(r));
                break;
            }
    }
    return v;
}

// The picker over a folder, once it is on the screen.
std::unique_ptr<PtyScreen> openPicker(const TempDir& dir)
{
    PtyScreen::Options o;
    o.directory = dir.path();
    auto s = std::make_unique<PtyScreen>(o);
    // EXPECT rather than ASSERT, since gtest's ASSERT can only be used in functions returning
    // void.
    EXPECT_TRUE(s->waitForText("ファイルを開く")) << s->screenText();
    return s;
}

// Sends keys and waits until the answer line reads `answer`: the picker has
// then been drawn whole after the last of them.
PickerView pickerAfter(PtyScreen& s, const std::string& keys, const std::string& answer)
{
    s.send(keys);
    // row() trims trailing blanks, so the wanted answer is trimmed the same way before comparing.
    EXPECT_TRUE(s.waitFor([&] { return readPicker(s).answerRow >= 0 && readPicker(s).answer == trimmed(answer); }))
        << "waiting for the answer '" << answer << "'\n" << s.screenText();
    return readPicker(s);
}

} // namespace

TEST(TerminalDialog, ArrowsStartAtTheFirstEntryAndStopAtTheEnds)
{
    struct Case {
        const char* name;
        std::string keys;
        std::string chosen;  // the highlighted row, whose name is the answer
    } cases[] = {
        {"Down with nothing chosen", Down, "   1  a.bas"},
        {"Up with nothing chosen", Up, "   1  a.bas"},
        {"Up stops at the first", Down + Up + Up, "   1  a.bas"},
        {"Down stops at the last", repeat(Down, 5), "   3  c.bas"},
        {"Up after Down", repeat(Down, 3) + Up, "   2  b.bas"},
        {"Down after typed text", "x" + Down, "   1  a.bas"},
    };
    TempDir dir;
    for (const char* name : {"a.bas", "b.bas", "c.bas"}) dir.write(name, "10 PRINT 1\n");
    // A fresh picker for each case, so every key sequence starts with nothing chosen and typed
    // text leaves no entry chosen.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = openPicker(dir);
        // substr(6) drops the four-column number and the two spaces, leaving the file name the
        // answer must hold.
        PickerView v = pickerAfter(*s, c.keys, c.chosen.substr(6));
        EXPECT_EQ(v.highlighted, std::vector<std::string>{c.chosen}) << s->screenText();
    }
}

TEST(TerminalDialog, TheHighlightLeavesARowWhoseNameIsNoLongerTheAnswer)
{
    struct Case {
        const char* name;
        std::string keys, answer;
    } cases[] = {
        {"Backspace", "\x7f", "b.ba"},
        {"typed text", "x", "x"},
        {"Ctrl-U", "\x15", ""},
    };
    TempDir dir;
    for (const char* name : {"a.bas", "b.bas", "c.bas"}) dir.write(name, "10 PRINT 1\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = openPicker(dir);
        // Two Downs choose entry 2, b.bas, which becomes the answer and is highlighted.
        PickerView v = pickerAfter(*s, Down + Down, "b.bas");
        EXPECT_EQ(v.highlighted, std::vector<std::string>{"   2  b.bas"}) << s->screenText();
        // Backspace trims the answer to b.ba, typing x replaces it whole and Ctrl-U empties it;
        // none of these names an entry any more.
        v = pickerAfter(*s, c.keys, c.answer);
        EXPECT_EQ(v.highlighted, std::vector<std::string>{}) << s->screenText();
    }
}

TEST(TerminalDialog, ALongListSaysHowManyEntriesLieAboveAndBelowTheChosenOne)
{
    const int count = 40;
    TempDir dir;
    // Zero-padded to two digits so the listing order follows the numbers, p01.bas to p40.bas.
    auto name = [](int n) { return std::string(n < 10 ? "p0" : "p") + std::to_string(n) + ".bas"; };
    for (int n = 1; n <= count; ++n) dir.write(name(n), "10 PRINT 1\n");
    auto s = openPicker(dir);
    int answerRow = -1;
    // Each state: the keys that lead to it and the entry then chosen (0: none).
    struct Step {
        std::string keys;
        int chosen;
    } steps[] = {{"", 0}, {repeat(Down, 25), 25}, {repeat(Down, 20), 40}, {repeat(Up, 39), 1}, {Down + Down, 3}};
    // The steps run on one picker in order: 25 Downs reach entry 25, 20 more stop at 40, 39 Ups
    // reach 1, two Downs reach 3.
    for (const Step& step : steps) {
        SCOPED_TRACE("entry " + std::to_string(step.chosen) + " chosen");
        PickerView v = pickerAfter(*s, step.keys, step.chosen > 0 ? name(step.chosen) : "");
        // The rows are "↑ N more", the entries one after another, "↓ N more".
        int above = 0, below = 0;
        std::vector<int> numbers;
        for (size_t i = 0; i < v.list.size(); ++i) {
            const std::string& row = v.list[i];
            // An arrow line counts only as the first or the last list row; every other row must be
            // an entry.
            if (row.rfind("   ↑ ", 0) == 0 && i == 0) {
                above = std::stoi(row.substr(std::string("   ↑ ").size()));
                EXPECT_EQ(row, "   ↑ " + std::to_string(above) + " more");
            } else if (row.rfind("   ↓ ", 0) == 0 && i + 1 == v.list.size()) {
                below = std::stoi(row.substr(std::string("   ↓ ").size()));
                EXPECT_EQ(row, "   ↓ " + std::to_string(below) + " more");
            } else {
                ASSERT_GT(row.size(), 6u) << "row " << i << " of the list\n" << s->screenText();
                // The first four characters hold the right-aligned number, and the numbers must
                // run consecutively.
                int n = std::stoi(row.substr(0, 4));
                EXPECT_EQ(row.substr(4), "  " + name(n));
                EXPECT_TRUE(numbers.empty() || n == numbers.back() + 1) << s->screenText();
                numbers.push_back(n);
            }
        }
        ASSERT_FALSE(numbers.empty()) << s->screenText();
        // The counts must be exactly the entries hidden above and below the visible run.
        EXPECT_EQ(above, numbers.front() - 1) << s->screenText();
        EXPECT_EQ(below, count - numbers.back()) << s->screenText();
        if (step.chosen > 0) {
            std::string number = std::to_string(step.chosen);
            // The chosen entry's row: its number right-aligned in four columns, two spaces, then
            // its name.
            EXPECT_EQ(v.highlighted, std::vector<std::string>{std::string(4 - number.size(), ' ') + number + "  " +
                                                              name(step.chosen)})
                << s->screenText();
        }
        // The lines saying "more" take list rows: the answer line stays put, on the screen.
        if (answerRow < 0) answerRow = v.answerRow;
        EXPECT_EQ(v.answerRow, answerRow);
        EXPECT_LT(v.answerRow, PtyScreen::Rows - 1);
    }
}

TEST(TerminalDialog, CancelOrAMissingFileShowsTheMessageBoxOnTheAlternateScreen)
{
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string pickerKeys;
    } cases[] = {
        {"empty answer", {}, "\r"},
        {"Esc", {}, "\x1b"},
        {"a name that does not exist", {}, "nothing.bas\r"},
        {"a missing file on the command line", {"missing.bas"}, ""},
    };
    // Each way ends in the same message box: an empty answer, Esc, a name that matches no file, or
    // a missing file named on the command line, which skips the picker.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        dir.write("a.bas", "10 PRINT 1\n");
        PtyScreen::Options o;
        o.directory = dir.path();
        o.args = c.args;
        PtyScreen s(o);
        if (!c.pickerKeys.empty()) {
            ASSERT_TRUE(s.waitForText("ファイルを開く"));
            s.send(c.pickerKeys);
        }
        ASSERT_TRUE(s.waitForText("該当するファイルがありません。")) << s.screenText();
        EXPECT_NE(s.screenText().find("Information"), std::string::npos);
        EXPECT_NE(s.screenText().find("[ OK ]"), std::string::npos);
        EXPECT_TRUE(s.alternateScreen());
        // Return closes the box; after the exit the normal screen is back without it, and the line
        // discipline flags are as they were.
        s.send("\r");
        ASSERT_TRUE(s.waitExit());
        EXPECT_FALSE(s.alternateScreen());
        EXPECT_EQ(s.screenText().find("Information"), std::string::npos);
        EXPECT_EQ(s.localFlags(), s.startLocalFlags());
    }
}

TEST(TerminalDialog, ZenityIsAskedWithItsTitleFilterAndFolderWhenThereIsADisplay)
{
    // A stand-in zenity records its arguments and answers as the real one does.
    struct Case {
        const char* name;
        std::string answer;  // what the file chooser prints; empty: cancelled
        std::string shown;
    } cases[] = {{"chosen", "prog.bas", "RAN Z"}, {"cancelled", "", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        dir.write("prog.bas", "10 PRINT \"RAN Z\"\n");
        // The script appends each argument on its own line to zenity.log in its working directory,
        // prints the chosen path for --file-selection or exits 1 to cancel, and exits 0 for
        // anything else.
        std::string script = "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> \"$PWD/zenity.log\"\n"
                             "case \"$1\" in --file-selection)";
        script += c.answer.empty() ? " exit 1;;\n" : " echo \"$PWD/" + c.answer + "\";;\n";
        script += "esac\nexit 0\n";
        dir.write("zenity", script);
        ::chmod((dir.path() + "/zenity").c_str(), 0755);
        PtyScreen::Options o;
        o.directory = dir.path();
        // DISPLAY makes the program try the graphical chooser; the environment starts clean, so
        // PATH lists dir first, for the script, and then the system directories its commands need.
        o.env = {"DISPLAY=:99", "PATH=" + dir.path() + ":/usr/bin:/bin"};
        PtyScreen s(o);
        // A chosen file runs and reaches its report; a cancel ends the run without one.
        if (!c.shown.empty()) {
            finish(s);
            EXPECT_NE(s.screenText().find(c.shown), std::string::npos);
        } else {
            ASSERT_TRUE(s.waitExit());
        }
        // The chooser gets its title, the filter with case-insensitive globs and the folder with a
        // trailing slash; after a cancel the message goes to zenity --info as plain text.
        std::string expected = "--file-selection\n--title=ファイルを開く\n"
                               "--file-filter=BasicFile (*.Bas *.txt) | *.[bB][aA][sS] *.[tT][xX][tT]\n"
                               "--filename=" + dir.path() + "/\n";
        if (c.answer.empty())
            expected += "--info\n--no-markup\n--title=Information\n--text=該当するファイルがありません。\n";
        EXPECT_EQ(readFile(dir.path() + "/zenity.log"), expected);
    }
}

TEST(TerminalDialog, AZenityThatCannotReachTheDisplayGivesWayToThePicker)
{
    TempDir dir;
    dir.write("prog.bas", "10 PRINT \"RAN P\"\n");
    // This script fails the way a chooser that cannot reach the display does: a message on stderr
    // and exit status 1.
    dir.write("zenity", "#!/bin/sh\necho \"cannot open display: :99\" >&2\nexit 1\n");
    ::chmod((dir.path() + "/zenity").c_str(), 0755);
    PtyScreen::Options o;
    o.directory = dir.path();
    o.env = {"DISPLAY=:99", "PATH=" + dir.path() + ":/usr/bin:/bin"};
    PtyScreen s(o);
    ASSERT_TRUE(s.waitForText("ファイルを開く")) << s.screenText();
    // The terminal picker then runs prog.bas, entry 1.
    s.send("1\r");
    finish(s);
    EXPECT_NE(s.screenText().find("RAN P"), std::string::npos);
}
