// CommandLineToArgvW and GetCurrentDirectoryW narrowed to UTF-8, WINDIR before
// GetSystemWindowsDirectoryW, and Wine told by ntdll's wine_get_version.
#include "platform/windows/environment.h"

#include "platform/platform.h"
#include "platform/windows/wide_text.h"

#include <windows.h>
#include <shellapi.h>

namespace atb::win {

// CommandLineToArgvW allocates one block, which LocalFree releases once every argument is
// narrowed. If the split fails, the result is an empty list.
std::vector<std::string> commandLine()
{
    std::vector<std::string> args;
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) return args;
    for (int i = 0; i < count; ++i) args.push_back(narrow(wide[i]));
    LocalFree(wide);
    return args;
}

std::string workingDirectory()
{
    // A first call with no buffer gives the length including the closing NUL, and the second gives
    // it without. For C:\Work these are 8 and 7.
    DWORD size = GetCurrentDirectoryW(0, nullptr);
    if (size == 0) return {};
    std::wstring dir(size, L'\0');
    DWORD n = GetCurrentDirectoryW(size, dir.data());
    // A result as large as the buffer means the directory grew between the two calls, and then
    // nothing is returned.
    if (n == 0 || n >= size) return {};
    dir.resize(n);
    std::string utf8 = narrow(dir);
    if (utf8.empty()) return {};
    if (utf8.back() != '\\' && utf8.back() != '/') utf8 += '\\';
    return utf8;
}

std::string windowsMediaSound(int32_t slot)
{
    static const char* const Names[SystemSoundCount] = {"chimes", "chord", "notify", "tada"};
    if (!isSystemSoundSlot(slot)) return {};
    // %WINDIR%, or else the system's Windows folder (never a user's private
    // one, which GetWindowsDirectory may give under Terminal Services).
    wchar_t folder[MAX_PATH];
    DWORD n = GetEnvironmentVariableW(L"WINDIR", folder, MAX_PATH);
    // A value too long for MAX_PATH gets back the size it needs, so it falls back just like an
    // unset WINDIR.
    if (n == 0 || n >= MAX_PATH) n = GetSystemWindowsDirectoryW(folder, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return {};
    std::string path = narrow(std::wstring_view(folder, n));
    if (path.back() != '\\') path += '\\';
    return path + "Media\\" + Names[slot - FirstSystemSoundSlot] + ".wav";
}

bool wineTerminalConsole()
{
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    // The wine_get_version export marks Wine's ntdll. GetModuleHandleW finds the already loaded
    // module without loading anything.
    bool wine = ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
    HWND window = GetConsoleWindow();
    return wine && (window == nullptr || !IsWindowVisible(window));
}

} // namespace atb::win
