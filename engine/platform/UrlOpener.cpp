/*
 * Starts an external program to open a URL and later collects its exit status. Open checks size,
 * characters, scheme, handler and program in turn before it spawns anything, then records the
 * child in a process-wide list. Reap takes finished children off that list and logs failures; it
 * runs at the start of Open and at the end of a frame in a world that has the reaper service. A
 * true from Open therefore means only that the program was started; a failure to open the URL
 * shows up later, in the log.
 */
#include "engine/platform/UrlOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/World.h"

extern char** environ;

namespace engine {
namespace {

constexpr const char* kDefaultProgram = "xdg-open";
constexpr size_t kMaxUrlLength = 8192;

// A started opener that has not been reaped. The program is kept for the log, since SetProgram may
// change the current one before the child exits.
struct Child {
    pid_t pid;
    std::string program;
    std::string url;
};

struct OpenerState {
    std::string program = kDefaultProgram;
    std::vector<Child> children;
};

// Built on first use and shared by the whole process, so the list outlives any single world. There
// is no lock, so calls have to come from one thread at a time.
OpenerState& state() {
    static OpenerState s;
    return s;
}

// Reaps finished openers at the end of each frame of the world that started them.
class OpenerReaper : public Service {
public:
    OpenerReaper() {
        World::Current().AddPhase(Phase::EndOfFrame, PhaseRank::Records, [] {
            if (!state().children.empty()) UrlOpener::Reap(false);
        });
    }
};

// An unset or empty value gives way to the fallback. "/a::b:/c" yields "/a" and "/c": the empty
// part and the relative "b" are dropped.
std::vector<std::string> SplitPath(const char* value, const char* fallback) {
    std::string text = value && *value ? value : fallback;
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(':', start);
        if (end == std::string::npos) end = text.size();
        std::string part = text.substr(start, end - start);
        // Relative entries are invalid in XDG lists.
        if (!part.empty() && part[0] == '/') out.push_back(part);
        start = end + 1;
    }
    return out;
}

// The variable wins only when it holds an absolute path; otherwise the suffix goes on HOME, as in
// "/home/x" + "/.config". Without HOME the result is empty and the caller skips the folder.
std::string HomeDir(const char* envName, const char* homeSuffix) {
    const char* v = std::getenv(envName);
    if (v && v[0] == '/') return v;
    const char* home = std::getenv("HOME");
    return home && *home ? std::string(home) + homeSuffix : std::string();
}

// Whether a mimeapps.list, defaults.list or mimeinfo.cache names a handler for the type.
bool ListNamesHandler(const std::string& path, const std::string& mimeType) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line, section;
    std::string prefix = mimeType + "=";
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] == '[') {
            section = line;
            continue;
        }
        // Lines in this section take a handler away from the type, so they must not count as
        // naming one.
        if (section == "[Removed Associations]") continue;
        if (line.compare(0, prefix.size(), prefix) != 0) continue;
        std::string value = line.substr(prefix.size());
        // A value of nothing but separators, such as "=;", names no handler, and the search goes
        // on.
        if (value.find_first_not_of("; \t") != std::string::npos) return true;
    }
    return false;
}

// Whether a .desktop file in the folder declares the type in its MimeType list.
bool DesktopFilesDeclare(const std::string& folder, const std::string& mimeType) {
    // The error_code overloads keep a missing or unreadable folder from throwing; it counts as no
    // declaration.
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec), end;
    if (ec) return false;
    for (; it != end; it.increment(ec)) {
        if (ec) return false;
        const auto& p = it->path();
        if (p.extension() != ".desktop") continue;
        std::ifstream in(p);
        std::string line;
        while (std::getline(in, line)) {
            if (line.compare(0, 9, "MimeType=") != 0) continue;
            // Appended, not prefixed: GCC 12 misreads a literal + temporary as an overlapping copy.
            std::string list(1, ';');
            list.append(line, 9);
            if (!list.empty() && list.back() == '\r') list.pop_back();
            if (list.back() != ';') list.push_back(';');
            // Semicolons on both sides make this a whole-item match: "x-scheme-handler/mail" is
            // not found in ";x-scheme-handler/mailto;".
            if (list.find(";" + mimeType + ";") != std::string::npos) return true;
        }
    }
    return false;
}

// The program's path when it can be run: as given when it has a slash, else found in PATH.
std::string FindProgram(const std::string& program) {
    if (program.find('/') != std::string::npos) return ::access(program.c_str(), X_OK) == 0 ? program : "";
    for (const std::string& dir : SplitPath(std::getenv("PATH"), "/usr/local/bin:/usr/bin:/bin")) {
        std::string candidate = dir + "/" + program;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

void EnsureReaper() {
    if (World::Exists()) World::Current().GetService<OpenerReaper>();
}

}  // namespace

void UrlOpener::SetProgram(std::string program) {
    state().program = program.empty() ? std::string(kDefaultProgram) : std::move(program);
}

const std::string& UrlOpener::program() {
    return state().program;
}

std::string UrlOpener::SchemeOf(std::string_view url) {
    size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0 || colon + 1 >= url.size()) return {};
    if (!std::isalpha(static_cast<unsigned char>(url[0]))) return {};
    std::string scheme;
    for (size_t i = 0; i < colon; ++i) {
        auto c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return {};
        scheme.push_back(static_cast<char>(std::tolower(c)));
    }
    return scheme;
}

