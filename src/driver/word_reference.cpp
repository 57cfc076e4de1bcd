// word_reference: prints every word's description, and the names of the keys
// VKEY knows, as the manual's word reference (Markdown, docs/words.md) or as
// the manual page's word list (roff, which the build puts into atbasic.1).
#include "platform/scan_codes.h"
#include "shared/vocabulary.h"
#include "shared/word_help.h"
#include "words/key_scan_map.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace atb;

// The names of a description's word, and the other ways to write it.
struct Spellings {
    // words holds the entries isWordName accepts, which become the headings and forms. others
    // holds the further ways to write the same word.
    std::vector<std::string_view> words, others;
};

Spellings spellingsOf(const WordHelp& h)
{
    Spellings s;
    // The whole WordList is scanned for entries with the description's kind and code, so both
    // lists keep WordList's order.
    for (const WordEntry& e : WordList)
        if (e.kind == h.kind && e.code == h.code) (isWordName(e) ? s.words : s.others).push_back(e.text);
    return s;
}

std::string joined(const std::vector<std::string_view>& words, std::string_view between)
{
    std::string s;
    // The separator goes only between words: {"A","B"} with ", " gives "A, B", and an empty list
    // gives "".
    for (size_t i = 0; i < words.size(); ++i) s += (i > 0 ? std::string(between) : "") + std::string(words[i]);
    return s;
}

// A text cut wherever a character stands, without it.
std::vector<std::string_view> cutAt(std::string_view text, char at)
{
    std::vector<std::string_view> out;
    size_t start = 0;
    // The loop runs to i == size to close the last piece, so n separators give n+1 pieces, some
    // possibly empty: "a`b`" gives "a", "b", "".
    for (size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == at) {
            out.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    return out;
}

// A text cut at its backquotes: the odd pieces are program text.
std::vector<std::string_view> pieces(std::string_view text) { return cutAt(text, '`'); }

// Whether an example's output can be shown as text.
bool printable(std::string_view s)
{
    for (char c : s)
        if (c != '\n' && static_cast<unsigned char>(c) < 32) return false;
    return !s.empty();
}

// The keys, with the runs of codes whose names count up (A to Z, F1 to F12)
// in one row.
struct KeyRow {
    // The codes of the row's first and last key, which are equal for a key that stands alone.
    int first, last;
    std::string name;
};

// A name's last part that counts: its trailing digits, or the name when it
// is one letter; -1 when it has none.
int countingPart(std::string_view name, std::string_view& stem)
{
    size_t end = name.size(), digits = end;
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1]))) --digits;
    stem = name.substr(0, digits);
    // Trailing digits give the count, and stem is the text before them: "F12" gives 12 with stem
    // "F".
    if (digits < end) return std::stoi(std::string(name.substr(digits)));
    if (name.size() == 1 && isLetters(name)) {
        stem = {};
        // Letters count by their character, so "B" counts one past "A". The 1000 lifts letters
        // above the small counts that bare digit names give under the same empty stem.
        return 1000 + name[0];
    }
    return -1;
}

std::vector<KeyRow> keyRows()
{
    std::vector<KeyRow> rows;
    for (size_t i = 0; i < VirtualKeys.size();) {
        size_t j = i;
        std::string_view stem;
        int count = countingPart(VirtualKeys[i].name, stem);
        // A name with no count stands alone. Otherwise the row grows while the codes rise by one
        // and the counts rise by one under the same stem.
        while (count >= 0 && j + 1 < VirtualKeys.size() && VirtualKeys[j + 1].code == VirtualKeys[j].code + 1) {
            std::string_view nextStem;
            int next = countingPart(VirtualKeys[j + 1].name, nextStem);
            if (nextStem != stem || next != count + 1) break;
            count = next;
            ++j;
        }
        std::string name(VirtualKeys[i].name);
        if (j > i) {
            std::string_view lastStem;
            countingPart(VirtualKeys[j].name, lastStem);
            // Keypad 0 to 9, but F1 to F12.
            std::string_view last = VirtualKeys[j].name;
            // When the stem ends in a blank, the last name is cut to its count. Otherwise it is
            // written whole.
            name += " to " + std::string(lastStem.ends_with(' ') ? last.substr(lastStem.size()) : last);
        }
        rows.push_back({VirtualKeys[i].code, VirtualKeys[j].code, name});
        // The next row starts after this row's last key, so each key is in exactly one row.
        i = j + 1;
    }
    return rows;
}

