// getcwd, with a "/" added where it has none.
#include "platform/web/working_directory.h"

#include <unistd.h>

namespace atb {

std::string webWorkingDirectory()
{
    char buffer[4096];
    if (!::getcwd(buffer, sizeof buffer)) return "./";
    std::string dir(buffer);
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

} // namespace atb
