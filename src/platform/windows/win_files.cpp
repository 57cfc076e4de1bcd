// CreateFileW without backup semantics, so a folder does not open; only disk files, read in 64 KiB
// pieces.
#include "platform/windows/win_files.h"

#include "platform/windows/wide_text.h"

#include <windows.h>

namespace atb::win {

bool readWholeFile(const std::string& utf8Path, size_t maxBytes, std::string& contents)
{
    contents.clear();
    if (utf8Path.empty()) return false;
    // A folder does not open without backup semantics.
    HANDLE h = CreateFileW(widen(utf8Path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    bool ok = GetFileType(h) == FILE_TYPE_DISK;
    char buffer[1 << 16];
    while (ok) {
        DWORD n = 0;
        if (!ReadFile(h, buffer, sizeof buffer, &n, nullptr)) {
            ok = false;
            break;
        }
        if (n == 0) break;
        if (contents.size() + n > maxBytes)
            ok = false;
        else
            contents.append(buffer, n);
    }
    CloseHandle(h);
    if (!ok) contents.clear();
    return ok;
}

bool isFile(const std::string& utf8Path)
{
    if (utf8Path.empty()) return false;
    DWORD attributes = GetFileAttributesW(widen(utf8Path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

} // namespace atb::win
