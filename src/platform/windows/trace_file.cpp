// CreateFileW with CREATE_ALWAYS, or stderr's handle duplicated, and WriteFile until all is written.
#include "platform/windows/trace_file.h"

#include "platform/windows/wide_text.h"

#include <windows.h>

namespace atb::win {

namespace {

// FormatMessageW's text for the current last error, with trailing CR, LF and periods trimmed. It
// must run before another call changes that error, and is empty when no message is found.
std::string lastError()
{
    wchar_t text[256];
    DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, GetLastError(), 0, text,
                             static_cast<DWORD>(sizeof text / sizeof text[0]), nullptr);
    while (n > 0 && (text[n - 1] == L'\r' || text[n - 1] == L'\n' || text[n - 1] == L'.')) --n;
    return narrow(std::wstring(text, n));
}

} // namespace

std::unique_ptr<TraceFile> TraceFile::create(const std::string& utf8Path, std::string& why)
{
    // CREATE_ALWAYS empties an existing file, and FILE_SHARE_READ lets others read the trace as it
    // grows.
    HANDLE h = CreateFileW(widen(utf8Path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        why = lastError();
        return nullptr;
    }
    return std::make_unique<TraceFile>(h);
}

std::unique_ptr<TraceFile> TraceFile::standardError(std::string& why)
{
    HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
    HANDLE own = nullptr;
    // The duplicate lets the destructor close its own handle without closing the process's stderr.
    if (err == nullptr || err == INVALID_HANDLE_VALUE ||
        !DuplicateHandle(GetCurrentProcess(), err, GetCurrentProcess(), &own, 0, FALSE, DUPLICATE_SAME_ACCESS)) {
        why = err == nullptr ? std::string("there is no standard error") : lastError();
        return nullptr;
    }
    return std::make_unique<TraceFile>(own);
}

TraceFile::~TraceFile() { CloseHandle(static_cast<HANDLE>(handle_)); }

bool TraceFile::write(std::string_view bytes)
{
    while (!failed_ && !bytes.empty()) {
        DWORD n = 0;
        // Each write asks for at most 0x40000000 bytes so the count fits a DWORD, so 3 GiB goes in
        // three writes.
        DWORD ask = bytes.size() > 0x40000000u ? 0x40000000u : static_cast<DWORD>(bytes.size());
        // A write of zero bytes counts as failure, and once failed_ is set every later write
        // returns false at once.
        if (!WriteFile(static_cast<HANDLE>(handle_), bytes.data(), ask, &n, nullptr) || n == 0)
            failed_ = true;
        else
            bytes.remove_prefix(n);
    }
    return !failed_;
}

} // namespace atb::win