std::string codes(const KeyRow& row)
{
    // Gives "7" for a single key and "7 to 9" for a run.
    return row.first == row.last ? std::to_string(row.first)
                                 : std::to_string(row.first) + " to " + std::to_string(row.last);
}

// The characters of the US keyboard whose keys have no code, each once.
std::string keysWithoutCode()
{
    std::string out;
    // The characters from 33 to 126 are every printable ASCII character but the blank. Shifted
    // characters are skipped because they share a key with an unshifted one, so each key is listed
    // once. A scan of -1 means no key.
    for (int c = 33; c < 127; ++c) {
        bool shifted = false;
        int32_t scan = scan::ofAscii(static_cast<uint8_t>(c), shifted);
        if (shifted || scan < 0) continue;
        bool known = false;
        for (const VirtualKey& k : VirtualKeys)
            if (k.scan == scan) known = true;
        if (!known) out += static_cast<char>(c);
    }
    return out;
}

// The text stops in mid-sentence: both writers append the list of keys without a code and then "
// have none."
const char* const KeysNote = "Every other code gives 0. The codes name keys by their place on the keyboard, as the "
                             "PC's scan codes do; on a US keyboard the keys ";

// ---- Markdown ------------------------------------------------------------

std::string mdText(std::string_view text)
{
    std::string out;
    std::vector<std::string_view> parts = pieces(text);
    for (size_t i = 0; i < parts.size(); ++i) {
        // Odd pieces were between backquotes and are kept verbatim inside new backquotes. Other
        // pieces get a backslash before each Markdown special character, so "a*b `x*y`" gives
        // "a\*b `x*y`".
        if (i % 2 == 1) {
            out.append(1, '`').append(parts[i]).append(1, '`');
            continue;
        }
        for (char c : parts[i]) {
            if (std::string_view("\\*_[]<>|").find(c) != std::string_view::npos) out += '\\';
            out += c;
        }
    }
    return out;
}

std::string mdCode(std::string_view code)
{
    // Code that contains a backquote is set in double backquotes with blanks inside, so "`"
    // becomes "`` ` ``".
    return code.find('`') == std::string_view::npos ? "`" + std::string(code) + "`"
                                                    : "`` " + std::string(code) + " ``";
}

// GitHub's anchor for a heading of words and commas.
std::string mdAnchor(std::string_view heading)
{
    std::string a;
    for (char c : heading) {
        // Letters and digits are lowercased, blanks become hyphens and everything else is dropped:
        // "Loops, jumps" gives "loops-jumps".
        if (std::isalnum(static_cast<unsigned char>(c))) a += static_cast<char>(std::tolower(c));
        else if (c == ' ') a += '-';
    }
    return a;
}

std::string mdBlock(std::string_view text)
{
    // A newline is added only when the text lacks one, so the closing fence always starts its own
    // line.
    return "```\n" + std::string(text) + (text.ends_with('\n') ? "" : "\n") + "```\n";
}

