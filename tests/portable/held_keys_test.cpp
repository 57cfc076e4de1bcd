// The keys held and tapped that the Windows console and the page share: what each look sees.
#include "platform/portable/held_keys.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace atb {
namespace {

// Scan codes handed to HeldKeys; the tap cases press and release only A, so isAnyDown must agree
// with isDown(A) in every look.
constexpr int32_t A = 30, B = 48;

// What look(ms) shows of key A, after the key events given.
struct Look {
    // Time of the look, in the same milliseconds as the event times; down is what both isDown(A)
    // and isAnyDown must report then.
    double ms;
    bool down;
};

struct TapCase {
    const char* what;
    std::vector<std::pair<double, bool>> events;  // at ms, down (true) or up
    std::vector<Look> looks;
};

// Lets gtest name a failing parameter by its description rather than by its raw bytes.
void PrintTo(const TapCase& c, std::ostream* os) { *os << c.what; }

class HeldKeysTaps : public ::testing::TestWithParam<TapCase> {};

TEST_P(HeldKeysTaps, EachLookSeesTheKeyAsTheRuleSays)
{
    const TapCase& c = GetParam();
    HeldKeys keys;
    size_t next = 0;
    for (const Look& look : c.looks) {
        // Before each look, every event at or before its time is applied, so an event at exactly
        // the look's ms counts first: in the held case the release at 5000 precedes the look at
        // 5000, which then reads up. Looks must come in ascending time.
        for (; next < c.events.size() && c.events[next].first <= look.ms; ++next) {
            if (c.events[next].second)
                keys.down(A, c.events[next].first);
            else
                keys.up(A);
        }
        keys.look(look.ms);
        EXPECT_EQ(keys.isDown(A), look.down) << c.what << ", looking at " << look.ms << " ms";
        EXPECT_EQ(keys.isAnyDown(), look.down) << c.what << ", looking at " << look.ms << " ms";
    }
}

// Worked second case: press at 0 and release at 1 are both applied before the look at 500, which
// still reads down; the look at 501 reads up.
INSTANTIATE_TEST_SUITE_P(
    Rule, HeldKeysTaps,
    ::testing::Values(
        TapCase{"a quick tap reads down in every look for 100 ms",
                {{0, true}, {5, false}},
                {{10, true}, {40, true}, {99.9, true}, {100, false}, {200, false}}},
        TapCase{"a tap no look saw in time reads down once, at the first look after it",
                {{0, true}, {1, false}},
                {{500, true}, {501, false}}},
        TapCase{"a held key reads down until it comes up, then at once up",
                {{0, true}, {5000, false}},
                {{50, true}, {1000, true}, {4999, true}, {5000, false}}},
        TapCase{"a second tap reads down for 100 ms from its own press",
                {{0, true}, {1, false}, {80, true}, {81, false}},
                {{50, true}, {90, true}, {179, true}, {180, false}}},
        TapCase{"an auto-repeat while held changes nothing",
                {{0, true}, {500, true}, {530, true}, {540, false}},
                {{520, true}, {539, true}, {629, true}, {630, false}}}));

// B is pressed at 10 and released unseen; without allUp the look at 11 would read it down under
// the 100 ms rule.
TEST(HeldKeys, AllUpReleasesHeldKeysAndTapsNotYetSeen)
{
    HeldKeys keys;
    keys.down(A, 0);
    keys.down(B, 10);
    keys.up(B);
    keys.allUp();
    keys.look(11);
    EXPECT_FALSE(keys.isDown(A));
    EXPECT_FALSE(keys.isDown(B));
    EXPECT_FALSE(keys.isAnyDown());
    // The release that follows changes nothing; the next press counts again.
    keys.up(A);
    keys.down(A, 20);
    keys.look(21);
    EXPECT_TRUE(keys.isDown(A));
}

// -1 and 256 fall outside the table and stay up; 255 reads down through isDown, yet isAnyDown
// ignores it.
TEST(HeldKeys, ScanCodesOutsideTheTableAreNeverDownAnd255IsNoKeyForAny)
{
    HeldKeys keys;
    keys.down(-1, 0);
    keys.down(256, 0);
    keys.down(255, 0);
    keys.look(1);
    EXPECT_FALSE(keys.isDown(-1));
    EXPECT_FALSE(keys.isDown(256));
    EXPECT_TRUE(keys.isDown(255));
    EXPECT_FALSE(keys.isAnyDown());
}

} // namespace
} // namespace atb
