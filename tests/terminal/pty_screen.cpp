/*
 * Runs the program named by ATBASIC_PATH in a child process on a pseudo-terminal, and feeds
 * everything it writes into a libvterm screen so tests can read back text, cells, colours, the
 * cursor, the alternate screen and bells. The constructor opens the pty at Rows by Cols, forks and
 * execs the program with a small fixed environment that Options::env entries override, then sets
 * up vterm with callbacks that record into this object. Output reaches the screen only while pump
 * runs, which send, resize and the wait methods call, so every reading reflects the last pump.
 * Terminal replies are written back to the program, and with the kitty option each flags query
 * found in the raw output is answered. TempDir makes a scratch directory that is removed with its
 * contents when the TempDir is destroyed.
 */
#include "pty_screen.h"

#include "platform/portable/utf8.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utmp.h>
#include <vterm.h>

#ifndef ATBASIC_PATH
#error "ATBASIC_PATH must name the executable under test"
#endif

namespace atbtest {

namespace {

// Returns -1 for the default colour, the palette index for an indexed colour, and 1000 for an RGB
// colour so it never equals a palette index.
int colorIndex(const VTermColor& c, bool foreground)
{
    if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&c) : VTERM_COLOR_IS_DEFAULT_BG(&c)) return -1;
    if (VTERM_COLOR_IS_INDEXED(&c)) return c.indexed.idx;
    return 1000;  // an RGB colour: never what the console sets
}

} // namespace

// Static functions libvterm calls with this PtyScreen as the user pointer; they store cursor
// properties, the alternate screen flag and the bell count on it.
struct ScreenCallbacks {
    static int termProp(VTermProp prop, VTermValue* val, void* user)
    {
        auto* s = static_cast<PtyScreen*>(user);
        if (prop == VTERM_PROP_CURSORVISIBLE) s->cursorVisible_ = val->boolean != 0;
        if (prop == VTERM_PROP_CURSORSHAPE) s->cursorShape_ = val->number;
        if (prop == VTERM_PROP_ALTSCREEN) s->altScreen_ = val->boolean != 0;
        return 1;
    }
    static int bell(void* user)
    {
        ++static_cast<PtyScreen*>(user)->bells_;
        return 1;
    }
    // What the terminal answers (device attributes) goes back to the program.
    static void output(const char* s, size_t len, void* user)
    {
        auto* p = static_cast<PtyScreen*>(user);
        if (::write(p->master_, s, len) < 0) {
        }
    }
};

PtyScreen::PtyScreen(const Options& o) : kitty_(o.kitty)
{
    winsize ws{};
    ws.ws_row = Rows;
    ws.ws_col = Cols;
    // The window size is set as the pair is opened, so the program's first size query already sees
    // Rows by Cols; failure aborts the test run.
    if (::openpty(&master_, &slave_, nullptr, nullptr, &ws) != 0) std::abort();
    termios t{};
    ::tcgetattr(slave_, &t);
    // The slave's local mode flags as the pty is opened, before the program can change them.
    startLflag_ = static_cast<unsigned>(t.c_lflag);

    std::vector<std::string> argStore{ATBASIC_PATH};
    argStore.insert(argStore.end(), o.args.begin(), o.args.end());
    // The base environment; each Options::env entry replaces any entry of the same name, e.g.
    // "TERM=dumb" removes "TERM=xterm-256color" and is appended.
    std::vector<std::string> envStore{"TERM=xterm-256color", "LANG=C.UTF-8", "HOME=" + o.directory,
                                      "PATH=/usr/bin:/bin"};
    for (const std::string& e : o.env) {
        std::string name = e.substr(0, e.find('='));
        for (auto it = envStore.begin(); it != envStore.end();)
            it = it->compare(0, name.size() + 1, name + "=") == 0 ? envStore.erase(it) : it + 1;
        envStore.push_back(e);
    }
    // argv and envp point into the strings of argStore and envStore, which stay alive through
    // execve.
    std::vector<char*> argv, envp;
    for (auto& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);

    pid_ = ::fork();
    // In the child, login_tty makes the slave its controlling terminal and standard streams; exec
    // keeps the signal mask, so it is cleared first. A failed chdir or exec exits with 127.
    if (pid_ == 0) {
        ::close(master_);
        ::login_tty(slave_);
        if (::chdir(o.directory.c_str()) != 0) ::_exit(127);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);

    vt_ = vterm_new(Rows, Cols);
    vterm_set_utf8(vt_, 1);
    vterm_output_set_callback(vt_, &ScreenCallbacks::output, this);
    screen_ = vterm_obtain_screen(vt_);
    // Built once and shared by every instance; the user pointer tells them apart.
    static const VTermScreenCallbacks callbacks = [] {
        VTermScreenCallbacks c{};
        c.settermprop = &ScreenCallbacks::termProp;
        c.bell = &ScreenCallbacks::bell;
        return c;
    }();
    vterm_screen_set_callbacks(screen_, &callbacks, this);
    vterm_screen_enable_altscreen(screen_, 1);
    vterm_screen_reset(screen_, 1);
}

void PtyScreen::resize(int rows, int cols)
{
    // Draws pending output at the old size before vterm and the program switch to the new one.
    pump(0);
    rows_ = rows;
    cols_ = cols;
    vterm_set_size(vt_, rows, cols);
    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(rows);
    ws.ws_col = static_cast<unsigned short>(cols);
    ::ioctl(master_, TIOCSWINSZ, &ws);  // the program gets SIGWINCH
}

