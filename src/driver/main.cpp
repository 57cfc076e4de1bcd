// atbasic PROGRAM.bas: runs a line-numbered BASIC program from its source file.
#include "driver/session.h"
#include "platform/system_platform.h"

int main(int argc, char** argv)
{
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
