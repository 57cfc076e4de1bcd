// Key events to key states: how long a key reads down after its press, its
// repeats and its release, in terminals with and without release events.
#include "platform/terminal/key_states.h"

#include <gtest/gtest.h>

using atb::KeyEvent;
using atb::KeyStates;

namespace {

TEST(KeyStates, WithoutReleasesAKeyLingersLongerOnceItRepeats)
{
    KeyStates k;
    KeyEvent a;
    a.scan = 30;
    a.mods = KeyEvent::Shift;
    k.apply(a, 1000);
    EXPECT_TRUE(k.isDown(30, 1000));
    EXPECT_TRUE(k.isDown(42, 1000));  // Shift inferred from the byte
    EXPECT_FALSE(k.isDown(31, 1000));
    EXPECT_TRUE(k.isDown(30, 1000 + KeyStates::FirstLingerMs - 1));
    EXPECT_FALSE(k.isDown(30, 1000 + KeyStates::FirstLingerMs));
    // Repeats: the first after the auto-repeat delay, then quickly.
    k.apply(a, 2000);
    k.apply(a, 2500);
    k.apply(a, 2530);
    EXPECT_TRUE(k.isDown(30, 2530 + KeyStates::RepeatLingerMs - 1));
    EXPECT_FALSE(k.isDown(30, 2530 + KeyStates::RepeatLingerMs));
    // A press long after is a single press again.
    k.apply(a, 9000);
    EXPECT_TRUE(k.isDown(30, 9000 + KeyStates::RepeatLingerMs + 1));
    static_assert(KeyStates::FirstLingerMs > 600, "longer than common auto-repeat delays");
}

// A key held in a terminal that only repeats its character: pressed at 0,
// repeated after the terminal's delay, then at its rate, released at 2000.
struct Hold {
    int64_t delayMs, gapMs;
};

void hold(KeyStates& k, int32_t scan, uint8_t mods, int64_t from, Hold h, int64_t untilMs)
{
    KeyEvent e;
    e.scan = scan;
    e.mods = mods;
    k.apply(e, from);
    for (int64_t t = from + h.delayMs; t <= from + untilMs; t += h.gapMs) k.apply(e, t);
}

TEST(KeyStates, AHeldKeyNeverReadsUpBeforeItsRepeatsStart)
{
    // The delays of real desktops: X's default, GNOME's and Windows', a short one.
    for (Hold h : {Hold{660, 40}, Hold{500, 33}, Hold{250, 30}}) {
        SCOPED_TRACE(h.delayMs);
        KeyStates k;
        hold(k, 30, 0, 0, h, 2000);
        int64_t last = 0;
        for (int64_t t = h.delayMs; t <= 2000; t += h.gapMs) last = t;
        // Replayed with a reading every millisecond: down throughout.
        KeyStates again;
        KeyEvent a;
        a.scan = 30;
        again.apply(a, 0);
        int64_t next = h.delayMs;
        for (int64_t t = 0; t <= last; ++t) {
            if (t == next) {
                again.apply(a, t);
                next += h.gapMs;
            }
            ASSERT_TRUE(again.isDown(30, t)) << t;
        }
        // Up soon after the key is let go.
        EXPECT_FALSE(k.isDown(30, last + KeyStates::RepeatLingerMs));
    }
}

TEST(KeyStates, TheRepeatDelaySeenSetsHowLongATapHolds)
{
    KeyEvent a;
    a.scan = 30;
    // Before any repeat: long enough for X's 660 ms default.
    KeyStates k;
    EXPECT_GT(k.firstLingerMs(), 660);
    // A hold repeating after 250 ms: a tap afterwards lingers a little longer than that.
    hold(k, 30, 0, 0, {250, 30}, 1000);
    EXPECT_EQ(k.firstLingerMs(), 250 + KeyStates::LingerMarginMs);
    k.apply(a, 5000);
    EXPECT_TRUE(k.isDown(30, 5000 + 250 + KeyStates::LingerMarginMs - 1));
    EXPECT_FALSE(k.isDown(30, 5000 + 250 + KeyStates::LingerMarginMs));
    // A delay longer than the linger: the first hold reads up once before its
    // repeats come, the next hold no more.
    KeyStates slow;
    slow.apply(a, 0);
    EXPECT_FALSE(slow.isDown(30, 900));
    for (int64_t t = 1000; t <= 2000; t += 40) slow.apply(a, t);
    EXPECT_EQ(slow.firstLingerMs(), 1000 + KeyStates::LingerMarginMs);
    KeyStates replay = slow;
    replay.apply(a, 10000);
    for (int64_t t = 10000; t < 11000; ++t) ASSERT_TRUE(replay.isDown(30, t)) << t;
    // Two taps of one key a second apart teach nothing, and each holds a full linger.
    KeyStates taps;
    taps.apply(a, 0);
    taps.apply(a, 1000);
    taps.apply(a, 2000);
    EXPECT_EQ(taps.firstLingerMs(), KeyStates::FirstLingerMs);
    EXPECT_TRUE(taps.isDown(30, 2000 + KeyStates::FirstLingerMs - 1));
}

TEST(KeyStates, AModifierSeenInACharacterComesUpWithItsKey)
{
    // Shift+A held in xterm: capitals repeat, then A is let go.
    KeyStates k;
    hold(k, 30, KeyEvent::Shift, 0, {500, 33}, 1500);
    int64_t last = 500 + (1000 / 33) * 33;
    EXPECT_TRUE(k.isDown(42, last));
    for (int64_t t = last; t < last + 1000; ++t) EXPECT_EQ(k.isDown(42, t), k.isDown(30, t)) << t;
    EXPECT_FALSE(k.isDown(42, last + KeyStates::RepeatLingerMs));
}

TEST(KeyStates, ANewKeyEndsTheLingerOfTheOthers)
{
    KeyStates k;
    KeyEvent right, up;
    right.scan = 205;
    up.scan = 200;
    up.mods = KeyEvent::Shift;
    k.apply(right, 0);
    k.apply(up, 10);
    EXPECT_FALSE(k.isDown(205, 10));
    EXPECT_TRUE(k.isDown(200, 10));
    EXPECT_TRUE(k.isDown(42, 10));
    k.apply(right, 20);  // without Shift this time
    EXPECT_FALSE(k.isDown(42, 20));
    EXPECT_FALSE(k.isDown(200, 20));
}

TEST(KeyStates, ReportedReleasesEndTheKeyWhateverTheTime)
{
    KeyStates k;
    KeyEvent e;
    e.scan = 200;
    e.explicitType = true;
    k.apply(e, 0);
    EXPECT_TRUE(k.isDown(200, 100000));
    e.type = KeyEvent::Repeat;
    k.apply(e, 100000);
    EXPECT_TRUE(k.isDown(200, 100001));
    e.type = KeyEvent::Release;
    k.apply(e, 100002);
    EXPECT_FALSE(k.isDown(200, 100002));
    EXPECT_FALSE(k.isDown(-1, 0));
    EXPECT_FALSE(k.isDown(256, 0));
}

} // namespace
