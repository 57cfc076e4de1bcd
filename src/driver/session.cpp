// Start-up, the run, the time and error reports, and the end of a session.
#include "driver/session.h"

#include "interp/dispatch.h"
#include "loader/load.h"
#include "shared/decimal.h"

#include <string>

namespace atb {

namespace {

const char MissingFileText[] = "該当するファイルがありません。";

void loadMediaSlots(Platform& p, const SessionSetup& setup)
{
    for (int32_t slot = 1; slot <= MediaSlotCount; ++slot)
        p.media.load(slot, setup.workingDirectory + mediaFileName(slot));
    for (int32_t slot = 1; slot < FirstSystemSoundSlot; ++slot)
        p.sound.load(slot, setup.workingDirectory + soundFileName(slot));
    for (int32_t slot = FirstSystemSoundSlot; slot <= SoundSlotCount; ++slot) {
        std::string path = setup.systemSoundPath ? setup.systemSoundPath(slot) : std::string();
        if (!path.empty()) p.sound.load(slot, path);
    }
}

std::string chooseProgramFile(Platform& p, const SessionSetup& setup)
{
    if (setup.args.size() < 2) return p.dialogs.chooseProgramFile();
    return programFileName(setup.args[1]);
}

void printErrorReport(Interpreter& in, ErrorKind kind)
{
    Console& console = in.platform.console;
    const Cursor& c = in.cursor;
    console.printLine(errorWord(kind));
    int32_t number = in.store.numberOf(c.lineIndex);
    int32_t shownLength = c.pos - 1;
    if (shownLength < 0) shownLength = 0;
    if (shownLength > c.length) shownLength = c.length;
    std::string line;
    char buffer[12];
    if (number >= 1) {
        line = decimalText(number, buffer);
        line += ' ';
    } else {
        line = decimalText(c.lineIndex, buffer);
        line += " Line : ";
    }
    line.append(c.text, static_cast<size_t>(shownLength));
    console.printLine(line);
    // Not the time report's text: the two reports spell it differently, and
    // programs and their users see exactly these bytes.
    console.print("Press return to exit. ");
    console.waitForReturn();
}

void printTimeReport(Interpreter& in)
{
    Console& console = in.platform.console;
    int32_t ms = runMs(in);
    char buffer[12];
    console.printLine("");
    // Not the error report's text: capitals and two blanks belong to this one.
    std::string text = "Press Return To exit.  Time: ";
    text += decimalText(ms, buffer);
    text += " ms ";
    console.print(text);
    console.waitForReturn();
}

// The host's turn, which sets how many jumps come before the next; without
// a host, a turn only leaves the run loop and enters it again.
void giveHostItsTurn(Interpreter& in) { in.jumpsLeft = in.host ? in.host->turn(in) : JumpsPerTurn; }

} // namespace

std::string programFileName(std::string_view argument)
{
    std::string name;
    for (char ch : argument)
        if (ch != '"') name += ch;
    return name;
}

void runProgram(Interpreter& in)
{
    in.startMs = in.platform.clock.elapsedMs();
    startLines(in);
    giveHostItsTurn(in);
    // Two calls of runLines, the first and the one after each turn: a
    // WebAssembly optimiser inlines a function that has only one.
    bool ended = runLines(in);
    while (!ended) {
        giveHostItsTurn(in);
        ended = runLines(in);
    }
    if (in.watcher) in.watcher->runEnded(in);
    printTimeReport(in);
}

void reportError(Interpreter& in, ErrorKind kind)
{
    if (in.watcher) in.watcher->errorRaised(in, kind);
    printErrorReport(in, kind);
}

void runLoaded(Interpreter& in)
{
    try {
        runProgram(in);
    } catch (const BasicError& e) {
        reportError(in, e.kind);
    }
}

std::string tooManyLinesNotice(std::string_view name, std::string_view lines)
{
    return "atbasic: " + std::string(name) + " has " + std::string(lines) + " lines, more than the " +
           std::to_string(MaxLines) + " a program may have; nothing was run.";
}

std::unique_ptr<Interpreter> loadSession(Platform& platform, const SessionSetup& setup)
{
    loadMediaSlots(platform, setup);
    auto in = std::make_unique<Interpreter>(platform);
    std::string name = chooseProgramFile(platform, setup);
    std::string contents;
    if (!platform.files.readWhole(name, contents)) {
        platform.dialogs.messageBox("Information", MissingFileText, name);
        return nullptr;
    }
    platform.console.useProgramText(contents);
    int32_t lines = 0;
    if (storeProgram(contents, in->store, lines) == LoadResult::TooManyLines) {
        if (setup.notice) setup.notice(tooManyLinesNotice(name, std::to_string(lines)));
        return nullptr;
    }
    in->host = setup.host;
    in->watcher = setup.watcher;
    return in;
}

void runSession(Platform& platform, const SessionSetup& setup)
{
    try {
        if (auto in = loadSession(platform, setup)) runLoaded(*in);
    } catch (const ConsoleClosed&) {
        // The console went away: end quietly, as when its window is closed.
    }
}

} // namespace atb
