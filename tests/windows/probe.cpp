// probe.exe: what the Windows tests cannot see from outside Wine. Built for
// the tests only, by run.py, never part of atbasic.
//
//   probe console-run RESULT EXE [ARGS...]
//       Sets the console to a state of its own (text attribute, cursor,
//       input and output modes), runs EXE in the same console, and writes
//       to RESULT (UTF-8) the child's exit status and whether each part of
//       the console's state is as it was set. Ctrl-C reaches the child and
//       leaves the probe running.
//   probe dialog TITLE
//       Waits for the dialog window of that title and prints, one per line,
//       "filter=" the selected file type, "folder=" the folder shown,
//       "file=" each name in the list of files (which the dialog may still
//       be filling).
//   probe message TITLE
//       Waits for the message box of that title and prints "text=" its text
//       and "button=" each button's text.
//   probe version FILE
//       Prints what Explorer reads from FILE's resources: "fixed=" the
//       numeric file version, a "NAME=" line for each version string, and
//       "icons=" the number of icons in it.
//   probe open FILE
//       Runs FILE as Explorer's "Open" would: asks the shell for the command
//       its type registers, prints "command=" that command, then runs it
//       with "%1" replaced by FILE, in the probe's own folder and with the
//       probe's standard handles, and exits with its status.
#include <windows.h>
#include <commctrl.h>
#include <shlwapi.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string utf8(const std::wstring& w)
{
    if (w.empty()) return {};
    int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), s.data(), n, nullptr, nullptr);
    return s;
}

std::wstring wide(const char* s)
{
    int n = MultiByteToWideChar(CP_UTF8, 0, s, -1, nullptr, 0);
    std::wstring w(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, s, -1, w.data(), n);
    w.resize(static_cast<size_t>(n > 0 ? n - 1 : 0));
    return w;
}

std::wstring textOf(HWND w)
{
    wchar_t buffer[1024] = {};
    SendMessageTimeoutW(w, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(buffer), SMTO_ABORTIFHUNG, 5000, nullptr);
    return buffer;
}

std::wstring classOf(HWND w)
{
    wchar_t buffer[256] = {};
    GetClassNameW(w, buffer, 256);
    return buffer;
}

std::vector<HWND> descendants(HWND parent)
{
    std::vector<HWND> all;
    EnumChildWindows(
        parent,
        [](HWND w, LPARAM list) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(w);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&all));
    return all;
}

HWND waitForDialog(const std::wstring& title)
{
    for (int i = 0; i < 600; ++i) {
        HWND w = FindWindowW(L"#32770", title.c_str());
        if (w != nullptr && IsWindowVisible(w)) return w;
        Sleep(100);
    }
    return nullptr;
}

// The items of a list view in another process: its texts are read through
// memory lent in that process.
std::vector<std::wstring> listItems(HWND list)
{
    std::vector<std::wstring> items;
    DWORD pid = 0;
    GetWindowThreadProcessId(list, &pid);
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (process == nullptr) return items;
    constexpr size_t Chars = 512;
    void* remote = VirtualAllocEx(process, nullptr, sizeof(LVITEMW) + Chars * sizeof(wchar_t), MEM_COMMIT, PAGE_READWRITE);
    auto* remoteText = reinterpret_cast<wchar_t*>(static_cast<char*>(remote) + sizeof(LVITEMW));
    LRESULT count = SendMessageW(list, LVM_GETITEMCOUNT, 0, 0);
    for (LRESULT i = 0; remote != nullptr && i < count; ++i) {
        LVITEMW item{};
        item.iSubItem = 0;
        item.pszText = remoteText;
        item.cchTextMax = Chars;
        SIZE_T done = 0;
        WriteProcessMemory(process, remote, &item, sizeof item, &done);
        SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(remote));
        wchar_t text[Chars] = {};
        ReadProcessMemory(process, remoteText, text, sizeof text - sizeof(wchar_t), &done);
        items.emplace_back(text);
    }
    if (remote != nullptr) VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    CloseHandle(process);
    return items;
}

int dialog(const std::wstring& title)
{
    HWND d = waitForDialog(title);
    if (d == nullptr) return 2;
    HWND filter = GetDlgItem(d, 0x470);  // cmb1: the file types
    HWND folder = GetDlgItem(d, 0x471);  // cmb2: the folder looked in
    std::printf("filter=%s\n", utf8(filter ? textOf(filter) : L"").c_str());
    std::printf("folder=%s\n", utf8(folder ? textOf(folder) : L"").c_str());
    for (HWND w : descendants(d))
        if (classOf(w) == L"SysListView32")
            for (const std::wstring& name : listItems(w)) std::printf("file=%s\n", utf8(name).c_str());
    return 0;
}

int message(const std::wstring& title)
{
    HWND d = waitForDialog(title);
    if (d == nullptr) return 2;
    for (HWND w : descendants(d)) {
        std::wstring cls = classOf(w);
        if (cls == L"Static" && !textOf(w).empty()) std::printf("text=%s\n", utf8(textOf(w)).c_str());
        if (cls == L"Button") std::printf("button=%s\n", utf8(textOf(w)).c_str());
    }
    return 0;
}

