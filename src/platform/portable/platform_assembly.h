// What every system's composition root does alike: the console and keyboard
// it chose, or the piped ones where stdout leads to no console, wired with
// the other services into the Platform of a run.
#pragma once

#include "platform/platform.h"
#include "platform/portable/byte_input.h"
#include "platform/portable/line_input.h"
#include "platform/portable/output_buffer.h"

#include <memory>

namespace atb {

class PlatformAssembly {
public:
    std::unique_ptr<Console> console;
    std::unique_ptr<Keyboard> keyboard;

    // stdout is a pipe or a file: the bytes written are exactly the
    // program's. inputInteractive: stdin is a terminal or console.
    void pipeConsole(OutputBuffer::Writer write, LineInput& lines, bool inputInteractive);
    // stdin is a pipe or a file: each byte that arrives is its key pressed.
    void pipeKeyboard(ByteInput& bytes);
    // The Platform of the run, on the console and keyboard chosen above.
    Platform& wire(Clock& clock, RandomSource& random, SoundSlots& sound, MediaSlots& media, Dialogs& dialogs,
                   Files& files);
    Platform& platform() { return *platform_; }

private:
    std::unique_ptr<Platform> platform_;
};

} // namespace atb
