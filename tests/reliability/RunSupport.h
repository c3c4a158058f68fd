#pragma once
// What every reliability case needs besides the panel: the registered applications, the
// suite's scale (normal, sanitizer, long), a step counter wrapped around the application's
// row, run-log parsing and the resident memory of the process.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "shell/AppTable.h"

namespace reliability {

// Indices of every registered application, in table order.
std::vector<int> RegisteredApps();
// "PID" for index 2 (gtest-safe).
std::string AppCode(int index);

// How much the suite does. KESTREL_RELIABILITY=long: a week of simulated time and more seeds.
// Under the sanitizers (about ten times slower) the normal run does less of each.
struct Scale {
    double hours;          // simulated hours of the long run at top speed
    double plantHours;     // the same under PLANT f/b, where the speed is pinned to 1
    int seeds;             // monkey seeds per application
    int operations;        // monkey operations per seed
    bool checkMemory;      // resident memory is meaningless under ASan's quarantine
};
const Scale& SuiteScale();

// Copies every data file (response files, pictures) into the working folder.
void CopyAllData();

// Counts the Step calls of the application at `index` by standing in for its row.
class StepCounter {
public:
    explicit StepCounter(int index);
    ~StepCounter();
    StepCounter(const StepCounter&) = delete;
    StepCounter& operator=(const StepCounter&) = delete;
    long Take();   // steps since the last Take
private:
    int m_index;
    AppRow m_row;
};

// Lines the application's PrintHeader writes.
int HeaderLines(int index);
// Checks a run log: its data lines (after `header` lines) each made only of finite numbers.
// Returns the number of data lines, or -1 with *what describing the first bad line.
long CheckLogLines(const std::string& file, int header, std::string* what);
// Every data line of a run log as long as its first: each field kept to its column's width
// (a value too large for its column pushes the rest of the line out).
bool LogColumnsKept(const std::string& file, int header, std::string* what);

// Resident memory of this process in bytes (/proc/self/statm).
std::int64_t ResidentBytes();

// Messages raised since `from` in shelltest::Messages(), counted by text.
std::map<std::string, int> MessagesSince(std::size_t from);

}  // namespace reliability