std::string markdown()
{
    std::string md =
        "<!-- Made by word_reference from the words' descriptions (src/shared/word_help.h) and VKEY's keys\n"
        "     (src/words/key_scan_map.h): change those, then make this file again with\n"
        "     ./build/word_reference markdown docs/words.md -->\n"
        "# Every word\n\n"
        "Every statement and built-in word of the language: how it is written, what it takes and gives, what "
        "it does, and an example with exactly what it prints when run on its own. "
        "[The language](language.md) tells how they fit together.\n\n";
    // The first pass writes the contents, one line per group with a link to each word in it. The
    // second pass writes the sections themselves.
    for (const WordGroupHelp& g : WordGroups) {
        md += "- [" + std::string(g.title) + "](#" + mdAnchor(g.title) + "):";
        for (const WordHelp& h : WordHelpList) {
            if (h.group != g.group) continue;
            std::string heading = joined(spellingsOf(h).words, ", ");
            md += " [" + heading + "](#" + mdAnchor(heading) + ")";
        }
        md += "\n";
    }
    md += "- [The keys of VKEY](#the-keys-of-vkey)\n";
    for (const WordGroupHelp& g : WordGroups) {
        md += "\n## " + std::string(g.title) + "\n\n" + mdText(g.intro) + "\n";
        for (const WordHelp& h : WordHelpList) {
            if (h.group != g.group) continue;
            Spellings s = spellingsOf(h);
            md += "\n### " + joined(s.words, ", ") + "\n\n";
            std::vector<std::string> forms;
            for (std::string_view w : s.words) forms.push_back(mdCode(wordForm(h, w)));
            std::string line;
            // There is one form per name, joined by " or ", followed by ", also written" and the
            // other spellings.
            for (size_t i = 0; i < forms.size(); ++i) line += (i > 0 ? " or " : "") + forms[i];
            if (!s.others.empty()) {
                std::vector<std::string> others;
                for (std::string_view o : s.others) others.push_back(mdCode(o));
                line += ", also written";
                for (size_t i = 0; i < others.size(); ++i) line += (i > 0 ? ", " : " ") + others[i];
            }
            md += line + "\n\n" + mdText(h.does) + "\n\n";
            if (!h.accepts.empty()) {
                // Built-in words label what they accept with their operands in bold. Statements
                // use "Takes".
                std::string what = h.kind == WordKind::Builtin ? "**" + std::string(h.operands) + "**: " : "";
                md += "- " + (what.empty() ? "**Takes**: " : what) + mdText(h.accepts) + "\n";
            }
            if (!h.gives.empty()) md += "- **Gives**: " + mdText(h.gives) + "\n";
            // A blank line is added only when a list was written above.
            md += (h.accepts.empty() && h.gives.empty() ? "" : "\n");
            md += "Example:\n\n" + mdBlock(h.example);
            if (printable(h.prints)) md += "\nprints:\n\n" + mdBlock(h.prints);
        }
    }
    md += "\n## The keys of VKEY\n\n"
          "`VKEY(key)` takes a key's Windows virtual-key code:\n\n"
          "| Code | Key | Code | Key |\n|---|---|---|---|\n";
    std::vector<KeyRow> rows = keyRows();
    // The left column takes the extra row: 7 rows give 4 on the left and 3 on the right, and the
    // last line's right cells stay empty.
    size_t half = (rows.size() + 1) / 2;
    for (size_t i = 0; i < half; ++i) {
        md += "| " + codes(rows[i]) + " | " + mdText(rows[i].name) + " | ";
        md += i + half < rows.size() ? codes(rows[i + half]) + " | " + mdText(rows[i + half].name) + " |\n" : " | |\n";
    }
    md += "\n" + std::string(KeysNote);
    std::string missing = keysWithoutCode();
    for (size_t i = 0; i < missing.size(); ++i)
        md += (i == 0 ? "" : i + 1 == missing.size() ? " and " : ", ") + mdCode(missing.substr(i, 1));
    md += " have none. How each system tells atbasic which keys are down: [in a terminal](terminal.md#keys), "
          "[on Windows](windows.md#what-differs-from-linux), [in the page](browser.md#using-the-page).\n";
    return md;
}

// ---- roff ----------------------------------------------------------------

std::string roffEscaped(std::string_view text, bool code)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // A backslash always becomes \e. In code, quotes and backquotes become \(aq and \(ga so
        // they print as plain ASCII. A hyphen becomes the \- minus in code, or before a digit as
        // in -5.
        if (c == '\\') out += "\\e";
        else if (code && c == '\'') out += "\\(aq";
        else if (code && c == '`') out += "\\(ga";
        else if (c == '-' && (code || (i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1])))))
            out += "\\-";
        else out += c;
    }
    return out;
}

// A line of text that roff takes as text wherever it starts.
std::string roffLine(std::string line)
{
    // roff takes a line that starts with a dot or a quote as a request. The zero-width \& in front
    // makes it text.
    return (line.starts_with('.') || line.starts_with('\'') ? "\\&" : "") + line + "\n";
}

std::string roffText(std::string_view text)
{
    std::string out;
    std::vector<std::string_view> parts = pieces(text);
    for (size_t i = 0; i < parts.size(); ++i)
        out += i % 2 == 1 ? "\\fB" + roffEscaped(parts[i], true) + "\\fR" : roffEscaped(parts[i], false);
    return roffLine(out);
}

