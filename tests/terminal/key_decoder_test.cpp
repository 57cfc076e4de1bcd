// Terminal bytes to key events.
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/key_states.h"

#include <gtest/gtest.h>

using atb::KeyDecoder;
using atb::KeyEvent;
using atb::KeyStates;

namespace {

// Short names for the modifier bits compared against KeyEvent::mods.
constexpr uint8_t S = KeyEvent::Shift, A = KeyEvent::Alt, C = KeyEvent::Ctrl;

// Feeds everything in one read, then, if a sequence is still incomplete, calls timeout so it is
// flushed as keys; this is how a lone "\x1b" yields Esc (scan 1).
std::vector<KeyEvent> decode(const std::string& bytes)
{
    KeyDecoder d;
    std::vector<KeyEvent> out;
    d.feed(bytes, out);
    if (d.pending()) d.timeout(out);
    return out;
}

} // namespace

// Each legacy input gives exactly one Press with explicitType false. The xterm modifier parameter
// is one plus the bits Shift 1, Alt 2, Ctrl 4: "\x1b[1;5C" gives Ctrl with Right (205),
// "\x1b[3;3~" Alt with Delete (211). A capital or shifted symbol carries Shift, as "!" does on the
// 1 key (scan 2).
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

// kitty's form: key code, an optional shifted alternate after a colon, then modifiers with the
// event type after a colon (2 repeat, 3 release). A modifier key's own event has mods 0, as 57441
// with ";2" shows. The final byte matters: "\x1b[13u" is Enter (28) while "\x1b[13;1:3~" is scan
// 61.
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

// Until the final byte of "\x1b[1;5D" arrives nothing is emitted; then Ctrl-Left (203) and q (16)
// come out in order and nothing is left pending.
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
    // Two Esc bytes give two Esc events, the second only through decode's timeout.
    ASSERT_EQ(twice.size(), 2u);
    EXPECT_EQ(twice[1].scan, 1);
}

// kitty 0.26 sends a plain arrow's first press in its legacy form; with the
// kitty flags pushed that is a press like any other, held until its release.
TEST(KeyDecoder, WithKittyFlagsEveryKeySequenceIsATrueEvent)
{
    KeyDecoder d;
    // With kitty flags on, even the legacy forms "\x1b[D", "\x1bOP" and "\x1b[15~" come out as
    // explicit Presses.
    d.setKitty(true);
    std::vector<KeyEvent> out;
    d.feed("\x1b[D\x1b[1;1:2D\x1b[1;1:3D\x1bOP\x1b[15~", out);
    ASSERT_EQ(out.size(), 5u);
    KeyEvent::Type types[] = {KeyEvent::Press, KeyEvent::Repeat, KeyEvent::Release, KeyEvent::Press, KeyEvent::Press};
    for (size_t i = 0; i < out.size(); ++i) {
        EXPECT_TRUE(out[i].explicitType) << i;
        EXPECT_EQ(out[i].type, types[i]) << i;
    }
    // An explicit Press keeps 203 down at 5000 ms; the Repeat at 5000 does not end it, only the
    // Release at 5001.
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
