// Fatal conditions end the program with a message on standard output and an exit code.
#include "numerics/MatrixM.h"
#include "numerics/Simplex.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Runs in the death-test child: standard output goes to the stream the test
// inspects and standard error is discarded, so the check sees stdout only.
void StdoutOnly(const std::function<void()>& action)
{
    // Flushing first keeps text buffered before the swap out of the captured stream.
    std::fflush(stdout);
    // Standard output now goes to the standard error the death test captures, and standard error
    // goes to /dev/null.
    const int devnull = ::open("/dev/null", O_WRONLY);
    ::dup2(STDERR_FILENO, STDOUT_FILENO);
    ::dup2(devnull, STDERR_FILENO);
    action();
}

// Eq compares it whole, so its spacing and trailing newline must match the printed text byte for
// byte.
const std::string kIndexMessage = "#### ERROR : cMatrix index out of range ! ####\n";

struct ExitCase
{
    const char* name;
    std::function<void()> action;
    int code;
    std::string message;
};

class FatalExit : public ::testing::TestWithParam<ExitCase> {};

TEST_P(FatalExit, WritesMessageToStdoutAndExits)
{
    // The threadsafe style runs the child by re-executing this program for this one test instead
    // of forking the current process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const ExitCase& c = GetParam();
    // Eq matches the entire captured stdout, so an extra printed line fails the case just as a
    // wrong message does.
    EXPECT_EXIT(StdoutOnly(c.action), ::testing::ExitedWithCode(c.code), ::testing::Eq(c.message));
}

void Touch(double v)
{
    // Storing into a volatile makes the result observable, so the call computing it, with its
    // range check, must run.
    volatile double sink = v;
    (void)sink;
}

// At counts from 1: index 0 and index 3 on a 2 by 2 matrix both exit with 55, as do reads from
// empty or freed matrices; SetBlock(2, 3) of a 2 by 2 block needs columns 3 and 4 of a 3 by 3
// matrix and exits with 1.
const std::vector<ExitCase> kCases = {
    {"RowZero", [] { cMatrix m(2, 2); Touch(m.At(0, 1)); }, 55, kIndexMessage},
    {"RowBeyond", [] { cMatrix m(2, 2); Touch(m.At(3, 1)); }, 55, kIndexMessage},
    {"ColumnZero", [] { cMatrix m(2, 2); Touch(m.At(1, 0)); }, 55, kIndexMessage},
    {"ColumnBeyondOnConst", [] { const cMatrix m(2, 2); Touch(m.At(1, 3)); }, 55, kIndexMessage},
    {"VectorIndexZero", [] { cMatrix v(3, 1); Touch(v.At(0)); }, 55, kIndexMessage},
    {"DefaultConstructed", [] { cMatrix m; Touch(m.At(1, 1)); }, 55, kIndexMessage},
    {"FreedMatrix", [] { cMatrix m(2, 2); m.Free(); Touch(m.At(1, 1)); }, 55, kIndexMessage},
    {"ScalarOnFreed", [] { cMatrix m(2, 2); m.Free(); Touch((m * 2.0).Sum()); }, 55, kIndexMessage},
    {"ReductionRowBeyond", [] { cMatrix m(2, 2); Touch(m.Sum(3, -1)); }, 55, kIndexMessage},
    {"BlockDoesNotFit", [] { cMatrix m(3, 3); m.SetBlock(2, 3, cMatrix(2, 2)); }, 1, "cMatrix dimension problem \n"},
    {"BlockTooTall", [] { cMatrix m(3, 3); m.SetBlock(3, 1, cMatrix(2, 1)); }, 1, "cMatrix dimension problem \n"},
    {"SimplexTableauTooSmall",
     [] {
         // A 3 by 2 tableau is smaller than Solve reads for n = 2 and m1 = 1, so the read past it
         // hits the index check.
         cSimplex s;
         s.n = 2;
         s.m1 = 1;
         s.tableau.Create(3, 2);
         Touch(s.Solve());
     },
     55, kIndexMessage},
};

INSTANTIATE_TEST_SUITE_P(Numerics, FatalExit, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ExitCase>& info) { return std::string(info.param.name); });

} // namespace
