// The leftover cases of AtomicFile.OnlyOldLeftoversOfDeadWritersAreRemoved hold whatever pid
// the run gets. Where they can meet the run's own is the top of the range: the test's "largest
// pid" is pid_max - 1, and the run's pid, its dead children's and its live child's follow one
// another up to it. The test is run again, as a program of its own, in a pid namespace whose
// next pid is set just below pid_max, once for each of those places.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>
#include <fcntl.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// What the namespace's side tells the test through a pipe.
struct Report {
    enum Step { Ran, Unshare, MapUser, ReadPidMax, SetNextPid, Fork };
    Step step = Ran;    // Ran, or the step that failed
    int error = 0;      // that step's errno
    long pidMax = 0;    // the namespace's pid_max
    long pid = 0;       // the pid the test's program got
    int status = 0;     // its wait status
};

const char* StepName(Report::Step step)
{
    switch (step) {
    case Report::Ran: return "ran";
    case Report::Unshare: return "making a pid namespace";
    case Report::MapUser: return "mapping the user into the new user namespace";
    case Report::ReadPidMax: return "reading the namespace's pid_max";
    case Report::SetNextPid: return "setting the namespace's ns_last_pid";
    case Report::Fork: return "starting a process in the namespace";
    }
    return "?";
}

// What runs between fork and exec calls only what is safe there (the test program has
// threads): system calls on buffers made beforehand, no allocation.

bool WriteAll(const char* path, const char* text)
{
    const int fd = open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const ssize_t n = static_cast<ssize_t>(strlen(text));
    const bool ok = write(fd, text, static_cast<size_t>(n)) == n;
    close(fd);
    return ok;
}

long ReadNumber(const char* path)
{
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    char buf[32];
    const ssize_t n = read(fd, buf, sizeof buf - 1);
    close(fd);
    if (n <= 0) return -1;
    long value = 0;
    for (ssize_t i = 0; i < n && buf[i] >= '0' && buf[i] <= '9'; ++i) value = value * 10 + (buf[i] - '0');
    return value;
}

// `value` in decimal with a newline, into buf (at least 24 characters).
void FormatNumber(long value, char* buf)
{
    char digits[24];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    int i = 0;
    while (n > 0) buf[i++] = digits[--n];
    buf[i++] = '\n';
    buf[i] = '\0';
}

[[noreturn]] void Tell(int fd, Report report)
{
    if (write(fd, &report, sizeof report) != static_cast<ssize_t>(sizeof report)) _exit(2);
    _exit(0);
}

[[noreturn]] void Fail(int fd, Report::Step step)
{
    Report report;
    report.step = step;
    report.error = errno;
    Tell(fd, report);
}

// The environment of the rerun: this one, with LeakSanitizer off where it is built in. It reads
// /proc/<pid>/task, and /proc here is the outer namespace's, which knows the rerun by another
// pid: it would fail every run that passed.
std::vector<std::string> RerunEnvironment()
{
    std::vector<std::string> env;
    std::string asan = "ASAN_OPTIONS=detect_leaks=0";
    for (char** e = environ; *e; ++e) {
        if (std::strncmp(*e, "ASAN_OPTIONS=", 13) == 0)
            asan = std::string(*e) + ":detect_leaks=0";
        else
            env.emplace_back(*e);
    }
    env.push_back(asan);
    return env;
}

// Runs `argv` in a new pid namespace as the process of pid pid_max - below, and reports.
// A root user makes the pid namespace alone; another first makes a user namespace in which
// it is root.
Report RunAtTopPid(char* const* argv, long below)
{
    const std::vector<std::string> environment = RerunEnvironment();
    std::vector<char*> envp;
    for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    char uidMap[64], gidMap[64];
    std::snprintf(uidMap, sizeof uidMap, "0 %u 1\n", static_cast<unsigned>(geteuid()));
    std::snprintf(gidMap, sizeof gidMap, "0 %u 1\n", static_cast<unsigned>(getegid()));
    const bool root = geteuid() == 0;
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return Report{Report::Fork, errno};
    const pid_t outer = fork();
    if (outer < 0) {
        close(pipeFds[0]);
        close(pipeFds[1]);
        return Report{Report::Fork, errno};
    }
    if (outer == 0) {
        const int fd = pipeFds[1];
        if (unshare(CLONE_NEWPID | (root ? 0 : CLONE_NEWUSER)) != 0) Fail(fd, Report::Unshare);
        if (!root && (!WriteAll("/proc/self/setgroups", "deny") || !WriteAll("/proc/self/uid_map", uidMap) ||
                      !WriteAll("/proc/self/gid_map", gidMap)))
            Fail(fd, Report::MapUser);
        // The next process is the namespace's first (pid 1); it places the test's.
        const pid_t first = fork();
        if (first < 0) Fail(fd, Report::Fork);
        if (first > 0) {
            int status = 0;
            waitpid(first, &status, 0);
            _exit(0);
        }
        Report report;
        report.pidMax = ReadNumber("/proc/sys/kernel/pid_max");
        if (report.pidMax <= below + 1) Fail(fd, Report::ReadPidMax);
        char next[24];
        FormatNumber(report.pidMax - below - 1, next);
        if (!WriteAll("/proc/sys/kernel/ns_last_pid", next)) Fail(fd, Report::SetNextPid);
        const pid_t test = fork();
        if (test < 0) Fail(fd, Report::Fork);
        if (test == 0) {
            if (getpid() != report.pidMax - below) _exit(125);   // not the pid asked for: not run
            execve(argv[0], argv, envp.data());
            _exit(126);
        }
        report.pid = test;
        waitpid(test, &report.status, 0);
        Tell(fd, report);
    }
    close(pipeFds[1]);
    Report report;
    const bool told = read(pipeFds[0], &report, sizeof report) == static_cast<ssize_t>(sizeof report);
    close(pipeFds[0]);
    waitpid(outer, nullptr, 0);
    return told ? report : Report{Report::Fork, 0};
}

// pid_max - 1 is the run's own pid (its "largest pid" case would name its own file), or one of
// its dead children's (two cases at one name, or a folder and a file), or the live child's;
// -6 has them all below it.
TEST(AtomicFile, LeftoverCasesHoldAtTheTopOfThePidRange)
{
    char exe[4096];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    ASSERT_GT(n, 0);
    exe[n] = '\0';
    std::string filter = "--gtest_filter=AtomicFile.OnlyOldLeftoversOfDeadWritersAreRemoved";
    char* argv[] = {exe, filter.data(), nullptr};
    for (long below = 1; below <= 6; ++below) {
        const Report r = RunAtTopPid(argv, below);
        if (r.step != Report::Ran)
            GTEST_SKIP() << "this machine does not allow placing a run's pid (" << StepName(r.step)
                         << " failed: " << std::strerror(r.error) << ")";
        if (WIFEXITED(r.status) && WEXITSTATUS(r.status) == 125)
            GTEST_SKIP() << "the kernel did not give pid " << r.pidMax - below << " in the new namespace";
        EXPECT_EQ(r.pid, r.pidMax - below);
        EXPECT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0)
            << "the test failed as pid pid_max - " << below << " (" << r.pid << " of " << r.pidMax
            << "), wait status " << r.status;
    }
}

} // namespace
