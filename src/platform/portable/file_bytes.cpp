// The name made a path from UTF-8, so that names in any script open on every
// system (wide characters on Windows); read in 64 KiB pieces.
#include "platform/portable/file_bytes.h"

#include "platform/platform.h"

#include <filesystem>
#include <fstream>

namespace atb {

bool readFileBytes(const std::string& utf8Path, std::string& contents)
{
    contents.clear();
    if (utf8Path.empty()) return false;
    std::filesystem::path path(std::u8string(reinterpret_cast<const char8_t*>(utf8Path.data()), utf8Path.size()));
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) return false;
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    char buffer[1 << 16];
    while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
        auto n = static_cast<size_t>(file.gcount());
        if (contents.size() + n > Files::MaxBytes) {
            contents.clear();
            return false;
        }
        contents.append(buffer, n);
    }
    if (file.bad()) {
        contents.clear();
        return false;
    }
    return true;
}

} // namespace atb
