// The words' descriptions and VKEY's named keys: each example prints what its
// description says, the texts are fit for every printer, and the keys map to
// the scan codes VKEY reads.
#include "basic_run.h"
#include "shared/word_help.h"
#include "words/key_scan_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace atb::test {
namespace {

// The longest way to write a word, for messages.
std::string name(const WordHelp& h)
{
    std::string_view longest;
    for (const WordEntry& e : WordList)
        if (e.kind == h.kind && e.code == h.code && e.text.size() > longest.size()) longest = e.text;
    return std::string(longest);
}

// printLine ends its lines as a console does; the descriptions as text does.
std::string withLineFeeds(std::string s)
{
    for (size_t at; (at = s.find("\r\n")) != std::string::npos;) s.erase(at, 1);
    return s;
}

TEST(WordHelp, EveryExampleRunsAndPrintsWhatItsDescriptionSays)
{
    for (const WordHelp& h : WordHelpList) {
        BasicRun run(h.example);
        EXPECT_EQ(withLineFeeds(printedBeforeTimeReport(run)), h.prints) << name(h) << ": " << h.example;
    }
}

// A text with each piece of program text, which may hold anything, as x.
std::string prose(std::string_view text)
{
    std::string out;
    bool code = false;
    for (char c : text) {
        if (c == '`') {
            code = !code;
            if (code) out += 'x';
        } else if (!code) {
            out += c;
        }
    }
    return out;
}

TEST(WordHelp, TextsAreWholeSentencesWithTheirCodeClosed)
{
    for (const WordHelp& h : WordHelpList) {
        for (std::string_view text : {h.operands, h.accepts, h.gives, h.does, h.example}) {
            EXPECT_EQ(std::count(text.begin(), text.end(), '`') % 2, 0) << name(h) << ": " << text;
            EXPECT_EQ(prose(text).find("  "), std::string::npos) << name(h) << ": " << text;
            EXPECT_FALSE(text.starts_with(' ') || text.ends_with(' ')) << name(h) << ": " << text;
        }
        EXPECT_TRUE(h.does.ends_with('.')) << name(h);
        EXPECT_FALSE(h.example.empty()) << name(h);
        EXPECT_EQ(h.kind == WordKind::Builtin, !h.gives.empty()) << name(h);
        EXPECT_EQ(h.kind == WordKind::Builtin && takesArgument(static_cast<BuiltinCode>(h.code)),
                  h.kind == WordKind::Builtin && !h.operands.empty())
            << name(h) << ": a built-in word names its argument exactly when it takes one";
    }
    for (const WordGroupHelp& g : WordGroups) EXPECT_TRUE(g.intro.ends_with('.')) << g.title;
}

// A word's names are its own letters, not its short forms or longer
// spellings; its form adds what follows it.
TEST(WordHelp, NamesAndFormsOfWords)
{
    struct Named {
        WordKind kind;
        int16_t code;
        std::vector<std::string> forms;
    };
    const Named cases[] = {
        {WordKind::Statement, int16_t(StatementCode::Rem), {"REM remark"}},
        {WordKind::Statement, int16_t(StatementCode::Stop), {"STOP", "END"}},
        {WordKind::Statement, int16_t(StatementCode::Let), {"LET V=value, ..."}},
        {WordKind::Statement, int16_t(StatementCode::For), {"FOR V=first TO last STEP step"}},
        {WordKind::Statement, int16_t(StatementCode::Next), {"NEXT V"}},
        {WordKind::Builtin, int16_t(BuiltinCode::Abs), {"ABS(x)"}},
        {WordKind::Builtin, int16_t(BuiltinCode::Size), {"SIZE"}},
        {WordKind::Builtin, int16_t(BuiltinCode::Vkey), {"VKEY(key)"}},
    };
    for (const Named& c : cases) {
        const WordHelp* h = findWordHelp(c.kind, c.code);
        ASSERT_NE(h, nullptr);
        std::vector<std::string> forms;
        for (const WordEntry& e : WordList)
            if (e.kind == c.kind && e.code == c.code && isWordName(e)) forms.push_back(wordForm(*h, e.text));
        EXPECT_EQ(forms, c.forms);
    }
}

// The map as VKEY's keys give it, against the codes and scan codes written
// out here one by one.
TEST(VirtualKeys, EachCodeReadsItsKeysScanCode)
{
    std::map<int, int> want = {
        {8, 14},    {9, 15},    {13, 28},   {16, 42},   {17, 29},   {18, 56},   {19, 197},  {20, 58},
        {27, 1},    {32, 57},   {33, 201},  {34, 209},  {35, 207},  {36, 199},  {37, 203},  {38, 200},
        {39, 205},  {40, 208},  {45, 210},  {46, 211},  {48, 11},   {106, 55},  {107, 78},  {109, 74},
        {110, 83},  {111, 181}, {122, 87},  {123, 88},  {144, 69},  {145, 70},  {187, 39},  {188, 51},
        {190, 52},  {191, 53},  {219, 26},  {221, 27},
    };
    for (int d = 1; d <= 9; ++d) want[48 + d] = 1 + d;
    const int letters[] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                           49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
    for (int i = 0; i < 26; ++i) want[65 + i] = letters[i];
    const int keypad[] = {82, 79, 80, 81, 75, 76, 77, 71, 72, 73};
    for (int i = 0; i < 10; ++i) want[96 + i] = keypad[i];
    for (int i = 0; i < 10; ++i) want[112 + i] = 59 + i;
    ASSERT_EQ(want.size(), VirtualKeyCount);
    for (int code = 0; code < 256; ++code) {
        auto it = want.find(code);
        EXPECT_EQ(KeyScanMap[static_cast<size_t>(code)], it == want.end() ? -1 : it->second) << code;
    }
    for (const VirtualKey& k : VirtualKeys) EXPECT_FALSE(k.name.empty()) << k.code;
}

} // namespace
} // namespace atb::test
