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
#include "shared/word_help.h"
#include "watch/debugger.h"
#include "words/key_scan_map.h"
#include "words/word_state.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace atb;

// A text as a JavaScript string.
std::string quoted(std::string_view text)
{
    // Single quotes delimit the string, so a single quote inside the text needs escaping below.
    std::string s = "'";
    for (char c : text) {
        if (c == '\n') {
            s += "\\n";
        } else if (static_cast<unsigned char>(c) < 32) {
            // Other bytes below 32 become \x escapes; the unsigned cast keeps bytes of 128 and up,
            // negative where char is signed, out of this branch, and they pass through as they
            // are.
            constexpr char Hex[] = "0123456789abcdef";
            // Two hex digits come from the byte's high and low halves: a tab, 9, gives \x09.
            s += std::string("\\x") + Hex[(c >> 4) & 15] + Hex[c & 15];
        } else {
            // A quote or backslash gets a backslash before it, so it's becomes 'it\'s'.
            if (c == '\'' || c == '\\') s += '\\';
            s += c;
        }
    }
    return s + "'";
}

// A frozen array of the names, as JavaScript.
std::string frozen(const std::vector<std::string>& names)
{
    std::string s = "Object.freeze([";
    // A comma goes before every name but the first; an empty list gives Object.freeze([]).
    for (size_t i = 0; i < names.size(); ++i) s += (i > 0 ? ", " : "") + quoted(names[i]);
    return s + "])";
}

// The texts of the words of a kind, those of the statement REM alone or all
// but them.
std::vector<std::string> wordsOf(WordKind kind, bool remarks = false)
{
    std::vector<std::string> words;
    for (const WordEntry& e : WordList) {
        // remark holds only for REM's statement entries, so remarks picks REM's spellings alone or
        // every statement word but them; for other kinds remark is false, and asking for remarks
        // yields an empty list.
        bool remark = kind == WordKind::Statement && e.code == static_cast<int16_t>(StatementCode::Rem);
        if (e.kind == kind && remark == remarks) words.emplace_back(e.text);
    }
    return words;
}

// Owned copies of the views, the form that frozen takes.
std::vector<std::string> texts(const std::vector<std::string_view>& views) { return {views.begin(), views.end()}; }

// Whether what follows a word is the number of the line it goes to.
bool jumps(const WordHelp& h)
{
    // Only GOTO and GOSUB among statements; a built-in word never jumps.
    return h.kind == WordKind::Statement && (h.code == static_cast<int16_t>(StatementCode::Goto) ||
                                             h.code == static_cast<int16_t>(StatementCode::Gosub));
}

// The words read inside a statement that belong to it: FOR's TO and STEP, IF's THEN.
std::vector<std::string> innerWords(const WordHelp& h)
{
    // Empty for every other word, which leaves the record without an inner field.
    std::vector<std::string> words;
    if (h.kind == WordKind::Statement && h.code == static_cast<int16_t>(StatementCode::For))
        words = wordsOf(WordKind::For);
    if (h.kind == WordKind::Statement && h.code == static_cast<int16_t>(StatementCode::If))
        words.emplace_back(ThenWord);
    return words;
}

// Every described word as a frozen object, in the manual's order.
std::string wordHelp()
{
    std::string js = "Object.freeze([\n";
    for (const WordHelp& h : WordHelpList) {
        // The word's names and its other spellings, both written out as frozen arrays.
        WordSpellings s = spellingsOf(h);
        std::vector<std::string> forms;
        // One form per name, in the names' order.
        for (std::string_view name : s.names) forms.push_back(wordForm(h, name));
        // The group's title comes from the first WordGroups entry with the same group.
        auto group = std::find_if(std::begin(WordGroups), std::end(WordGroups),
                                  [&h](const WordGroupHelp& g) { return g.group == h.group; });
        // One record per entry: kind is statement or builtin, prints stays empty unless
        // printsAsText says the example's output shows as text, and jumps is written only when
        // true.
        js += "  Object.freeze({ kind: " + quoted(h.kind == WordKind::Statement ? "statement" : "builtin") +
              ", names: " + frozen(texts(s.names)) + ", others: " + frozen(texts(s.others)) +
              ", forms: " + frozen(forms) + ",\n    group: " + quoted(group->title) +
              ", operands: " + quoted(h.operands) + ", accepts: " + quoted(h.accepts) +
              ",\n    gives: " + quoted(h.gives) + ", does: " + quoted(h.does) +
              ",\n    example: " + quoted(h.example) + ", prints: " + quoted(printsAsText(h) ? h.prints : "") +
              ", anchor: " + quoted(headingAnchor(wordHeading(h))) + (jumps(h) ? ", jumps: true" : "");
        std::vector<std::string> inner = innerWords(h);
        // inner appears only when the word has inner words; each record ends with a comma, which
        // JavaScript allows before the closing bracket.
        js += (inner.empty() ? "" : ", inner: " + frozen(inner)) + " }),\n";
    }
    return js + "])";
}

