// The piped console and keyboard made on request, and the Platform put together from them.
#include "platform/portable/platform_assembly.h"

#include "platform/portable/piped_console.h"
#include "platform/portable/piped_keyboard.h"

namespace atb {

void PlatformAssembly::pipeConsole(OutputBuffer::Writer write, LineInput& lines, bool inputInteractive)
{
    console = std::make_unique<PipedConsole>(std::move(write), lines, inputInteractive);
}

void PlatformAssembly::pipeKeyboard(ByteInput& bytes) { keyboard = std::make_unique<PipedKeyboard>(bytes); }

Platform& PlatformAssembly::wire(Clock& clock, RandomSource& random, SoundSlots& sound, MediaSlots& media,
                                 Dialogs& dialogs, Files& files)
{
    platform_.reset(new Platform{*console, *keyboard, clock, random, sound, media, dialogs, files});
    return *platform_;
}

} // namespace atb
