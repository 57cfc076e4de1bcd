#include "platform/zenity_dialogs.h"

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <string_view>
#include <unistd.h>

extern char** environ;

namespace atb {

std::string ZenityDialogs::findOnPath(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    for (size_t from = 0; from <= dirs.size();) {
        size_t colon = dirs.find(':', from);
        if (colon == std::string::npos) colon = dirs.size();
        std::string dir = dirs.substr(from, colon - from);
        if (dir.empty()) dir.push_back('.');
        std::string full = dir;
        full += '/';
        full += name;
        if (::access(full.c_str(), X_OK) == 0) return full;
        from = colon + 1;
    }
    return {};
}

namespace {

bool namesUtf8(const char* locale)
{
    std::string l(locale);
    for (char& c : l) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return l.find("utf-8") != std::string::npos || l.find("utf8") != std::string::npos;
}

// The environment for zenity. Its texts are UTF-8, which GTK refuses on the
// command line under a locale of another encoding (LANG unset, LC_ALL=C):
// there zenity runs in C.UTF-8.
std::vector<std::string> zenityEnvironment()
{
    std::vector<std::string> env;
    const char* ctype = nullptr;
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* v = std::getenv(name);
        if (v != nullptr && *v != '\0') {
            ctype = v;
            break;
        }
    }
    bool utf8 = ctype != nullptr && namesUtf8(ctype);
    for (char** e = environ; *e != nullptr; ++e)
        if (utf8 || std::string_view(*e).substr(0, 7) != "LC_ALL=") env.emplace_back(*e);
    if (!utf8) env.emplace_back("LC_ALL=C.UTF-8");
    return env;
}

// GTK sizes its file chooser from the font (some 45 lines, 822 pixels tall
// with a 10-point font) unless GSettings remembers a size, and zenity's
// --width and --height do not reach it: under a window manager that does
// not shrink it, its buttons fall off a small screen. So zenity runs with a
// settings file of its own that gives the chooser a size fitting an 800 by
// 600 screen; every other entry of the user's configuration folder is linked
// in, so bookmarks, themes and fonts stay as they are.
class ChooserSettings {
public:
    static constexpr const char* Keyfile =
        "[org/gtk/settings/file-chooser]\nwindow-size=(760, 540)\nwindow-position=(0, 0)\n";

    ChooserSettings()
    {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        std::string base = runtime != nullptr && *runtime == '/' ? runtime : "/tmp";
        std::string pattern = base + "/atbasic-zenity-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) return;
        dir_ = pattern;
        std::error_code ec;
        std::filesystem::path own = userConfig();
        if (!own.empty())
            for (const auto& entry : std::filesystem::directory_iterator(own, ec))
                if (entry.path().filename() != "glib-2.0")
                    std::filesystem::create_symlink(entry.path(), dir_ / entry.path().filename(), ec);
        std::filesystem::create_directories(dir_ / "glib-2.0" / "settings", ec);
        std::ofstream(dir_ / "glib-2.0" / "settings" / "keyfile") << Keyfile;
    }
    ~ChooserSettings()
    {
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);  // links are removed, never followed
    }
    ChooserSettings(const ChooserSettings&) = delete;
    ChooserSettings& operator=(const ChooserSettings&) = delete;

    void addTo(std::vector<std::string>& env) const
    {
        if (dir_.empty()) return;
        std::erase_if(env, [](const std::string& e) {
            return e.rfind("XDG_CONFIG_HOME=", 0) == 0 || e.rfind("GSETTINGS_BACKEND=", 0) == 0;
        });
        env.push_back("XDG_CONFIG_HOME=" + dir_.string());
        env.emplace_back("GSETTINGS_BACKEND=keyfile");
    }

private:
    static std::filesystem::path userConfig()
    {
        const char* config = std::getenv("XDG_CONFIG_HOME");
        if (config != nullptr && *config == '/') return config;
        const char* home = std::getenv("HOME");
        return home != nullptr && *home == '/' ? std::filesystem::path(home) / ".config" : std::filesystem::path();
    }
    std::filesystem::path dir_;
};

} // namespace

int runProgram(const std::vector<std::string>& argv, std::string& output, std::string& errors,
               const std::vector<std::string>* environment)
{
    int out[2], err[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return -1;
    if (::pipe2(err, O_CLOEXEC) != 0) {
        ::close(out[0]);
        ::close(out[1]);
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    // The child starts with the signals this process holds back for its own use.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGPIPE}) sigaddset(&defaults, sig);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::vector<char*> args, envp;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    if (environment != nullptr) {
        for (const std::string& e : *environment) envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
    }
    pid_t pid = 0;
    int rc = posix_spawn(&pid, args[0], &actions, &attr, args.data(), environment ? envp.data() : environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    ::close(out[1]);
    ::close(err[1]);
    if (rc != 0) {
        ::close(out[0]);
        ::close(err[0]);
        return -1;
    }
    // Both pipes are drained together, so a child that fills one never stalls.
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* sinks[2] = {&output, &errors};
    for (int open = 2; open > 0;) {
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char buf[4096];
            ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
            if (n > 0) {
                sinks[i]->append(buf, static_cast<size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                ::close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    for (const pollfd& p : fds)
        if (p.fd >= 0) ::close(p.fd);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool ZenityDialogs::run(const std::vector<std::string>& args, std::string& output, int& status)
{
    if (broken_) return false;
    std::string errors;
    std::vector<std::string> env = zenityEnvironment();
    ChooserSettings chooser;
    chooser.addTo(env);
    status = runProgram(args, output, errors, &env);
    // Cancel also exits 1, but only a display that cannot be opened says so;
    // any other status is a zenity that could not show the dialog at all.
    if (status < 0 || status > 1 ||
        (status != 0 && output.empty() && errors.find("display") != std::string::npos))
        broken_ = true;
    return !broken_;
}

std::string ZenityDialogs::chooseProgramFile()
{
    std::string out, filenameArg = "--filename=";
    filenameArg += workingDirectory_;
    int status = 0;
    if (!run({zenity_, "--file-selection", "--title=ファイルを開く",
              "--file-filter=BasicFile (*.Bas *.txt) | *.[bB][aA][sS] *.[tT][xX][tT]", filenameArg},
             out, status))
        return fallback_.chooseProgramFile();
    if (status != 0) return {};
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

void ZenityDialogs::messageBox(std::string_view title, std::string_view text)
{
    std::string titleArg = "--title=", textArg = "--text=", out;
    titleArg += title;
    textArg += text;
    int status = 0;
    if (!run({zenity_, "--info", "--no-markup", titleArg, textArg}, out, status)) fallback_.messageBox(title, text);
}

} // namespace atb