// Names each slot from 1 to lastSlot with the given function, slot n at entry n - 1; a lastSlot
// below 1 gives an empty list.
std::vector<std::string> fileNames(int32_t lastSlot, std::string (*name)(int32_t))
{
    std::vector<std::string> names;
    for (int32_t slot = 1; slot <= lastSlot; ++slot) names.push_back(name(slot));
    return names;
}

} // namespace

// Builds the whole module in one string and writes it to standard output once; every value comes
// from the interpreter's own constants and tables.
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
    // The notice is formed with the placeholders in place of a name and a count, for the page to
    // fill in.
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
    // Sound files fill slots 1 to FirstSystemSoundSlot - 1; the slots from there up are the system
    // sounds written below.
    js += "export const SOUND_FILES = " + frozen(fileNames(FirstSystemSoundSlot - 1, soundFileName)) + ";\n";
    js += "export const MEDIA_FILES = " + frozen(fileNames(MediaSlotCount, mediaFileName)) + ";\n";
    js += "// What the system sounds' slots load, each name with its slot: the page makes these sounds.\n";
    js += "export const FIRST_SYSTEM_SOUND_SLOT = " + std::to_string(FirstSystemSoundSlot) + ";\n";
    js += "export const SYSTEM_SOUNDS = Object.freeze({";
    // Each system sound's name is written as a quoted key with its slot, from FirstSystemSoundSlot
    // to SoundSlotCount inclusive, with a comma before all but the first.
    for (int32_t slot = FirstSystemSoundSlot; slot <= SoundSlotCount; ++slot)
        js += (slot > FirstSystemSoundSlot ? ", '" : " '") + pageSystemSoundName(slot) + "': " + std::to_string(slot);
    js += " });\n";
    js += "// The operations of the worker's sound and media messages (their op), by number.\n";
    // The op names are written in table order, so an op's number is its index.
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
    js += "// Every statement and built-in word described, for the editor's help, in the manual's order: its\n"
          "// names and its other spellings (as in WORDS), its kind, how each name is written with what\n"
          "// follows it (forms), its group in the manual, what follows it (a built-in word's argument), what\n"
          "// that may be, what it gives, what it does, an example and what that prints when shown as text,\n"
          "// its entry's anchor in the manual's words.html; for GOTO and GOSUB, jumps: a line number follows\n"
          "// them; for FOR and IF, the words read inside them (inner). Program text stands between backquotes.\n";
    js += "export const WORD_HELP = " + wordHelp() + ";\n";
    js += "// The keys VKEY knows: the word, the title and anchor of their list in words.html, and each\n"
          "// key's name by its code.\n";
    // The word is VKEY's heading from its help entry, and the anchor is headingAnchor applied to
    // the list's title.
    js += "export const VKEY_KEYS = Object.freeze({ word: " + quoted(wordHeading(*findWordHelp(WordKind::Builtin,
          static_cast<int16_t>(BuiltinCode::Vkey)))) + ", title: " + quoted(VirtualKeysTitle) +
          ", anchor: " + quoted(headingAnchor(VirtualKeysTitle)) + ",\n  names: Object.freeze({";
    // The first key is told apart by its code, so only an entry with the first key's code goes
    // without a leading comma.
    for (const VirtualKey& k : VirtualKeys)
        js += (k.code == VirtualKeys[0].code ? " " : ", ") + std::to_string(k.code) + ": " + quoted(k.name);
    js += " }) });\n";
    js += "// Each key's scan code, by its KeyboardEvent.code.\n";
    js += "export const SCAN_CODES = Object.freeze({\n";
    // Names are written unquoted as property names, each followed by a trailing comma.
    for (const BrowserKey& k : browserKeys()) js += "  " + k.code + ": " + std::to_string(k.scan) + ",\n";
    js += "});\n";
    std::fputs(js.c_str(), stdout);
    // The exit status is 1 when flushing standard output fails, so a build that runs this can see
    // a failed write.
    return std::fflush(stdout) == 0 ? 0 : 1;
}
