// Console colours: attribute numbers to a terminal emulator's palette.
#include "platform/portable/ansi.h"

#include <gtest/gtest.h>

namespace atb {
namespace {

TEST(TerminalColors, AttributeBitsBecomeTheSixteenTerminalColours)
{
    struct Case {
        int32_t fg, bg;
        const char* sequence;
    } cases[] = {
        {15, 1, "\x1b[97;44m"}, {7, 0, "\x1b[37;40m"}, {1, 4, "\x1b[34;41m"}, {8, 15, "\x1b[90;107m"},
        {6, 3, "\x1b[33;46m"},  {12, 9, "\x1b[91;104m"}, {0, 16, ""},         {16, 0, ""},
        {-1, 0, ""},            {0, -77, ""},
    };
    // Bits 0 and 2 swap for the ANSI palette: fg 1 gives 34 and bg 4 gives 41; 8 to 15 take the
    // bright codes from 90 and 100 up; either value outside 0..15 yields nothing.
    for (const Case& c : cases) EXPECT_EQ(ansi::colors(c.fg, c.bg), c.sequence);
}

} // namespace
} // namespace atb
