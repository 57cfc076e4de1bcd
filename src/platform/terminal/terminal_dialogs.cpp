// Both drawn whole with escape sequences and box-drawing characters; the list scrolls with a line
// for the entries above and below it, and keys are read a byte at a time with poll.
#include "platform/terminal/terminal_dialogs.h"

#include "platform/terminal/key_decoder.h"
#include "platform/portable/utf8.h"

#include <algorithm>
#include <dirent.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace atb {

namespace {

const char Prompt[] = "Number, arrow keys or a path (empty answer cancels): ";

bool allDigits(const std::string& s)
{
    return !s.empty() && s.size() < 9 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// How many entries fit in the list's rows from entry `first` on, once a line
// is given to saying that more lie above or below.
int entriesShownFrom(int first, int count, int room)
{
    int shown = room - (first > 0 ? 1 : 0);
    if (first + shown < count) --shown;
    return shown;
}

// The first entry on screen: moved no further than it takes to show the
// chosen one, and never leaving rows empty below the last entry.
int scrollTo(int first, int selected, int count, int room)
{
    if (selected >= 0 && selected < first) first = selected;
    while (selected >= first + entriesShownFrom(first, count, room)) ++first;
    while (first > 0 && first - 1 + entriesShownFrom(first - 1, count, room) >= count) --first;
    return first;
}

std::string moreLine(const char* arrow, int count)
{
    return std::string("   ") + arrow + " " + std::to_string(count) + " more\r\n";
}

} // namespace

std::vector<std::string> TerminalDialogs::programFiles()
{
    std::vector<std::string> names;
    DIR* dir = ::opendir(".");
    if (dir == nullptr) return names;
    while (dirent* e = ::readdir(dir)) {
        std::string name = e->d_name;
        if (!isProgramFileName(name)) continue;
        struct stat st {};
        if (::stat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode)) names.push_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

int TerminalDialogs::readByte(int timeoutMs)
{
    pollfd p{tty_.inputFd(), POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0) return -1;
    unsigned char b = 0;
    return ::read(tty_.inputFd(), &b, 1) == 1 ? b : -2;
}

TerminalDialogs::Key TerminalDialogs::readKey(std::string& text)
{
    int b = readByte(-1);
    if (b == -2) return Key::Cancel;  // the terminal is gone
    if (b == 27) {
        int c = readByte(EscTimeoutMs);
        if (c != '[' && c != 'O') return Key::Cancel;
        int f = readByte(EscTimeoutMs);
        while (f >= 0x20 && f <= 0x3F) f = readByte(EscTimeoutMs);  // parameters
        if (f == 'A') return Key::Up;
        if (f == 'B') return Key::Down;
        return Key::Other;
    }
    if (b == '\r' || b == '\n') return Key::Enter;
    if (b == 127 || b == 8) return Key::Erase;
    if (b == 21) return Key::Clear;  // Ctrl-U
    if (b >= 0x20) {
        text = static_cast<char>(b);
        return Key::Text;
    }
    return Key::Other;
}

void TerminalDialogs::drawPicker(const std::vector<std::string>& files, int selected, int& first,
                                 const std::string& answer)
{
    int columns = ConsoleColumns, rows = ConsoleRows;
    tty_.size(columns, rows);
    int count = static_cast<int>(files.size());
    // At least three rows, so that one entry shows between the two "more" lines.
    int room = std::max(3, rows - 6);
    first = scrollTo(first, selected, count, room);
    int end = std::min(count, first + entriesShownFrom(first, count, room));
    std::string s = "\x1b[0m\x1b[H\x1b[2J ";
    s += ProgramDialogTitle;
    s += "\r\n ";
    s += ProgramFilterName;
    s += "\r\n\r\n";
    if (files.empty()) s += "   (no matching files here)\r\n";
    if (first > 0) s += moreLine("↑", first);
    for (int i = first; i < end; ++i) {
        std::string number = std::to_string(i + 1);
        s += i == selected ? "\x1b[7m" : "";
        s += std::string(4 - std::min<size_t>(4, number.size()), ' ') + number + "  " + files[static_cast<size_t>(i)];
        s += i == selected ? "\x1b[0m\r\n" : "\r\n";
    }
    if (end < count) s += moreLine("↓", count - end);
    s += "\r\n ";
    s += Prompt;
    s += answer;
    s += "\x1b[?25h";
    tty_.write(s);
}

std::string TerminalDialogs::chooseProgramFile()
{
    std::vector<std::string> files = programFiles();
    int selected = -1, first = 0;
    std::string answer;
    tty_.enterAlternateScreen();
    for (bool done = false; !done;) {
        drawPicker(files, selected, first, answer);
        std::string typed;
        Key key = readKey(typed);
        switch (key) {
        case Key::Up:
        case Key::Down: {
            // With nothing chosen either key picks the first entry; both stop at the ends.
            if (files.empty()) break;
            int last = static_cast<int>(files.size()) - 1;
            selected = selected < 0 ? 0 : std::clamp(selected + (key == Key::Up ? -1 : 1), 0, last);
            answer = files[static_cast<size_t>(selected)];
            break;
        }
        case Key::Enter: done = true; break;
        case Key::Cancel:
            answer.clear();
            done = true;
            break;
        case Key::Erase:
            while (!answer.empty() && (static_cast<unsigned char>(answer.back()) & 0xC0) == 0x80) answer.pop_back();
            if (!answer.empty()) answer.pop_back();
            break;
        case Key::Clear: answer.clear(); break;
        case Key::Text:
            if (selected >= 0) answer.clear();  // typing replaces a name picked with the arrows
            answer += typed;
            break;
        case Key::Other: break;
        }
        // A row stays chosen only while the answer is its name.
        if (selected >= 0 && answer != files[static_cast<size_t>(selected)]) selected = -1;
    }
    tty_.leaveAlternateScreen();
    if (allDigits(answer)) {
        size_t n = std::stoul(answer);
        if (n >= 1 && n <= files.size()) return files[n - 1];
    }
    return answer;
}

void TerminalDialogs::messageBox(std::string_view title, std::string_view text, std::string_view)
{
    int columns = ConsoleColumns, rows = ConsoleRows;
    tty_.size(columns, rows);
    int inner = std::max(utf8::textColumns(text), utf8::textColumns(title) + 4) + 4;
    int left = std::max(0, (columns - inner - 2) / 2);
    int top = std::max(0, (rows - 6) / 2);
    auto at = [&](int row) { return "\x1b[" + std::to_string(top + row + 1) + ";" + std::to_string(left + 1) + "H"; };
    auto line = [&](int width) {
        std::string s;
        for (int i = 0; i < width; ++i) s += "─";
        return s;
    };
    std::string blank = "│" + std::string(static_cast<size_t>(inner), ' ') + "│";
    int okPad = (inner - 6) / 2;
    std::string s = "\x1b[0m\x1b[H\x1b[2J\x1b[?25l";
    s += at(0) + "┌─ " + std::string(title) + " " + line(inner - 3 - utf8::textColumns(title)) + "┐";
    s += at(1) + blank;
    s += at(2) + "│  " + std::string(text) + std::string(static_cast<size_t>(inner - 2 - utf8::textColumns(text)), ' ') + "│";
    s += at(3) + blank;
    s += at(4) + "│" + std::string(static_cast<size_t>(okPad), ' ') + "\x1b[7m[ OK ]\x1b[0m" +
         std::string(static_cast<size_t>(inner - okPad - 6), ' ') + "│";
    s += at(5) + "└" + line(inner) + "┘";
    tty_.enterAlternateScreen();
    tty_.write(s);
    for (;;) {
        int b = readByte(-1);
        if (b == '\r' || b == '\n' || b == ' ' || b == 'o' || b == 'O' || b == -2) break;
        if (b == 27) {  // Esc alone closes; a sequence (an arrow) is skipped
            int c = readByte(EscTimeoutMs);
            if (c < 0) break;
            while (readByte(EscTimeoutMs) >= 0) {
            }
        }
    }
    tty_.write("\x1b[?25h");
    tty_.leaveAlternateScreen();
}

} // namespace atb
