// CLS, LOC and CURH act in the console's direct mode, on only for their call;
// WAIT and VKEY show what was printed before they look at the keys.
#include "words/console_words.h"

#include "words/key_scan_map.h"

namespace atb {

int32_t wordCls(WordState& w)
{
    Console& c = w.platform.console;
    c.setDirectMode(true);
    c.clear();
    c.setDirectMode(false);
    return 0;
}

// The argument packs column * 100 + row.
int32_t wordLoc(WordState& w, int32_t n)
{
    Console& c = w.platform.console;
    c.setDirectMode(true);
    c.locate(n / 100, n % 100);
    c.setDirectMode(false);
    return 0;
}

// The argument packs background * 16 + foreground.
int32_t wordCol(WordState& w, int32_t n)
{
    w.platform.console.setColor(n % 16, n / 16);
    return 0;
}

int32_t wordPutc(WordState& w, int32_t n)
{
    require<Reason::PutcArgument>(w, n >= 0 && n <= LastCharCode);
    if (n != 0) {
        char ch = static_cast<char>(n);
        w.platform.console.print(std::string_view(&ch, 1));
    }
    return 0;
}

int32_t wordTab(WordState& w, int32_t n)
{
    w.platform.console.printBlanks(n);
    return 0;
}

int32_t wordCurh(WordState& w, int32_t n)
{
    require<Reason::CurhArgument>(w, n >= 0 && n <= MaxCursorHeight);
    Console& c = w.platform.console;
    c.setDirectMode(true);
    c.setCursorHeight(n);
    c.setDirectMode(false);
    return 0;
}

int32_t wordBeep(WordState& w)
{
    w.platform.console.print("\a");
    return 0;
}

// n >= 1 sleeps; otherwise polls every 100 ms until a key is down. Where no
// key can ever come (the end of piped input) the first poll ends the wait.
int32_t wordWait(WordState& w, int32_t n)
{
    Platform& p = w.platform;
    if (n >= 1) {
        p.console.flush();
        p.clock.sleepMs(n);
        return 0;
    }
    p.console.flush();
    for (;;) {
        p.clock.sleepMs(100);
        p.keyboard.examine();
        if (p.keyboard.isAnyPushed() || p.keyboard.exhausted()) return 0;
    }
}

int32_t wordVkey(WordState& w, int32_t n)
{
    if (n < 1 || n > 255) return 0;
    int32_t scan = KeyScanMap[static_cast<size_t>(n)];
    if (scan < 0) return 0;
    Platform& p = w.platform;
    p.console.flush();
    if (!p.keyboard.examine()) return 0;
    return p.keyboard.isPushed(scan) ? 1 : 0;
}

int32_t wordTime(WordState& w) { return runMs(w); }

} // namespace atb