BOOL WINAPI survive(DWORD) { return TRUE; }

int consoleRun(const char* resultPath, int argc, wchar_t** argv)
{
    HANDLE in = GetStdHandle(STD_INPUT_HANDLE), out = GetStdHandle(STD_OUTPUT_HANDLE);
    const WORD attribute = 0x1E;  // yellow on blue
    const CONSOLE_CURSOR_INFO cursor{37, TRUE};
    const DWORD inMode = ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_WINDOW_INPUT |
                         ENABLE_MOUSE_INPUT | ENABLE_INSERT_MODE | ENABLE_EXTENDED_FLAGS;
    const DWORD outMode = ENABLE_PROCESSED_OUTPUT;
    SetConsoleTextAttribute(out, attribute);
    SetConsoleCursorInfo(out, &cursor);
    SetConsoleMode(in, inMode);
    SetConsoleMode(out, outMode);
    SetConsoleCtrlHandler(&survive, TRUE);

    std::wstring command;
    for (int i = 0; i < argc; ++i) {
        if (i > 0) command += L' ';
        command += L'"';
        command += argv[i];
        command += L'"';
    }
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    std::string result;
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi)) {
        result = "start failed\n";
    } else {
        WaitForSingleObject(pi.hProcess, INFINITE);
        DWORD status = 0;
        GetExitCodeProcess(pi.hProcess, &status);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
        CONSOLE_SCREEN_BUFFER_INFO info{};
        GetConsoleScreenBufferInfo(out, &info);
        CONSOLE_CURSOR_INFO nowCursor{};
        GetConsoleCursorInfo(out, &nowCursor);
        DWORD nowIn = 0, nowOut = 0;
        GetConsoleMode(in, &nowIn);
        GetConsoleMode(out, &nowOut);
        char line[512];
        std::snprintf(line, sizeof line,
                      "status=%lu\nattribute=%s %#x\ncursor=%s %lu %d\ninput-mode=%s %#lx\noutput-mode=%s %#lx\n",
                      status, info.wAttributes == attribute ? "same" : "changed", info.wAttributes,
                      nowCursor.dwSize == cursor.dwSize && nowCursor.bVisible == cursor.bVisible ? "same" : "changed",
                      nowCursor.dwSize, nowCursor.bVisible, (nowIn & ~0x100UL) == inMode ? "same" : "changed", nowIn,
                      nowOut == outMode ? "same" : "changed", nowOut);
        result = line;
    }
    FILE* f = _wfopen(wide(resultPath).c_str(), L"wb");
    if (f == nullptr) return 2;
    std::fputs(result.c_str(), f);
    std::fclose(f);
    return 0;
}

int version(const wchar_t* file)
{
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeW(file, &ignored);
    std::vector<BYTE> block(size);
    if (size == 0 || !GetFileVersionInfoW(file, 0, size, block.data())) {
        std::printf("fixed=none\n");
    } else {
        VS_FIXEDFILEINFO* fixed = nullptr;
        UINT length = 0;
        if (VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) && fixed != nullptr)
            std::printf("fixed=%lu.%lu.%lu.%lu\n", fixed->dwFileVersionMS >> 16, fixed->dwFileVersionMS & 0xffff,
                        fixed->dwFileVersionLS >> 16, fixed->dwFileVersionLS & 0xffff);
        for (const wchar_t* name : {L"ProductName", L"ProductVersion", L"FileVersion", L"FileDescription",
                                    L"OriginalFilename"}) {
            wchar_t* text = nullptr;
            std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
            if (VerQueryValueW(block.data(), path.c_str(), reinterpret_cast<void**>(&text), &length) && text)
                std::printf("%s=%s\n", utf8(name).c_str(), utf8(text).c_str());
        }
    }
    std::printf("icons=%u\n", ExtractIconExW(file, -1, nullptr, nullptr, 0));
    return 0;
}

int open(const std::wstring& file)
{
    std::wstring type = file.substr(file.find_last_of(L'.') == std::wstring::npos ? file.size()
                                                                                   : file.find_last_of(L'.'));
    wchar_t command[2048];
    DWORD length = 2048;
    if (AssocQueryStringW(0, ASSOCSTR_COMMAND, type.c_str(), L"open", command, &length) != S_OK) {
        std::printf("command=none\n");
        return 3;
    }
    std::printf("command=%s\n", utf8(command).c_str());
    std::fflush(stdout);
    std::wstring line = command;
    for (size_t at = line.find(L"%1"); at != std::wstring::npos; at = line.find(L"%1", at + file.size()))
        line.replace(at, 2, file);
    STARTUPINFOW start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    start.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    start.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    for (HANDLE h : {start.hStdInput, start.hStdOutput, start.hStdError})
        SetHandleInformation(h, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start, &process))
        return 4;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(status);
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 3) return 2;
    std::wstring what = argv[1];
    if (what == L"dialog") return dialog(argv[2]);
    if (what == L"message") return message(argv[2]);
    if (what == L"version") return version(argv[2]);
    if (what == L"open") return open(argv[2]);
    if (what == L"console-run" && argc >= 4) return consoleRun(utf8(argv[2]).c_str(), argc - 3, argv + 3);
    return 2;
}
