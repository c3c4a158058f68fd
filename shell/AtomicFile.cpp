#include "shell/AtomicFile.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <string>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

namespace {

std::function<void(const char*)>& Hook()
{
    static std::function<void(const char*)> hook;
    return hook;
}

// "base.<pid>.tmp" -> pid, else 0.
pid_t LeftoverPid(const std::string& entry, const std::string& base)
{
    const std::string suffix = ".tmp";
    if (entry.size() <= base.size() + 1 + suffix.size() || entry.compare(0, base.size(), base) != 0 ||
        entry[base.size()] != '.' || entry.compare(entry.size() - suffix.size(), suffix.size(), suffix) != 0)
        return 0;
    const std::string digits = entry.substr(base.size() + 1, entry.size() - base.size() - 1 - suffix.size());
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
    return static_cast<pid_t>(std::atol(digits.c_str()));
}

// Removes the temporary files of `name` that killed writers left: those whose pid no live
// process has (ESRCH; a process of another user answers EPERM and keeps its file). Once per
// folder and name in a process: a leftover comes only from a run that has ended.
void RemoveLeftovers(const std::string& name)
{
    const std::size_t slash = name.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : name.substr(0, slash));
    const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
    struct stat st;
    if (stat(dir.c_str(), &st) != 0) return;
    static std::mutex mutex;
    static std::set<std::tuple<dev_t, ino_t, std::string>> done;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!done.emplace(st.st_dev, st.st_ino, base).second) return;
    }
    DIR* d = opendir(dir.c_str());
    if (!d) return;
    const pid_t self = getpid();
    while (const dirent* e = readdir(d)) {
        const pid_t pid = LeftoverPid(e->d_name, base);
        if (pid > 0 && pid != self && kill(pid, 0) != 0 && errno == ESRCH)
            unlink((dir + "/" + e->d_name).c_str());
    }
    closedir(d);
}

} // namespace

void SetReplaceFileHook(std::function<void(const char* name)> hook) { Hook() = std::move(hook); }

bool ReplaceFileAtomically(const char* name, const std::function<void(FILE*)>& write)
{
    RemoveLeftovers(name);
    // Beside the file (the same file system, so the rename is atomic), named after this
    // process so that two programs in one folder never share it. Created with the modes an
    // fopen would give, so the rig's program can read the result as before.
    const std::string temp = std::string(name) + "." + std::to_string(getpid()) + ".tmp";
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    FILE* f = fdopen(fd, "w");
    if (!f) {
        close(fd);
        std::remove(temp.c_str());
        return false;
    }
    write(f);
    const bool written = std::fflush(f) == 0 && !std::ferror(f);
    const bool closed = std::fclose(f) == 0;
    if (written && closed && Hook()) Hook()(name);
    if (written && closed && std::rename(temp.c_str(), name) == 0)
        return true;
    std::remove(temp.c_str());
    return false;
}