PtyScreen::~PtyScreen()
{
    // Kills only a child that was forked and not yet reaped by waitExit.
    if (!exited_ && pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    ::close(master_);
    ::close(slave_);
    vterm_free(vt_);
}

// Writes until every byte is taken; on EAGAIN, EINTR or a zero write it pumps 5 ms so the
// program's output drains and it can read on. Other errors drop the remaining bytes.
void PtyScreen::send(const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(master_, bytes.data() + done, bytes.size() - done);
        if (n > 0)
            done += static_cast<size_t>(n);
        else if (n < 0 && errno != EAGAIN && errno != EINTR)
            return;
        else
            pump(5);
    }
}

// Waits up to timeoutMs for output, then reads until drained, keeping the raw bytes and feeding
// vterm; a timeout of 0 only checks.
void PtyScreen::pump(int timeoutMs)
{
    pollfd p{master_, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0) return;
    char buf[4096];
    for (;;) {
        ssize_t n = ::read(master_, buf, sizeof buf);
        if (n <= 0) break;
        raw_.append(buf, static_cast<size_t>(n));
        // A terminal with the kitty protocol answers its flags query, before
        // the device attributes asked for right after it.
        for (size_t at; kitty_ && (at = raw_.find("\x1b[?u", queryScan_)) != std::string::npos;) {
            queryScan_ = at + 4;
            send("\x1b[?0u");
        }
        vterm_input_write(vt_, buf, static_cast<size_t>(n));
    }
}

bool PtyScreen::waitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // The condition is checked before the deadline, so one already true succeeds even with a
        // zero timeout.
        if (condition()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        pump(10);
    }
}

bool PtyScreen::waitForText(const std::string& text, std::chrono::milliseconds timeout)
{
    // Rows are joined with "\n" and trimmed of trailing spaces, so text spans rows only if it
    // contains that newline.
    return waitFor([&] { return screenText().find(text) != std::string::npos; }, timeout);
}

bool PtyScreen::waitExit(std::chrono::milliseconds timeout)
{
    // After the exit, pump 20 ms to take the last output; the comma expression runs pump only on
    // success and still yields true.
    return waitFor(
        [&] {
            if (exited_) return true;
            int status = 0;
            // WNOHANG polls without blocking; exited_ also tells the destructor not to kill.
            if (::waitpid(pid_, &status, WNOHANG) == pid_) exited_ = true;
            return exited_;
        },
        timeout) && (pump(20), true);
}

// The cell's code points, base and combining, as UTF-8; a blank cell gives empty text.
Cell PtyScreen::cell(int row, int col) const
{
    VTermScreenCell c{};
    vterm_screen_get_cell(screen_, VTermPos{row, col}, &c);
    Cell out;
    // The right half of a wide character holds (uint32_t)-1.
    for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && c.chars[i] != 0 && c.chars[i] != 0xFFFFFFFFu; ++i)
        atb::utf8::append(out.text, c.chars[i]);
    out.fg = colorIndex(c.fg, true);
    out.bg = colorIndex(c.bg, false);
    out.reverse = c.attrs.reverse != 0;
    return out;
}

std::string PtyScreen::row(int r) const
{
    std::string s;
    // A blank cell becomes a space except the right half of a wide character, which is skipped;
    // "日A" in the first columns reads "日A", not "日 A".
    for (int col = 0; col < cols_; ++col) {
        std::string t = cell(r, col).text;
        if (t.empty()) {
            VTermScreenCell c{};
            vterm_screen_get_cell(screen_, VTermPos{r, col}, &c);
            if (c.chars[0] == 0xFFFFFFFFu) continue;  // the right half of a wide character
            t = " ";
        }
        s += t;
    }
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

std::string PtyScreen::screenText() const
{
    std::string s;
    // Every row, empty ones too, ends in "\n", so the text has rows_ lines.
    for (int r = 0; r < rows_; ++r) s += row(r) + "\n";
    return s;
}

int PtyScreen::cursorRow() const
{
    VTermPos p{};
    // Zero-based position from vterm's state layer.
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &p);
    return p.row;
}

int PtyScreen::cursorCol() const
{
    VTermPos p{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &p);
    return p.col;
}

int PtyScreen::penForeground() const
{
    VTermValue v{};
    // The pen is what the next written character gets, not the colour of any cell.
    vterm_state_get_penattr(vterm_obtain_state(vt_), VTERM_ATTR_FOREGROUND, &v);
    return colorIndex(v.color, true);
}

int PtyScreen::penBackground() const
{
    VTermValue v{};
    vterm_state_get_penattr(vterm_obtain_state(vt_), VTERM_ATTR_BACKGROUND, &v);
    return colorIndex(v.color, false);
}

unsigned PtyScreen::localFlags() const
{
    // The program changes these flags through its own descriptor on the same terminal, so reading
    // the slave shows them.
    termios t{};
    ::tcgetattr(slave_, &t);
    return static_cast<unsigned>(t.c_lflag);
}

TempDir::TempDir()
{
    char name[] = "/tmp/atbasic_term_XXXXXX";
    // mkdtemp fills in the XXXXXX; failure aborts.
    if (::mkdtemp(name) == nullptr) std::abort();
    path_ = name;
}

TempDir::~TempDir()
{
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

void TempDir::write(const std::string& name, const std::string& bytes) const
{
    // The temporary stream writes the bytes unchanged and closes at the end of the statement, so
    // the file is complete when write returns.
    std::ofstream(path_ + "/" + name, std::ios::binary) << bytes;
}

} // namespace atbtest
