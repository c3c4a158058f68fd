#include "shell/AtomicFile.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <sys/random.h>
#include <sys/stat.h>
#include <utility>
#include <unistd.h>

namespace {

constexpr int kNameTries = 100;        // names drawn before giving up (each taken one: EEXIST)
constexpr int kRandomChars = 6;
constexpr time_t kLeftoverAge = 60;    // seconds; why a minute: see the header
constexpr const char kNameChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr const char* kSuffix = ".tmp";

std::function<void(const char*)>& Hook()
{
    static std::function<void(const char*)> hook;
    return hook;
}

std::function<std::string()>& NameHook()
{
    static std::function<std::string()> hook;
    return hook;
}

bool IsNameChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Six characters nobody can tell in advance. Should the kernel's source fail, the clock's
// nanoseconds stand in: the exclusive create keeps the write safe, the draw only keeps
// others from taking the names first.
std::string RandomPart()
{
    if (NameHook()) return NameHook()();
    unsigned char bytes[kRandomChars];
    if (getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
        static unsigned counter = 0;
        timespec ts{};
        clock_gettime(CLOCK_MONOTONIC, &ts);
        unsigned long long x = static_cast<unsigned long long>(ts.tv_nsec) * 0x9E3779B97F4A7C15ull + ++counter;
        for (unsigned char& b : bytes) {
            b = static_cast<unsigned char>(x >> 56);
            x = x * 6364136223846793005ull + 1442695040888963407ull;
        }
    }
    std::string part;
    for (unsigned char b : bytes) part += kNameChars[b % (sizeof kNameChars - 1)];
    return part;
}

// One past the largest process id the kernel hands out.
long PidLimit()
{
    long limit = 0;
    if (FILE* f = std::fopen("/proc/sys/kernel/pid_max", "r")) {
        if (std::fscanf(f, "%ld", &limit) != 1) limit = 0;
        std::fclose(f);
    }
    return limit > 0 ? limit : 4194304;   // the kernel's ceiling for it
}

// "base.<pid>.<six letters or digits>.tmp", or "base.<pid>.tmp" as earlier versions named
// theirs -> pid, else 0 (any other name is not ours). A number no process can have is no pid:
// "FileOutput.txt.20240101.tmp" is someone's dated copy.
pid_t LeftoverPid(const std::string& entry, const std::string& base, long pidLimit)
{
    const std::size_t suffix = std::char_traits<char>::length(kSuffix);
    if (entry.size() < base.size() + 1 + suffix || entry.compare(0, base.size(), base) != 0 ||
        entry[base.size()] != '.' || entry.compare(entry.size() - suffix, suffix, kSuffix) != 0)
        return 0;
    // Between "base." and ".tmp": "<pid>.<random>" or "<pid>".
    std::string digits = entry.substr(base.size() + 1, entry.size() - suffix - (base.size() + 1));
    if (digits.size() > kRandomChars + 1 && digits[digits.size() - kRandomChars - 1] == '.') {
        for (std::size_t i = digits.size() - kRandomChars; i < digits.size(); ++i)
            if (!IsNameChar(digits[i])) return 0;
        digits.resize(digits.size() - kRandomChars - 1);
    }
    if (digits.empty() || digits.size() > 9 || digits[0] == '0' ||
        digits.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    const long pid = std::stol(digits);
    return pid < pidLimit ? static_cast<pid_t>(pid) : 0;
}

// Removes the temporary files of `base` in `dir` that killed writers left (see the header);
// `now` is the folder's clock, the one this write's temporary file has just been made by, so
// the age keeps that file. Once per folder and name in a process: a leftover comes only from a
// run that has ended.
void RemoveLeftovers(const std::string& dir, const std::string& base, time_t now)
{
    // By the folder's real path: another spelling of it is the same folder.
    char* real = realpath(dir.c_str(), nullptr);
    if (!real) return;
    const std::string folder = real;
    std::free(real);
    static std::mutex mutex;
    static std::set<std::pair<std::string, std::string>> done;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!done.emplace(folder, base).second) return;
    }
    DIR* d = opendir(dir.c_str());
    if (!d) return;
    const int fd = dirfd(d);
    const pid_t self = getpid();
    const long pidLimit = PidLimit();
    while (const dirent* e = readdir(d)) {
        const pid_t pid = LeftoverPid(e->d_name, base, pidLimit);
        if (pid == 0) continue;
        // A link or a folder at such a name is not a leftover of ours: left alone.
        struct stat entry;
        if (fstatat(fd, e->d_name, &entry, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(entry.st_mode)) continue;
        // This process's own live temporary files are young too: the age keeps them.
        if (now - entry.st_mtime <= kLeftoverAge) continue;
        // An old one with this pid is a former process's (a container starts the program
        // with the same pid each time). A process of another user answers EPERM: alive, its
        // file stays.
        if (pid != self && (kill(pid, 0) == 0 || errno != ESRCH)) continue;
        unlinkat(fd, e->d_name, 0);
    }
    closedir(d);
}

// A failed call's errno; a failure that set none (a stream error) reads as an I/O error.
int LastError() { return errno != 0 ? errno : EIO; }

} // namespace

void SetReplaceFileHook(std::function<void(const char* name)> hook) { Hook() = std::move(hook); }
void SetTemporaryNameHook(std::function<std::string()> next) { NameHook() = std::move(next); }

int ReplaceFileAtomically(const char* name, const std::function<void(FILE*)>& write)
{
    // Beside the file (the same file system, so the rename is atomic); the pid in the name
    // tells whose it is when it is left behind. Created with the modes an fopen would give,
    // so the rig's program can read the result as before.
    const std::string prefix = std::string(name) + "." + std::to_string(getpid()) + ".";
    std::string temp;
    int fd = -1;
    for (int k = 0; k < kNameTries && fd < 0; ++k) {
        temp = prefix + RandomPart() + kSuffix;
        fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return LastError();
    }
    if (fd < 0) return EEXIST;

    struct stat st;
    if (fstat(fd, &st) == 0) {
        const std::string path(name);
        const std::size_t slash = path.rfind('/');
        const std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
        RemoveLeftovers(dir, slash == std::string::npos ? path : path.substr(slash + 1), st.st_mtime);
    }

    FILE* f = fdopen(fd, "w");
    if (!f) {
        const int error = LastError();
        close(fd);
        unlink(temp.c_str());
        return error;
    }
    errno = 0;
    write(f);
    int error = 0;
    if (std::fflush(f) != 0 || std::ferror(f)) error = LastError();
    errno = 0;
    if (std::fclose(f) != 0 && error == 0) error = LastError();
    if (error == 0 && Hook()) Hook()(name);
    if (error == 0 && std::rename(temp.c_str(), name) != 0) error = LastError();
    if (error != 0) unlink(temp.c_str());
    return error;
}