// Program text set apart, indented by blanks that no-fill mode keeps.
std::string roffBlock(std::string_view text)
{
    std::string out = ".nf\n";
    // Every line is indented by four blanks, which the .nf no-fill mode keeps as they are.
    for (std::string_view line : cutAt(text, '\n')) out += "    " + roffEscaped(line, true) + "\n";
    return out + ".fi\n";
}

std::string man()
{
    std::string r = ".\\\" The words, made by word_reference from their descriptions.\n";
    for (const WordGroupHelp& g : WordGroups) {
        r += ".SS " + std::string(g.title) + "\n" + roffText(g.intro);
        for (const WordHelp& h : WordHelpList) {
            if (h.group != g.group) continue;
            Spellings s = spellingsOf(h);
            // The first name opens the tagged paragraph, and each further name adds another tag
            // line with .TQ above the same description.
            r += ".TP\n";
            for (size_t i = 0; i < s.words.size(); ++i) {
                if (i > 0) r += ".TQ\n";
                std::string form = wordForm(h, s.words[i]);
                r += roffLine("\\fB" + roffEscaped(form, true) + "\\fR");
            }
            r += roffText(h.does);
            if (!h.accepts.empty()) {
                // A full stop is added only when the text does not already end in one.
                std::string accepts = std::string(h.accepts) + (h.accepts.ends_with('.') ? "" : ".");
                r += ".br\n" + (h.kind == WordKind::Builtin ? "\\fI" + std::string(h.operands) + "\\fR: " : "") +
                     roffText(accepts);
            }
            if (!h.gives.empty()) r += ".br\n" + roffText("Gives " + std::string(h.gives) + ".");
            if (!s.others.empty()) r += ".br\n" + roffText("Also written `" + joined(s.others, "` `") + "`");
            r += ".br\n" + roffText("Example:") + roffBlock(h.example);
        }
    }
    r += ".SS The keys of VKEY\n" + roffText("`VKEY(key)` takes a key's Windows virtual-key code:") + ".PP\n.nf\n";
    std::vector<KeyRow> rows = keyRows();
    size_t half = (rows.size() + 1) / 2;
    size_t codeWidth = 0;
    // Codes are right-aligned to the widest codes text, so every key name in a column starts at
    // the same place.
    for (const KeyRow& row : rows) codeWidth = std::max(codeWidth, codes(row).size());
    auto cell = [codeWidth](const KeyRow& row) {
        std::string c = codes(row);
        return std::string(codeWidth - c.size(), ' ') + c + "  " + row.name;
    };
    size_t width = 0;
    for (size_t i = 0; i < half; ++i) width = std::max(width, cell(rows[i]).size());
    for (size_t i = 0; i < half; ++i) {
        std::string line = cell(rows[i]);
        // The left cell is padded to the widest left cell plus two blanks: with width 20, a
        // 15-char line gets 7 blanks.
        if (i + half < rows.size()) line += std::string(width + 2 - line.size(), ' ') + cell(rows[i + half]);
        r += roffLine(roffEscaped(line, true));
    }
    r += ".fi\n.PP\n";
    std::string note = roffEscaped(KeysNote, false);
    std::string missing = keysWithoutCode();
    for (size_t i = 0; i < missing.size(); ++i)
        note += std::string(i == 0 ? "" : i + 1 == missing.size() ? " and " : ", ") + "\\fB" +
                roffEscaped(missing.substr(i, 1), true) + "\\fR";
    return r + roffLine(note + " have none.");
}

} // namespace

// word_reference markdown|man [FILE]: prints the reference in that form, into FILE if given.
int main(int argc, char** argv)
{
    std::string_view form = argc >= 2 ? argv[1] : "";
    // Anything but one of the two forms, or more than one file, gives the usage line and status 2.
    if ((form != "markdown" && form != "man") || argc > 3) {
        std::fprintf(stderr, "usage: word_reference markdown|man [FILE]\n");
        return 2;
    }
    // freopen sends stdout into FILE, so the rest of the program writes there. If that fails, the
    // reason is printed and the status is 1.
    if (argc == 3 && std::freopen(argv[2], "w", stdout) == nullptr) {
        std::perror(argv[2]);
        return 1;
    }
    std::string text = form == "markdown" ? markdown() : man();
    std::fputs(text.c_str(), stdout);
    // The status is 1 when the final flush fails, so an output that could not be written is not
    // reported as success.
    return std::fflush(stdout) == 0 ? 0 : 1;
}
