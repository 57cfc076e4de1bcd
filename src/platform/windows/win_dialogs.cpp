// GetOpenFileNameW in a single-threaded apartment and MessageBoxW, both owned by the console window;
// a box that cannot be shown gives way to a line on stderr.
#include "platform/windows/win_dialogs.h"

#include "platform/portable/message_line.h"
#include "platform/windows/wide_text.h"

#include <windows.h>
#include <commdlg.h>
#include <objbase.h>

#include <vector>

namespace atb::win {

namespace {

// The description, then the patterns, each ended by a NUL; a second NUL ends the list.
std::wstring programFilter()
{
    std::string filter(ProgramFilterName);
    filter += '\0';
    for (std::string_view extension : ProgramExtensions) {
        if (filter.back() != '\0') filter += ';';
        filter += "*.";
        filter += extension;
    }
    filter += '\0';
    std::wstring wide = widen(filter);
    wide += L'\0';
    return wide;
}

// The dialogs belong in front of the console the program runs in.
HWND owner() { return GetConsoleWindow(); }

} // namespace

std::string WinDialogs::chooseProgramFile()
{
    std::wstring title = widen(ProgramDialogTitle);
    std::wstring filter = programFilter();
    std::wstring initial = widen(workingDirectory_);
    std::vector<wchar_t> file(32768, L'\0');
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner();
    ofn.lpstrFilter = filter.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = static_cast<DWORD>(file.size());
    ofn.lpstrInitialDir = initial.empty() ? nullptr : initial.c_str();
    ofn.lpstrTitle = title.c_str();
    ofn.Flags = OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY | OFN_EXPLORER;
    // The dialog's shell parts want a single-threaded COM apartment.
    HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    BOOL chosen = GetOpenFileNameW(&ofn);
    if (SUCCEEDED(com)) CoUninitialize();
    if (!chosen) return {};  // cancelled, or no dialog could be shown
    return narrow(file.data());
}

// The box shows the text alone; the line that stands in for it on stderr
// also names its subject, as there is nothing else to tell which file it is.
void WinDialogs::messageBox(std::string_view title, std::string_view text, std::string_view subject)
{
    std::wstring wideTitle = widen(title), wideText = widen(text);
    int answer = MessageBoxW(owner(), wideText.c_str(), wideTitle.c_str(), MB_OK | MB_ICONINFORMATION | MB_SETFOREGROUND);
    if (answer == IDOK) return;
    err_.line(messageLine(title, text, subject));
}

} // namespace atb::win
