#pragma once
// What the practicals' tests share: the application selected through the shell with its
// picture, steps without the timer, and the first DMC move computed independently.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "DmcTestKit.h"
#include "ShellHarness.h"
#include "platform/dialogs/SettingsDialog.h"
#include "shell/kestrel.h"

namespace practical_test {

constexpr int kLLE = 12, kSTR = 13, kSRE = 24;

template <class App>
class PracticalTest : public ::testing::Test {
public:
    PracticalTest(int index, const char* picture) : m_index(index), m_picture(picture) {}
    void SetUp() override
    {
        shelltest::ShellHarness::CopyData(m_picture);
        h.Select(m_index);
        ASSERT_EQ(theApp.GetAppIndex(), m_index);
    }
    void TearDown() override { kestrel::dialogs::DestroySettingsDialog(X().pSettingsDlg); }
    virtual App& X() = 0;

    void StepTo(double t)
    {
        while (theApp.m_dTime < t - 1e-9) {
            theApp.m_dTime += theApp.m_dStep;
            X().Step();
        }
    }

    shelltest::ShellHarness h;
    int m_index;
    const char* m_picture;
};

struct LleTest : PracticalTest<cLLE> {
    LleTest() : PracticalTest(kLLE, "LLE_04.wmf") {}
    cLLE& X() override { return theApp.m_LLE; }
};
struct StrTest : PracticalTest<cSTR> {
    StrTest() : PracticalTest(kSTR, "STR_Tanks.wmf") {}
    cSTR& X() override { return theApp.m_STR; }
};
struct SreTest : PracticalTest<cSRE> {
    SreTest() : PracticalTest(kSRE, "SRE_Prac_01.wmf") {}
    cSRE& X() override { return theApp.m_SRE; }
};

// The unconstrained first move after a constant setpoint error e with empty move histories
// and one move ahead: (A'WA + L)^-1 A'W e, A (nP nCV x nMV) from S[mv][cv][sample], solved
// by Cramer's rule for one or two MVs.
inline std::vector<double> FirstMove(const std::vector<std::vector<std::vector<double>>>& S,
                                     const std::vector<double>& e, const std::vector<double>& w,
                                     const std::vector<double>& lam)
{
    const std::size_t nMV = S.size(), nCV = S[0].size(), nP = S[0][0].size();
    double H[2][2] = {{lam[0], 0.0}, {0.0, nMV > 1 ? lam[1] : 0.0}};
    double g[2] = {0.0, 0.0};
    for (std::size_t i = 0; i < nP; ++i)
        for (std::size_t k = 0; k < nCV; ++k)
            for (std::size_t a = 0; a < nMV; ++a) {
                g[a] += S[a][k][i] * w[k] * e[k];
                for (std::size_t b = 0; b < nMV; ++b) H[a][b] += S[a][k][i] * w[k] * S[b][k][i];
            }
    if (nMV == 1) return {g[0] / H[0][0]};
    const double det = H[0][0] * H[1][1] - H[0][1] * H[1][0];
    return {(H[1][1] * g[0] - H[0][1] * g[1]) / det, (H[0][0] * g[1] - H[1][0] * g[0]) / det};
}

// In AUTO with the selector at `position`: the run log's header and one line at the wall
// clock h:m:s and simulated time t.
template <class App>
std::string AutoLog(App& x, int position, int hour, int minute, int second, double t)
{
    x.bAuto = true;
    x.Select(App::Table(), position);
    return dmc_kit::HeaderAndLine(x, hour, minute, second, t);
}

} // namespace practical_test
