// The services of a run in the page's worker: the page's terminal, keys,
// sound and movies. The one place that puts the page's backends together.
#include "platform/system_platform.h"

#include "page/page_clock.h"
#include "page/page_console.h"
#include "page/page_dialogs.h"
#include "page/page_host.h"
#include "page/page_keyboard.h"
#include "page/page_slots.h"
#include "platform/portable/platform_assembly.h"
#include "platform/portable/time_seeded_random.h"
#include "platform/web/web_files.h"
#include "platform/web/working_directory.h"

namespace atb {

struct SystemPlatform::Parts {
    PlatformAssembly assembly;
    PageClock clock;
    TimeSeededRandom random;
    WebFiles files;
    PageDialogs dialogs;
    PageSoundSlots sound;
    PageMediaSlots media;

    Parts()
    {
        assembly.console = std::make_unique<PageConsole>();
        assembly.keyboard = std::make_unique<PageKeyboard>();
        assembly.wire(clock, random, sound, media, dialogs, files);
    }

    // The page learns that the run is over once everything it printed is shown.
    ~Parts()
    {
        assembly.console->flush();
        atb_page_ended();
    }
};

SystemPlatform::SystemPlatform() : parts_(std::make_unique<Parts>()) {}

SystemPlatform::~SystemPlatform() = default;

Platform& SystemPlatform::platform() { return parts_->assembly.platform(); }

void SystemPlatform::notice(std::string_view line) { parts_->dialogs.notice(line); }

// The page makes the four system sounds itself.
std::string SystemPlatform::systemSoundPath(int32_t slot) { return pageSystemSoundName(slot); }

std::string SystemPlatform::workingDirectory() { return webWorkingDirectory(); }

std::vector<std::string> SystemPlatform::commandLine(int argc, char** argv) { return {argv, argv + argc}; }

// The page watches its runs with its own debugger, not a trace.
std::unique_ptr<TraceOutput> SystemPlatform::openTrace(const std::string&, std::string& why)
{
    why = "the page has no trace files";
    return nullptr;
}

} // namespace atb
