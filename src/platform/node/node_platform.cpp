// The services of atbasic under Node.js: the command line's standard streams,
// exactly as piped on any system; nothing is drawn or heard. The one place
// that puts the command line's backends together.
#include "platform/system_platform.h"

#include "platform/node/node_clock.h"
#include "platform/node/node_dialogs.h"
#include "platform/node/node_host.h"
#include "platform/node/node_stdin.h"
#include "platform/node/node_trace_file.h"
#include "platform/node/silent_slots.h"
#include "platform/portable/platform_assembly.h"
#include "platform/portable/time_seeded_random.h"
#include "platform/web/web_files.h"
#include "platform/web/working_directory.h"

namespace atb {

struct SystemPlatform::Parts {
    NodeStdin input;
    PlatformAssembly assembly;
    NodeClock clock;
    TimeSeededRandom random;
    WebFiles files;
    NodeDialogs dialogs;
    SilentSlots silent;

    Parts()
    {
        assembly.pipeConsole([](const char* bytes, size_t size) { return atb_node_write(1, bytes, size); }, input,
                             atb_node_isatty(0) == 1);
        assembly.pipeKeyboard(input);
        assembly.wire(clock, random, silent, silent, dialogs, files);
    }
};

SystemPlatform::SystemPlatform() : parts_(std::make_unique<Parts>()) {}

SystemPlatform::~SystemPlatform() = default;

Platform& SystemPlatform::platform() { return parts_->assembly.platform(); }

void SystemPlatform::notice(std::string_view line) { parts_->dialogs.notice(line); }

// Nothing is heard under Node.js.
std::string SystemPlatform::systemSoundPath(int32_t) { return {}; }

std::string SystemPlatform::workingDirectory() { return webWorkingDirectory(); }

std::vector<std::string> SystemPlatform::commandLine(int argc, char** argv) { return {argv, argv + argc}; }

std::unique_ptr<TraceOutput> SystemPlatform::openTrace(const std::string& path, std::string& why)
{
    return NodeTraceFile::open(path, why);
}

} // namespace atb
