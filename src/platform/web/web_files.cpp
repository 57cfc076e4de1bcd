// stat to refuse a folder, then fread in 64 KiB pieces up to Files::MaxBytes.
#include "platform/web/web_files.h"

#include <cstdio>
#include <sys/stat.h>

namespace atb {

// Gives true with the whole file, or false with contents left empty: an empty path, a path that
// fails stat, a folder, a file that will not open, a read error, or one larger than MaxBytes.
bool WebFiles::readWhole(const std::string& path, std::string& contents)
{
    contents.clear();
    if (path.empty()) return false;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return false;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    bool ok = true;
    char buffer[1 << 16];
    for (;;) {
        size_t n = std::fread(buffer, 1, sizeof buffer, file);
        if (n == 0) {
            ok = std::ferror(file) == 0;
            break;
        }
        // A file of exactly MaxBytes is kept; a piece that would pass it ends the read before it
        // is appended.
        if (contents.size() + n > MaxBytes) {
            ok = false;
            break;
        }
        contents.append(buffer, n);
    }
    std::fclose(file);
    if (!ok) contents.clear();
    return ok;
}

} // namespace atb