bool UrlOpener::HasSchemeHandler(std::string_view scheme) {
    if (scheme == "http" || scheme == "https") return true;
    // The scheme is compared as given, so it has to be in lower case, as SchemeOf returns it.
    std::string mimeType = "x-scheme-handler/" + std::string(scheme);
    std::vector<std::string> configDirs;
    if (auto home = HomeDir("XDG_CONFIG_HOME", "/.config"); !home.empty()) configDirs.push_back(home);
    for (auto& d : SplitPath(std::getenv("XDG_CONFIG_DIRS"), "/etc/xdg"))
        configDirs.push_back(d);
    std::vector<std::string> dataDirs;
    if (auto home = HomeDir("XDG_DATA_HOME", "/.local/share"); !home.empty()) dataDirs.push_back(home);
    for (auto& d : SplitPath(std::getenv("XDG_DATA_DIRS"), "/usr/local/share:/usr/share"))
        dataDirs.push_back(d);

    for (const auto& dir : configDirs)
        if (ListNamesHandler(dir + "/mimeapps.list", mimeType)) return true;
    for (const auto& dir : dataDirs) {
        std::string apps = dir + "/applications";
        for (const char* file : {"/mimeapps.list", "/defaults.list", "/mimeinfo.cache"})
            if (ListNamesHandler(apps + file, mimeType)) return true;
        if (DesktopFilesDeclare(apps, mimeType)) return true;
    }
    return false;
}

bool UrlOpener::Open(std::string_view url) {
    // Without a world there is no frame end to reap at, so this keeps finished children from
    // piling up.
    Reap(false);
    std::string text(url);
    if (text.empty() || text.size() > kMaxUrlLength) {
        Log::Warning("OpenURL: refused an empty or overlong URL");
        return false;
    }
    for (char c : text) {
        auto u = static_cast<unsigned char>(c);
        // Bytes of 0x80 and up pass, so raw UTF-8 is accepted.
        if (u <= 0x20 || u == 0x7f) {
            Log::Warning("OpenURL: refused '" + text + "': it holds spaces or control characters");
            return false;
        }
    }
    std::string scheme = SchemeOf(text);
    if (scheme.empty()) {
        Log::Warning("OpenURL: refused '" + text + "': not an absolute URL");
        return false;
    }
    if (!HasSchemeHandler(scheme)) {
        Log::Warning("OpenURL: no handler for '" + scheme + ":' URLs on this system; '" + text +
                     "' not opened");
        return false;
    }
    const std::string& program = state().program;
    std::string path = FindProgram(program);
    if (path.empty()) {
        Log::Warning("OpenURL: " + program + " is not available; '" + text + "' not opened");
        return false;
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child reads end of file from stdin instead of sharing the game's input; stdout and
    // stderr stay inherited.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::string arg0 = program;
    char* argv[] = {arg0.data(), text.data(), nullptr};
    pid_t pid = 0;
    // The result is the error number itself, which is why strerror gets rc and not errno.
    int rc = ::posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        Log::Warning("OpenURL: could not start " + program + " for '" + text + "': " + std::strerror(rc));
        return false;
    }
    // argv points into text, so text may be moved only after the spawn.
    state().children.push_back({pid, program, std::move(text)});
    EnsureReaper();
    return true;
}

void UrlOpener::Reap(bool wait) {
    auto& children = state().children;
    // The index stays put after an erase, because the next child moves into that place.
    for (size_t i = 0; i < children.size();) {
        int status = 0;
        pid_t r = ::waitpid(children[i].pid, &status, wait ? 0 : WNOHANG);
        // An interrupted call says nothing about the child: a waiting reap asks again, the other
        // leaves it for next time.
        if (r < 0 && errno == EINTR) {
            if (!wait) ++i;
            continue;
        }
        if (r == 0) {
            ++i;
            continue;
        }
        if (r == children[i].pid) {
            if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
                Log::Warning("OpenURL: " + children[i].program + " could not open '" + children[i].url +
                             "' (exit " + std::to_string(WEXITSTATUS(status)) + ")");
            else if (WIFSIGNALED(status))
                Log::Warning("OpenURL: " + children[i].program + " was killed while opening '" +
                             children[i].url + "'");
        }
        // Also reached when waitpid fails for another reason, such as ECHILD; that child cannot be
        // waited for, so it is dropped without a log line.
        children.erase(children.begin() + static_cast<long>(i));
    }
}

size_t UrlOpener::pending() {
    return state().children.size();
}

}  // namespace engine
