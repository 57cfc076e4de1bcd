// The services of atbasic in JavaScript: under Node.js, the command line's
// standard streams exactly as piped on any system; in the page's worker, the
// page's terminal, keys, sound and movies. The one place that puts the web's
// backends together.
#include "platform/system_platform.h"

#include "platform/portable/platform_assembly.h"
#include "platform/portable/time_seeded_random.h"
#include "platform/web/host.h"
#include "platform/web/node_stdin.h"
#include "platform/web/page_console.h"
#include "platform/web/page_keyboard.h"
#include "platform/web/page_slots.h"
#include "platform/web/web_clock.h"
#include "platform/web/web_dialogs.h"
#include "platform/web/web_files.h"

#include <unistd.h>

namespace atb {

struct SystemPlatform::Parts {
    bool node = atb_host_is_node() == 1;
    NodeStdin input;
    PlatformAssembly assembly;
    WebClock clock{node};
    TimeSeededRandom random;
    WebFiles files;
    WebDialogs dialogs{node};
    PageSoundSlots pageSound;
    PageMediaSlots pageMedia;
    SilentSlots silent;

    Parts()
    {
        if (node) {
            assembly.pipeConsole([](const char* bytes, size_t size) { return atb_node_write(1, bytes, size); }, input,
                                 atb_node_isatty(0) == 1);
            assembly.pipeKeyboard(input);
            assembly.wire(clock, random, silent, silent, dialogs, files);
        } else {
            assembly.console = std::make_unique<PageConsole>();
            assembly.keyboard = std::make_unique<PageKeyboard>();
            assembly.wire(clock, random, pageSound, pageMedia, dialogs, files);
        }
    }

    // The page learns that the run is over once everything it printed is shown.
    ~Parts()
    {
        if (node) return;
        assembly.console->flush();
        atb_page_ended();
    }
};

SystemPlatform::SystemPlatform() : parts_(std::make_unique<Parts>()) {}

SystemPlatform::~SystemPlatform() = default;

Platform& SystemPlatform::platform() { return parts_->assembly.platform(); }

void SystemPlatform::notice(std::string_view line) { parts_->dialogs.notice(line); }

// The page makes the four system sounds itself; Node.js plays nothing.
std::string SystemPlatform::systemSoundPath(int32_t slot)
{
    return atb_host_is_node() == 1 ? std::string() : "system:" + std::to_string(slot);
}

std::string SystemPlatform::workingDirectory()
{
    char buffer[4096];
    if (!::getcwd(buffer, sizeof buffer)) return "./";
    std::string dir(buffer);
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

std::vector<std::string> SystemPlatform::commandLine(int argc, char** argv) { return {argv, argv + argc}; }

} // namespace atb
