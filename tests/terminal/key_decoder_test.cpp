// Terminal bytes to key events, and key events to key states.
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/key_states.h"

#include <gtest/gtest.h>

using atb::KeyDecoder;
using atb::KeyEvent;
using atb::KeyStates;

namespace {

constexpr uint8_t S = KeyEvent::Shift, A = KeyEvent::Alt, C = KeyEvent::Ctrl;

std::vector<KeyEvent> decode(const std::string& bytes)
{
    KeyDecoder d;
    std::vector<KeyEvent> out;
    d.feed(bytes, out);
    if (d.pending()) d.timeout(out);
    return out;
}

} // namespace

TEST(KeyDecoder, OneKeyPerByteOrSequence)
{
    struct Case {
        std::string bytes;
        int32_t scan;
        uint8_t mods;
    } cases[] = {
        {"a", 30, 0},          {"Z", 44, S},          {"0", 11, 0},          {"!", 2, S},
        {" ", 57, 0},          {"\r", 28, 0},         {"\n", 28, 0},         {"\t", 15, 0},
        {"\x7f", 14, 0},       {"\x08", 14, 0},       {"\x1b", 1, 0},        {"-", 12, 0},
        {"\x01", 30, C},       {"\x1a", 44, C},       {"\x1b" "a", 30, A},   {"\x1b[A", 200, 0},
        {"\x1b[B", 208, 0},    {"\x1b[C", 205, 0},    {"\x1b[D", 203, 0},    {"\x1bOD", 203, 0},
        {"\x1b[H", 199, 0},    {"\x1b[F", 207, 0},    {"\x1b[1~", 199, 0},   {"\x1b[4~", 207, 0},
        {"\x1b[2~", 210, 0},   {"\x1b[3~", 211, 0},   {"\x1b[5~", 201, 0},   {"\x1b[6~", 209, 0},
        {"\x1bOP", 59, 0},     {"\x1bOS", 62, 0},     {"\x1b[[A", 59, 0},    {"\x1b[15~", 63, 0},
        {"\x1b[21~", 68, 0},   {"\x1b[23~", 87, 0},   {"\x1b[24~", 88, 0},   {"\x1b[1;5C", 205, C},
        {"\x1b[1;2A", 200, S}, {"\x1b[3;3~", 211, A}, {"\x1b[Z", 15, S},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        auto events = decode(c.bytes);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].scan, c.scan);
        EXPECT_EQ(events[0].mods, c.mods);
        EXPECT_EQ(events[0].type, KeyEvent::Press);
        EXPECT_FALSE(events[0].explicitType);
    }
}

TEST(KeyDecoder, KittyEventsCarryTheirTypeAndModifiers)
{
    struct Case {
        std::string bytes;
        int32_t scan;
        uint8_t mods;
        KeyEvent::Type type;
    } cases[] = {
        {"\x1b[97u", 30, 0, KeyEvent::Press},         {"\x1b[97;1:2u", 30, 0, KeyEvent::Repeat},
        {"\x1b[97;1:3u", 30, 0, KeyEvent::Release},   {"\x1b[97:65;2u", 30, S, KeyEvent::Press},
        {"\x1b[99;5u", 46, C, KeyEvent::Press},       {"\x1b[13u", 28, 0, KeyEvent::Press},
        {"\x1b[27;1:3u", 1, 0, KeyEvent::Release},    {"\x1b[57441;2u", 42, 0, KeyEvent::Press},
        {"\x1b[57442;5:3u", 29, 0, KeyEvent::Release}, {"\x1b[57443u", 56, 0, KeyEvent::Press},
        {"\x1b[57447u", 54, 0, KeyEvent::Press},       {"\x1b[57399u", 82, 0, KeyEvent::Press},
        {"\x1b[1;1:3A", 200, 0, KeyEvent::Release},   {"\x1b[5;1:2~", 201, 0, KeyEvent::Repeat},
        {"\x1b[13;1:3~", 61, 0, KeyEvent::Release},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        auto events = decode(c.bytes);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].scan, c.scan);
        EXPECT_EQ(events[0].mods, c.mods);
        EXPECT_EQ(events[0].type, c.type);
        EXPECT_TRUE(events[0].explicitType);
    }
}

TEST(KeyDecoder, SequencesSplitAcrossReadsWaitAndRepliesAreSkipped)
{
    KeyDecoder d;
    std::vector<KeyEvent> out;
    d.feed("\x1b", out);
    d.feed("[", out);
    EXPECT_TRUE(d.pending());
    d.feed("1;5", out);
    EXPECT_TRUE(out.empty());
    d.feed("Dq", out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].scan, 203);
    EXPECT_EQ(out[1].scan, 16);
    EXPECT_FALSE(d.pending());

    // Replies to queries, unknown sequences and non-ASCII text press nothing.
    EXPECT_TRUE(decode("\x1b[?1u\x1b[?64;1c\x1b[200~\x1b[99X\xc3\xa9").empty());
    // Two Esc presses in a row, and an Esc that ends a read alone.
    auto twice = decode("\x1b\x1b");
    ASSERT_EQ(twice.size(), 2u);
    EXPECT_EQ(twice[1].scan, 1);
}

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

// kitty 0.26 sends a plain arrow's first press in its legacy form; with the
// kitty flags pushed that is a press like any other, held until its release.
TEST(KeyDecoder, WithKittyFlagsEveryKeySequenceIsATrueEvent)
{
    KeyDecoder d;
    d.setKitty(true);
    std::vector<KeyEvent> out;
    d.feed("\x1b[D\x1b[1;1:2D\x1b[1;1:3D\x1bOP\x1b[15~", out);
    ASSERT_EQ(out.size(), 5u);
    KeyEvent::Type types[] = {KeyEvent::Press, KeyEvent::Repeat, KeyEvent::Release, KeyEvent::Press, KeyEvent::Press};
    for (size_t i = 0; i < out.size(); ++i) {
        EXPECT_TRUE(out[i].explicitType) << i;
        EXPECT_EQ(out[i].type, types[i]) << i;
    }
    KeyStates k;
    k.apply(out[0], 0);
    EXPECT_TRUE(k.isDown(203, 5000));  // no linger runs out while the key is held
    k.apply(out[1], 5000);
    k.apply(out[2], 5001);
    EXPECT_FALSE(k.isDown(203, 5001));
    // Without the flags, the same bare sequence is a key that lingers.
    KeyDecoder plain;
    out.clear();
    plain.feed("\x1b[D", out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_FALSE(out[0].explicitType);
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
    hold(k, 30, S, 0, {500, 33}, 1500);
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
