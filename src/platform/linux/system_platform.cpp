// The services of a Linux system, each from the backend that fits where
// stdin and stdout lead: the one place that puts the backends together.
#include "platform/system_platform.h"

#include "platform/mpv/mpv_media.h"
#include "platform/portable/platform_assembly.h"
#include "platform/portable/steady_clock.h"
#include "platform/portable/time_seeded_random.h"
#include "platform/posix/environment.h"
#include "platform/posix/posix_files.h"
#include "platform/posix/process.h"
#include "platform/posix/standard_streams.h"
#include "platform/posix/stderr_dialogs.h"
#include "platform/posix/trace_file.h"
#include "platform/posix/library_noise.h"
#include "platform/sdl/sdl_sound.h"
#include "platform/terminal/terminal_console.h"
#include "platform/terminal/terminal_dialogs.h"
#include "platform/terminal/terminal_keyboard.h"
#include "platform/terminal/tty.h"
#include "platform/zenity/zenity_dialogs.h"

#include <csignal>
#include <unistd.h>

namespace atb {

// On a terminal the terminal services; otherwise bytes in and out exactly.
// The terminal's keys are read only when its output is the terminal too.
struct SystemPlatform::Parts {
    StandardStreams streams;  // first: before any library can touch descriptors 0 to 2
    bool outTerminal = ::isatty(streams.out()) == 1;
    Tty tty{outTerminal ? streams.in() : -1, streams.out()};  // holds back the ending signals before any thread starts
    StdinSource input{streams.in()};
    PlatformAssembly assembly;
    SteadyClock clock;
    TimeSeededRandom random;
    PosixFiles files;
    StderrQuiet quiet;
    SdlSoundSlots sound{quiet};
    MpvMediaSlots media{quiet};
    std::unique_ptr<Dialogs> fallbackDialogs;
    std::unique_ptr<Dialogs> dialogs;

    Parts()
    {
        if (outTerminal)
            assembly.console = std::make_unique<TerminalConsole>(tty, input);
        else
            assembly.pipeConsole(
                [fd = streams.out()](const char* bytes, size_t size) { return StandardStreams::writeSome(fd, bytes, size); },
                input, ::isatty(streams.in()) == 1);
        if (tty.inputIsTerminal())
            assembly.keyboard = std::make_unique<TerminalKeyboard>(tty);
        else
            assembly.pipeKeyboard(input);
        if (tty.inputIsTerminal())
            fallbackDialogs = std::make_unique<TerminalDialogs>(tty);
        else
            fallbackDialogs = std::make_unique<StderrDialogs>(streams);
        std::string zenity = hasDisplay() ? findOnPath("zenity") : std::string();
        if (!zenity.empty())
            dialogs = std::make_unique<ZenityDialogs>(zenity, workingDirectory(), *fallbackDialogs);
        Dialogs& chosen = dialogs ? *dialogs : *fallbackDialogs;
        assembly.wire(clock, random, sound, media, chosen, files);
    }
};

SystemPlatform::SystemPlatform()
{
    // A closed output pipe shows up as a failed write, not a signal.
    std::signal(SIGPIPE, SIG_IGN);
    parts_ = std::make_unique<Parts>();
}

SystemPlatform::~SystemPlatform() = default;

Platform& SystemPlatform::platform() { return parts_->assembly.platform(); }

void SystemPlatform::notice(std::string_view line) { parts_->streams.notice(line); }

std::string SystemPlatform::systemSoundPath(int32_t slot) { return freedesktopSoundPath(slot); }

std::string SystemPlatform::workingDirectory() { return atb::workingDirectory(); }

std::vector<std::string> SystemPlatform::commandLine(int argc, char** argv) { return {argv, argv + argc}; }

std::unique_ptr<TraceOutput> SystemPlatform::openTrace(const std::string& path, std::string& why)
{
    return path == "-" ? TraceFile::standardError(why) : TraceFile::create(path, why);
}

} // namespace atb
