// page_facts: prints the numbers, names and words that the page shares with
// the interpreter as a JavaScript module, the site's facts.js
// (web/assemble.mjs runs it at every build of the site), so the page never
// keeps copies of its own.
#include "driver/session.h"
#include "loader/program_store.h"
#include "page/browser_keys.h"
#include "page/page_host.h"
#include "platform/platform.h"
#include "shared/vocabulary.h"
#include "watch/debugger.h"
#include "words/word_state.h"

#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace atb;

// A text as a JavaScript string.
std::string quoted(std::string_view text)
{
    std::string s = "'";
    for (char c : text) {
        if (c == '\'' || c == '\\') s += '\\';
        s += c;
    }
    return s + "'";
}

// A frozen array of the names, as JavaScript.
std::string frozen(const std::vector<std::string>& names)
{
    std::string s = "Object.freeze([";
    for (size_t i = 0; i < names.size(); ++i) s += (i > 0 ? ", " : "") + quoted(names[i]);
    return s + "])";
}

// The texts of the words of a kind, those of the statement REM alone or all
// but them.
std::vector<std::string> wordsOf(WordKind kind, bool remarks = false)
{
    std::vector<std::string> words;
    for (const WordEntry& e : WordList) {
        bool remark = kind == WordKind::Statement && e.code == static_cast<int16_t>(StatementCode::Rem);
        if (e.kind == kind && remark == remarks) words.emplace_back(e.text);
    }
    return words;
}

std::vector<std::string> fileNames(int32_t lastSlot, std::string (*name)(int32_t))
{
    std::vector<std::string> names;
    for (int32_t slot = 1; slot <= lastSlot; ++slot) names.push_back(name(slot));
    return names;
}

} // namespace

int main()
{
    std::string js =
        "// The numbers and names the page shares with the interpreter, printed by page_facts\n"
        "// (src/page/page_facts.cpp) from the interpreter's own at each build: not to be edited.\n\n";
    js += "// The console, in columns and rows.\n";
    js += "export const CONSOLE_COLUMNS = " + std::to_string(ConsoleColumns) + ";\n";
    js += "export const CONSOLE_ROWS = " + std::to_string(ConsoleRows) + ";\n";
    js += "// The most bytes a program file may have.\n";
    js += "export const MAX_FILE_BYTES = " + std::to_string(Files::MaxBytes) + ";\n";
    js += "// The most lines a program may have, and what a run says of a program of more: {name} and\n"
          "// {lines} stand for the program's name and its count of lines.\n";
    js += "export const MAX_LINES = " + std::to_string(MaxLines) + ";\n";
    js += "export const TOO_MANY_LINES_NOTICE = " + quoted(tooManyLinesNotice("{name}", "{lines}")) + ";\n";
    js += "// The @ cells, @(0) to @(AT_CELLS - 1).\n";
    js += "export const AT_CELLS = " + std::to_string(AtCells) + ";\n";
    js += "// Program files, by their extensions in any letter case, and a file dialog's description of them.\n";
    std::vector<std::string> extensions(std::begin(ProgramExtensions), std::end(ProgramExtensions));
    js += "export const PROGRAM_EXTENSIONS = " + frozen(extensions) + ";\n";
    js += "export const PROGRAM_FILTER_NAME = " + quoted(ProgramFilterName) + ";\n";
    js += "// The most lines a run stops at, and the greatest line number one can be set on (from 1).\n";
    js += "export const MAX_BREAKPOINTS = " + std::to_string(Debugger::MaxBreakpoints) + ";\n";
    js += "export const MAX_LINE_NUMBER = " + std::to_string(Debugger::MaxLineNumber) + ";\n";
    js += "// The files beside the program that a run loads into the slots: slot n is the entry n - 1.\n";
    js += "export const SOUND_FILES = " + frozen(fileNames(FirstSystemSoundSlot - 1, soundFileName)) + ";\n";
    js += "export const MEDIA_FILES = " + frozen(fileNames(MediaSlotCount, mediaFileName)) + ";\n";
    js += "// What the system sounds' slots load, each name with its slot: the page makes these sounds.\n";
    js += "export const FIRST_SYSTEM_SOUND_SLOT = " + std::to_string(FirstSystemSoundSlot) + ";\n";
    js += "export const SYSTEM_SOUNDS = Object.freeze({";
    for (int32_t slot = FirstSystemSoundSlot; slot <= SoundSlotCount; ++slot)
        js += (slot > FirstSystemSoundSlot ? ", '" : " '") + pageSystemSoundName(slot) + "': " + std::to_string(slot);
    js += " });\n";
    js += "// The operations of the worker's sound and media messages (their op), by number.\n";
    js += "export const SOUND_OPS = " + frozen({std::begin(PageSoundOpNames), std::end(PageSoundOpNames)}) + ";\n";
    js += "export const MEDIA_OPS = " + frozen({std::begin(PageMediaOpNames), std::end(PageMediaOpNames)}) + ";\n";
    js += "// The debugger's commands, as the worker hands them to the interpreter.\n";
    js += "export const PAGE_COMMANDS = Object.freeze({ pause: " + std::to_string(PagePause) +
          ", step: " + std::to_string(PageStep) + ", resume: " + std::to_string(PageResume) + " });\n";
    js += "// The dialect's words, for the editor: statement words (REM's apart: the rest of their line is a\n"
          "// remark), built-in words, relations, FOR's words and THEN, each with its abbreviations.\n";
    js += "export const WORDS = Object.freeze({\n";
    js += "  statements: " + frozen(wordsOf(WordKind::Statement)) + ",\n";
    js += "  remarks: " + frozen(wordsOf(WordKind::Statement, true)) + ",\n";
    js += "  builtins: " + frozen(wordsOf(WordKind::Builtin)) + ",\n";
    js += "  relations: " + frozen(wordsOf(WordKind::Relation)) + ",\n";
    js += "  forWords: " + frozen(wordsOf(WordKind::For)) + ",\n";
    js += "  then: " + quoted(ThenWord) + ",\n";
    js += "});\n";
    js += "// Each key's scan code, by its KeyboardEvent.code.\n";
    js += "export const SCAN_CODES = Object.freeze({\n";
    for (const BrowserKey& k : browserKeys()) js += "  " + k.code + ": " + std::to_string(k.scan) + ",\n";
    js += "});\n";
    std::fputs(js.c_str(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
