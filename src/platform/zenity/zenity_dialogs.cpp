// zenity run in a UTF-8 locale, with a throwaway settings folder that sizes GTK's file chooser for
// an 800 by 600 screen; once it has failed to show one it is never run again.
#include "platform/zenity/zenity_dialogs.h"

#include "platform/posix/process.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <string_view>
#include <unistd.h>

extern char** environ;

namespace atb {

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
    static constexpr char Keyfile[] =
        "[org/gtk/settings/file-chooser]\nwindow-size=(760, 540)\nwindow-position=(0, 0)\n";

    ChooserSettings()
    {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        std::string pattern = runtime != nullptr && *runtime == '/' ? runtime : "/tmp";
        pattern += "/atbasic-zenity-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) return;
        dir_ = pattern;
        std::string own = userConfig();
        if (DIR* d = own.empty() ? nullptr : ::opendir(own.c_str())) {
            while (dirent* e = ::readdir(d)) {
                std::string_view name = e->d_name;
                if (name == "." || name == ".." || name == "glib-2.0") continue;
                ::symlink((own + "/" + e->d_name).c_str(), (dir_ + "/" + e->d_name).c_str());
            }
            ::closedir(d);
        }
        ::mkdir((dir_ + "/glib-2.0").c_str(), 0700);
        ::mkdir((dir_ + "/glib-2.0/settings").c_str(), 0700);
        int fd = ::open((dir_ + "/glib-2.0/settings/keyfile").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd >= 0) {
            if (::write(fd, Keyfile, sizeof Keyfile - 1) < 0) {
            }
            ::close(fd);
        }
    }
    ~ChooserSettings()
    {
        if (!dir_.empty()) removeTree(dir_);
    }
    ChooserSettings(const ChooserSettings&) = delete;
    ChooserSettings& operator=(const ChooserSettings&) = delete;

    void addTo(std::vector<std::string>& env) const
    {
        if (dir_.empty()) return;
        std::erase_if(env, [](const std::string& e) {
            return e.rfind("XDG_CONFIG_HOME=", 0) == 0 || e.rfind("GSETTINGS_BACKEND=", 0) == 0;
        });
        env.push_back("XDG_CONFIG_HOME=" + dir_);
        env.emplace_back("GSETTINGS_BACKEND=keyfile");
    }

private:
    static std::string userConfig()
    {
        const char* config = std::getenv("XDG_CONFIG_HOME");
        if (config != nullptr && *config == '/') return config;
        const char* home = std::getenv("HOME");
        return home != nullptr && *home == '/' ? std::string(home) + "/.config" : std::string();
    }
    // Removes what GTK and this class put in the folder; links are removed,
    // never followed.
    static void removeTree(const std::string& path)
    {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0) return;
        if (S_ISDIR(st.st_mode)) {
            if (DIR* d = ::opendir(path.c_str())) {
                while (dirent* e = ::readdir(d)) {
                    std::string_view name = e->d_name;
                    if (name != "." && name != "..") removeTree(path + "/" + e->d_name);
                }
                ::closedir(d);
            }
            ::rmdir(path.c_str());
        } else {
            ::unlink(path.c_str());
        }
    }
    std::string dir_;
};

} // namespace

bool ZenityDialogs::run(const std::vector<std::string>& args, std::string& output, int& status)
{
    if (broken_) return false;
    std::string errors;
    std::vector<std::string> env = zenityEnvironment();
    ChooserSettings chooser;
    chooser.addTo(env);
    status = runProcess(args, output, errors, &env);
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
    // GTK's patterns know no letter case: *.[bB][aA][sS] for .bas in any.
    std::string filter = "--file-filter=" + std::string(ProgramFilterName) + " |";
    for (std::string_view extension : ProgramExtensions) {
        filter += " *.";
        for (char c : extension) filter += std::string{'[', c, static_cast<char>(c - 32), ']'};
    }
    if (!run({zenity_, "--file-selection", "--title=" + std::string(ProgramDialogTitle), filter, filenameArg}, out,
             status))
        return fallback_.chooseProgramFile();
    if (status != 0) return {};
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

void ZenityDialogs::messageBox(std::string_view title, std::string_view text, std::string_view subject)
{
    std::string titleArg = "--title=", textArg = "--text=", out;
    titleArg += title;
    textArg += text;
    int status = 0;
    if (!run({zenity_, "--info", "--no-markup", titleArg, textArg}, out, status)) fallback_.messageBox(title, text, subject);
}

} // namespace atb
