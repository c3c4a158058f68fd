#pragma once
// What the DMC tests share: the application selected through the shell with its data files,
// steps without the timer, and the gain computed independently from the response file.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "DmcTestKit.h"
#include "ShellHarness.h"
#include "platform/dialogs/SettingsDialog.h"
#include "shell/kestrel.h"

namespace dmc_test {

constexpr int kDmcIndex = 1;

class DmcTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        shelltest::ShellHarness::CopyData("Column_Response.txt");
        shelltest::ShellHarness::CopyData("DistCol5.wmf");
        h.Select(kDmcIndex);
        ASSERT_EQ(theApp.GetAppIndex(), kDmcIndex);
    }
    // The dialog goes while the QApplication is certainly whole.
    void TearDown() override { kestrel::dialogs::DestroySettingsDialog(theApp.m_DMC.pSettingsDlg); }
    cDMC& App() { return theApp.m_DMC; }

    // The shell's steps up to simulated time t, without pacing.
    void StepTo(double t)
    {
        while (theApp.m_dTime < t - 1e-9) {
            theApp.m_dTime += theApp.m_dStep;
            theApp.m_DMC.Step();
        }
    }

    shelltest::ShellHarness h;
};

// The step responses as the application reads them: 24 rows of R, Q, F and a spare input,
// dTA and dTB fastest, each a single-precision value.
inline std::vector<std::array<double, 8>> ReadResponses(const std::string& path)
{
    std::vector<std::array<double, 8>> rows(24);
    FILE* f = std::fopen(path.c_str(), "r");
    EXPECT_NE(f, nullptr);
    if (!f) return rows;
    for (auto& row : rows)
        for (double& v : row) {
            float x = 0.0f;
            EXPECT_EQ(std::fscanf(f, "%f", &x), 1);
            v = x;
        }
    std::fclose(f);
    return rows;
}

// The first move of R and Q for a constant setpoint error e (dTA, dTB) with zero move
// histories and one move ahead: (A'WA + L)^-1 A'W e over the 24 predicted samples, solved
// by Cramer's rule (A: 48 x 2, W = diag(w), L = diag(lam)).
inline std::array<double, 2> FirstMove(const std::vector<std::array<double, 8>>& S, const double (&e)[2],
                                       const double (&w)[2], const double (&lam)[2])
{
    double H[2][2] = {{lam[0], 0.0}, {0.0, lam[1]}};
    double g[2] = {0.0, 0.0};
    for (const auto& row : S)
        for (int k = 0; k < 2; ++k)
            for (int a = 0; a < 2; ++a) {
                g[a] += row[2 * a + k] * w[k] * e[k];
                for (int b = 0; b < 2; ++b) H[a][b] += row[2 * a + k] * w[k] * row[2 * b + k];
            }
    const double det = H[0][0] * H[1][1] - H[0][1] * H[1][0];
    return {(H[1][1] * g[0] - H[0][1] * g[1]) / det, (H[0][0] * g[1] - H[1][0] * g[0]) / det};
}

} // namespace dmc_test
