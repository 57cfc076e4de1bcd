/*
 * Builds this process's services and picks the console, keyboard and dialogs according to whether
 * stdout and stdin are terminals and whether a graphical display is set. Parts holds every service
 * as a member, declared in the order they must be built. Its constructor then wires the chosen
 * services into one Platform, which platform() returns. The constructor ignores SIGPIPE before
 * Parts is made. Static helpers give a system sound's file path and the working directory ending
 * in a slash.
 */
#include "platform/system_platform.h"

#include "platform/mpv_media.h"
#include "platform/plain_console.h"
#include "platform/quiet_libraries.h"
#include "platform/sdl_sound.h"
#include "platform/standard_streams.h"
#include "platform/system_services.h"
#include "platform/terminal_console.h"
#include "platform/terminal_dialogs.h"
#include "platform/terminal_keyboard.h"
#include "platform/tty.h"
#include "platform/zenity_dialogs.h"

#include <csignal>
#include <cstdlib>
#include <unistd.h>

namespace atb {

namespace {

// A variable that is set but empty counts as no display.
bool hasDisplay()
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* v = std::getenv(name);
        if (v != nullptr && *v != '\0') return true;
    }
    return false;
}

} // namespace

// On a terminal the terminal services; otherwise bytes in and out exactly.
// The terminal's keys are read only when its output is the terminal too.
struct SystemPlatform::Parts {
    StandardStreams streams;  // first: before any library can touch descriptors 0 to 2
    bool outTerminal = ::isatty(streams.out()) == 1;
    // When stdout is not a terminal, -1 is passed as the input, which keeps key reading off the
    // terminal as the comment above requires.
    Tty tty{outTerminal ? streams.in() : -1, streams.out()};  // holds back the ending signals before any thread starts
    StdinSource input{streams.in()};
    std::unique_ptr<Console> console;
    std::unique_ptr<Keyboard> keyboard;
    SteadyClock clock;
    TimeSeededRandom random;
    StderrQuiet quiet;
    // sound and media keep a reference to quiet, so quiet must be declared above them, because
    // members are built in declaration order.
    SdlSoundSlots sound{quiet};
    MpvMediaSlots media{quiet};
    std::unique_ptr<Dialogs> fallbackDialogs;
    std::unique_ptr<Dialogs> dialogs;
    // Declared last because it refers to the members above, so it is destroyed before any of them.
    std::unique_ptr<Platform> platform;

    Parts()
    {
        if (outTerminal)
            console = std::make_unique<TerminalConsole>(tty, input);
        else
            console = std::make_unique<PlainConsole>(input, streams.out());
        if (tty.inputIsTerminal())
            keyboard = std::make_unique<TerminalKeyboard>(tty);
        else
            keyboard = std::make_unique<PipeKeyboard>(input);
        if (tty.inputIsTerminal())
            fallbackDialogs = std::make_unique<TerminalDialogs>(tty);
        else
            fallbackDialogs = std::make_unique<StderrDialogs>(streams);
        // Zenity is searched for only when there is a display. An empty result leaves dialogs null
        // and the terminal or stderr dialogs are used, and zenity also keeps them as its fallback.
        std::string zenity = hasDisplay() ? ZenityDialogs::findOnPath("zenity") : std::string();
        if (!zenity.empty())
            dialogs = std::make_unique<ZenityDialogs>(zenity, workingDirectory(), *fallbackDialogs);
        Dialogs& chosen = dialogs ? *dialogs : *fallbackDialogs;
        platform.reset(new Platform{*console, *keyboard, clock, random, sound, media, chosen});
    }
};

SystemPlatform::SystemPlatform()
{
    // A closed output pipe shows up as a failed write, not a signal.
    std::signal(SIGPIPE, SIG_IGN);
    parts_ = std::make_unique<Parts>();
}

SystemPlatform::~SystemPlatform() = default;

Platform& SystemPlatform::platform() { return *parts_->platform; }

void SystemPlatform::notice(std::string_view line) { parts_->streams.notice(line); }

std::string SystemPlatform::systemSoundPath(int32_t slot)
{
    static const char* const Names[] = {"bell", "dialog-information", "message", "complete"};
    // Slots 16 to 19 index Names 0 to 3, so slot 17 gives .../stereo/dialog-information.oga, and
    // any other slot gives an empty string.
    if (slot < 16 || slot > 19) return {};
    return std::string("/usr/share/sounds/freedesktop/stereo/") + Names[slot - 16] + ".oga";
}

std::string SystemPlatform::workingDirectory()
{
    char buffer[4096];
    // A path longer than the buffer makes getcwd fail, which yields an empty string rather than a
    // cut-off path, and a root of "/" already ends in a slash so nothing is added.
    if (::getcwd(buffer, sizeof buffer) == nullptr) return {};
    std::string dir(buffer);
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

} // namespace atb
