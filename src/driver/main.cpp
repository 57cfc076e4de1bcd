// atbasic PROGRAM.bas: runs a line-numbered BASIC program from its source file.
#include "driver/check_command.h"
#include "driver/options.h"
#include "driver/session.h"
#include "platform/system_platform.h"
#include "watch/trace.h"

#include <cstdio>
#include <memory>

int main(int argc, char** argv)
{
    atb::Options options = atb::readOptions(atb::SystemPlatform::commandLine(argc, argv));
    switch (options.action) {
    case atb::Options::Action::Help: atb::printUsage(); return 0;
    case atb::Options::Action::Version: atb::printVersion(); return 0;
    case atb::Options::Action::Check: return atb::runCheckCommand(options.checkFile);
    case atb::Options::Action::Refuse:
        std::fprintf(stderr,
                     "atbasic: %s\nUsage: atbasic [--trace FILE] [PROGRAM] or atbasic --check PROGRAM; "
                     "atbasic --help tells more.\n",
                     options.refusal.c_str());
        return 2;
    case atb::Options::Action::Run: break;
    }
    atb::SessionSetup setup;
    setup.args = std::move(options.args);
    setup.workingDirectory = atb::SystemPlatform::workingDirectory();
    setup.systemSoundPath = &atb::SystemPlatform::systemSoundPath;
    // The trace's file is made before the services take the terminal, so
    // that a file that cannot be made is told plainly.
    std::unique_ptr<atb::TraceOutput> traceOutput;
    // Made only when asked for: an empty optional of it would be 16 kB zeroed.
    std::unique_ptr<atb::Trace> trace;
    if (!options.traceFile.empty()) {
        std::string why;
        traceOutput = atb::SystemPlatform::openTrace(options.traceFile, why);
        if (!traceOutput) {
            std::fprintf(stderr, "atbasic: cannot write the trace to %s: %s\n", options.traceFile.c_str(), why.c_str());
            return 2;
        }
        trace = std::make_unique<atb::Trace>(*traceOutput);
        setup.watcher = trace.get();
    }
    {
        atb::SystemPlatform system;
        setup.notice = [&system](const std::string& line) { system.notice(line); };
        atb::runSession(system.platform(), setup);
    }
    return 0;
}
