// The file read with the standard library (no service of a run is started:
// no terminal, sound, media or dialog), checked, and its findings printed.
#include "driver/check_command.h"

#include "check/program_check.h"
#include "driver/session.h"
#include "platform/portable/file_bytes.h"

#include <cstdio>

namespace atb {

int runCheckCommand(const std::string& programArgument)
{
    std::string name = programFileName(programArgument);
    std::string bytes;
    if (!readFileBytes(name, bytes)) {
        std::fprintf(stderr, "atbasic: cannot read %s\n", name.c_str());
        return 2;
    }
    ProgramCheck check = checkProgram(bytes);
    std::string out;
    for (const Finding& f : check.findings) {
        out += name + ':' + std::to_string(f.row) + ':' + std::to_string(f.column) + ": " + errorWord(f.kind) + ' ' +
               f.explanation;
        if (f.line != 0) out += " (line " + std::to_string(f.line) + ')';
        out += '\n';
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
    return check.findings.empty() ? 0 : 1;
}

} // namespace atb
