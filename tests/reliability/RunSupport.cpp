/*
 * Implements the suite's shared helpers over the shell's application table and test harness.
 * StepCounter stands in for an application's row: it copies the row, swaps its Step for a counting
 * trampoline and registers the copy with OverrideAppRow until its destructor removes it. Every
 * counter shares one global count. The log checks skip the header lines, which HeaderLines counts
 * by printing the header to a temporary file.
 */
#include "RunSupport.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <utility>

#include "ShellHarness.h"   // tests/shell
#include "shell/kestrel.h"

namespace reliability {

std::vector<int> RegisteredApps()
{
    std::vector<int> apps;
    // Probes indices 1 to 24 and skips any index without a row.
    for (int i = 1; i <= 24; ++i)
        if (FindAppRow(i)) apps.push_back(i);
    return apps;
}

std::string AppCode(int index)
{
    const AppRow* r = FindAppRow(index);
    // Falls back to "App" plus the index when there is no row or no code. Every character that is
    // not a letter or digit becomes '_', so "A-B" gives "A_B".
    std::string code = r && r->pszCode ? r->pszCode : "App" + std::to_string(index);
    for (char& c : code)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return code;
}

const Scale& SuiteScale()
{
    // Built once, on the first call; "long" takes precedence over the sanitized build's smaller
    // scale.
    static const Scale s = [] {
        const char* mode = std::getenv("KESTREL_RELIABILITY");
        if (mode && std::strcmp(mode, "long") == 0) return Scale{7 * 24.0, 7 * 24.0, 12, 5000, true};
#ifdef KESTREL_SANITIZED
        return Scale{24.0, 3.0, 2, 800, false};
#else
        return Scale{24.0, 24.0, 4, 2500, true};
#endif
    }();
    return s;
}

void CopyAllData()
{
    shelltest::ShellHarness::CopyAllData();
}

namespace {

const AppRow* g_counted[25] = {};
long g_steps = 0;

template <int I> void CountedStep(void* p)
{
    ++g_steps;
    g_counted[I]->Step(p);
}

template <int... I> constexpr auto MakeSteps(std::integer_sequence<int, I...>)
{
    return std::array<void (*)(void*), sizeof...(I)>{&CountedStep<I>...};
}
// A plain function pointer carries no index, so each index gets its own instantiation:
// kCountedSteps[i] is CountedStep<i>.
constexpr auto kCountedSteps = MakeSteps(std::make_integer_sequence<int, 25>{});

}  // namespace

StepCounter::StepCounter(int index) : m_index(index)
{
    const AppRow* r = FindAppRow(index);
    g_counted[index] = r;
    // The override points at this member copy, so the copy lives as long as the counter.
    m_row = *r;
    m_row.Step = kCountedSteps[std::size_t(index)];
    OverrideAppRow(index, &m_row);
    // Clears the shared count, so steps run before construction are not counted.
    g_steps = 0;
}

StepCounter::~StepCounter()
{
    OverrideAppRow(m_index, nullptr);
    g_counted[m_index] = nullptr;
}

long StepCounter::Take()
{
    const long n = g_steps;
    g_steps = 0;
    return n;
}

int HeaderLines(int index)
{
    const AppRow* r = FindAppRow(index);
    FILE* f = std::tmpfile();
    if (!r || !f) return 0;
    r->PrintHeader(r->pObject, f);
    std::rewind(f);
    int lines = 0;
    // Counts newline characters, so a last line without '\n' is not counted.
    for (int c; (c = std::fgetc(f)) != EOF;) lines += c == '\n';
    std::fclose(f);
    return lines;
}

long CheckLogLines(const std::string& file, int header, std::string* what)
{
    std::ifstream in(file);
    if (!in) {
        *what = file + " cannot be read";
        return -1;
    }
    long n = 0;
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
        // Header lines are skipped but still numbered, so reported line numbers match the file.
        if (++lineNo <= header) continue;
        // Some logs separate their columns by commas (HHO's clock columns).
        std::string spaced = line;
        for (char& c : spaced)
            if (c == ',') c = ' ';
        std::istringstream fields(spaced);
        int count = 0;
        for (std::string f; fields >> f; ++count) {
            char* end = nullptr;
            const double v = std::strtod(f.c_str(), &end);
            // A field passes only if strtod consumes all of it and the value is finite, so "1.5x",
            // "nan" and "inf" fail.
            if (end != f.c_str() + f.size() || !std::isfinite(v)) {
                *what = file + " line " + std::to_string(lineNo) + " field " + std::to_string(count + 1) + ": \"" + f +
                        "\" in \"" + line + "\"";
                return -1;
            }
        }
        if (count == 0) {
            *what = file + " line " + std::to_string(lineNo) + " is empty";
            return -1;
        }
        ++n;
    }
    return n;
}

bool LogColumnsKept(const std::string& file, int header, std::string* what)
{
    std::ifstream in(file);
    std::size_t width = 0;
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
        if (++lineNo <= header) continue;
        // Width is taken from the first data line; if that line is empty, the next line sets it.
        if (width == 0) width = line.size();
        if (line.size() != width) {
            *what = file + " line " + std::to_string(lineNo) + " is " + std::to_string(line.size()) +
                    " characters wide, the first " + std::to_string(width) + ": \"" + line + "\"";
            return false;
        }
    }
    return true;
}

std::int64_t ResidentBytes()
{
    std::ifstream f("/proc/self/statm");
    std::int64_t size = 0, resident = 0;
    f >> size >> resident;
    // The second statm field is resident pages; for example, 1000 pages of 4096 bytes gives
    // 4096000.
    return resident * sysconf(_SC_PAGESIZE);
}

std::map<std::string, int> MessagesSince(std::size_t from)
{
    std::map<std::string, int> m;
    const auto& all = shelltest::Messages();
    for (std::size_t k = from; k < all.size(); ++k) ++m[all[k]];
    return m;
}

}  // namespace reliability
