// Run counter and numbered run logs.
#include "platform/crt/RegularFile.h"
#include "platform/messages/LaterMessage.h"
#include "shell/ReportedWrite.h"
#include "shell/kestrel.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr const char* kCounterFile = "Velox_RunID.txt";
// The counter file holds four short numbers (about 15 bytes as written): one larger than this
// is no counter file, and is not read on, whatever its size.
constexpr std::size_t kCounterFileBytes = 4096;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The counter file's four numbers: each a whole integer standing alone, nothing after the fourth
// but white space. A number with anything stuck to it ("12abc", "12.7") or followed by more text
// is no counter the program wrote: false, as for any garbled file.
bool ReadCounterFile(const std::string& text, int (&values)[4])
{
    const char* p = text.c_str();
    const char* const end = p + text.size();   // past an embedded NUL too: that is garbage
    for (int& v : values) {
        while (p < end && IsBlank(*p)) ++p;
        char* next = nullptr;
        errno = 0;
        const long n = std::strtol(p, &next, 10);
        if (next == p || errno == ERANGE || n < INT_MIN || n > INT_MAX || (next < end && !IsBlank(*next)))
            return false;
        v = static_cast<int>(n);
        p = next;
    }
    while (p < end && IsBlank(*p)) ++p;
    return p == end;
}

double RunNumber(int year, int month, int day, int counter)
{
    return year * 1e6 + month * 1e4 + day * 100.0 + counter;
}

} // namespace

void RunLogName(double runId, char* name, std::size_t size)
{
    std::snprintf(name, size, "Velox%7.0f.txt", runId);
}

void CKestrelApp::OpenRunLog()
{
    bool missing = true;
    // A pipe or a folder at the name is never waited on, nor a large file read on: it counts
    // as missing.
    std::string counter;
    if (crt::ReadRegularFile(kCounterFile, kCounterFileBytes, counter)) {
        int v[4];
        // A garbled counter file counts as missing, like one that cannot be read; so does
        // a counter outside 0..99 (it would overflow or name another day's log).
        if (ReadCounterFile(counter, v) && v[3] >= 0 && v[3] <= 99) {
            m_nRunYear = v[0];
            m_nRunMonth = v[1];
            m_nRunDay = v[2];
            m_nRunCounter = v[3];
            missing = false;
        }
    }

    LocalTime today = ClockLocalTime(ClockNow());
    int year = (today.year - 1900) % 10;
    if (missing || m_nRunYear != year || m_nRunMonth != today.month || m_nRunDay != today.day) {
        m_nRunYear = year;
        m_nRunMonth = today.month;
        m_nRunDay = today.day;
        m_nRunCounter = 1;
    } else {
        m_nRunCounter = (m_nRunCounter + 1) % 100;
    }

    // Never replace an earlier log: a name already taken (the 101st log of a day, or a counter
    // file that cannot be rewritten) moves on to the next free counter value. The log is
    // created anew, so whatever stands at a name (a log, a link, a pipe) is neither written
    // through nor waited on.
    CloseRunLog();
    m_nLogLines = 0;
    char name[32];
    int fd = -1;
    int tries = 0;
    for (; tries < 100; ++tries) {
        RunLogName(RunNumber(m_nRunYear, m_nRunMonth, m_nRunDay, m_nRunCounter), name, sizeof name);
        fd = open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) break;
        m_nRunCounter = (m_nRunCounter + 1) % 100;
    }
    const int error = errno;

    // Replaced whole, so a kill while it is written leaves the last counter, not an empty file.
    // One that cannot be written is said (the next run would count from this one's number
    // again); the log names stay distinct all the same, as no existing log is replaced.
    ReplaceFileReported(kCounterFile, [this](FILE* f) {
        std::fprintf(f, "%d\n", m_nRunYear);
        std::fprintf(f, "%d\n", m_nRunMonth);
        std::fprintf(f, "%d\n", m_nRunDay);
        std::fprintf(f, "%d\n", m_nRunCounter);
    });

    m_dRunId = RunNumber(m_nRunYear, m_nRunMonth, m_nRunDay, m_nRunCounter);
    if (tries == 100) {
        m_bLogging = false;
        kestrel::dialogs::SayAfterThisEvent("All 100 run log names of today are taken: logging is off.");
        return;
    }
    if (fd >= 0) m_pLog = fdopen(fd, "w");
    if (!m_pLog) {
        // A log that cannot be made (no permission, a full disk) is a write that fails: said,
        // not a run that looks logged.
        const int why = fd >= 0 ? errno : error;
        if (fd >= 0) close(fd);
        m_bLogging = false;
        kestrel::dialogs::SayAfterThisEvent("Cannot write the run log \"" + std::string(name) + "\": " +
                                            std::strerror(why) + ". Logging is off.");
        return;
    }
    if (const AppRow* r = FindAppRow(GetAppIndex())) r->PrintHeader(r->pObject, m_pLog);
    std::fflush(m_pLog);   // the header is on disk at once, as each tick's lines are
}
