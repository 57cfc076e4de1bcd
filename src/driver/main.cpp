// atbasic PROGRAM.bas: runs a line-numbered BASIC program from its source file.
#include "driver/options.h"
#include "driver/session.h"
#include "platform/system_platform.h"

int main(int argc, char** argv)
{
    if (atb::optionsHandled(argc, argv)) return 0;
    atb::SessionSetup setup;
    setup.args = atb::SystemPlatform::commandLine(argc, argv);
    setup.workingDirectory = atb::SystemPlatform::workingDirectory();
    setup.systemSoundPath = &atb::SystemPlatform::systemSoundPath;
    {
        atb::SystemPlatform system;
        setup.notice = [&system](const std::string& line) { system.notice(line); };
        atb::runSession(system.platform(), setup);
    }
    return 0;
}
