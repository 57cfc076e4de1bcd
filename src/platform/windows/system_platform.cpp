// The services of a Windows system, each from the backend that fits where
// stdin and stdout lead: the one place that puts the Windows backends
// together.
#include "platform/system_platform.h"

#include "platform/portable/platform_assembly.h"
#include "platform/portable/time_seeded_random.h"
#include "platform/windows/console_host.h"
#include "platform/windows/console_keyboard.h"
#include "platform/windows/console_lines.h"
#include "platform/windows/dshow_media.h"
#include "platform/windows/dsound_slots.h"
#include "platform/windows/environment.h"
#include "platform/windows/std_error.h"
#include "platform/windows/stdin_bytes.h"
#include "platform/windows/trace_file.h"
#include "platform/windows/win_clock.h"
#include "platform/windows/win_console.h"
#include "platform/windows/win_dialogs.h"
#include "platform/windows/win_files.h"

#include <fcntl.h>
#include <io.h>
#include <cstdio>

namespace atb {

using namespace win;

namespace {

// atbasic reads and writes its standard handles itself, but should anything
// go through the C runtime's streams it must not translate line ends either.
bool binaryStreams()
{
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    return true;
}

// Fails on a closed pipe, a full disk, or no stdout at all.
size_t writeSome(HANDLE out, const char* bytes, size_t size)
{
    DWORD n = 0;
    if (!WriteFile(out, bytes, static_cast<DWORD>(size), &n, nullptr)) return 0;
    return n;
}

} // namespace

// On a console the console's services; otherwise bytes in and out exactly.
// Keys and typed lines come from the console whenever stdin is one.
struct SystemPlatform::Parts {
    bool binary = binaryStreams();
    ConsoleHost host;  // first: the console's state is saved and Ctrl-C handled before anything changes it
    StdError err{host.err()};
    StdinBytes stdinBytes{host.in()};
    ConsoleLines consoleLines{host};
    LineInput& lines = host.inputIsConsole() ? static_cast<LineInput&>(consoleLines) : stdinBytes;
    PlatformAssembly assembly;
    WinClock clock;
    TimeSeededRandom random;
    WinFiles files;
    DsoundSlots sound;
    DshowMediaSlots media;
    WinDialogs dialogs{err, win::workingDirectory()};

    Parts()
    {
        if (host.outputIsConsole())
            assembly.console = std::make_unique<WinConsole>(host, lines);
        else
            assembly.pipeConsole(
                [out = host.out()](const char* bytes, size_t size) { return writeSome(out, bytes, size); }, lines,
                host.inputIsConsole());
        if (host.inputIsConsole())
            assembly.keyboard = std::make_unique<ConsoleKeyboard>(host, wineTerminalConsole());
        else
            assembly.pipeKeyboard(stdinBytes);
        assembly.wire(clock, random, sound, media, dialogs, files);
    }
};

SystemPlatform::SystemPlatform() : parts_(std::make_unique<Parts>()) {}

SystemPlatform::~SystemPlatform() = default;

Platform& SystemPlatform::platform() { return parts_->assembly.platform(); }

void SystemPlatform::notice(std::string_view line) { parts_->err.line(line); }

std::string SystemPlatform::systemSoundPath(int32_t slot) { return windowsMediaSound(slot); }

std::string SystemPlatform::workingDirectory() { return win::workingDirectory(); }

std::vector<std::string> SystemPlatform::commandLine(int, char**) { return win::commandLine(); }

std::unique_ptr<TraceOutput> SystemPlatform::openTrace(const std::string& path, std::string& why)
{
    if (path == "-") return TraceFile::standardError(why);
    return TraceFile::create(path, why);
}

} // namespace atb
