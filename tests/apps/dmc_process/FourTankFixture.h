#pragma once
// A four-tank application (MED or OSP) selected through the shell on a fake clock, with its
// picture and "Dynamic_Matrix.dat" in the working folder; steps run without the timer, and
// the panel's own controls are worked through their callbacks.
//
// Usage:  struct MedApp { using App = cMED; static constexpr auto kMember = &CKestrelApp::m_MED;
//                         static constexpr int kIndex = 22; static constexpr const char* kPicture = "..."; };
//         class MedTest : public FourTankTest<MedApp> { ... };
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>

#include "AppTestSupport.h"
#include "ShellHarness.h"   // tests/shell
#include "apps/dmc_process/FourTankPanel.h"
#include "platform/display/DisplayTest.h"
#include "platform/display/Panel.h"
#include "shell/kestrel.h"

template <class A>
class FourTankTest : public ::testing::Test {
protected:
    using Rig = cFourTankCallbacks<A::kMember, 0xccffff>;

    void SetUp() override
    {
        shelltest::ShellHarness::CopyData(A::kPicture);
        shelltest::ShellHarness::CopyData("Dynamic_Matrix.dat");
        h.Select(A::kIndex);
        ASSERT_TRUE(theApp.m_bRunning);
        ASSERT_EQ(theApp.m_nApp, A::kIndex);
    }

    typename A::App& App() { return theApp.*A::kMember; }

    // The application's steps as the timer would run them, up to simulated time t.
    void StepTo(double t) { app_test::StepTo(App(), t); }

    // The controller selector (0..3 PID1..PID4, 4 DMC, 5 New) and AUTO (0) / MANUAL (1), as
    // the user switches them.
    void Select(int position)
    {
        app_test::MoveSwitchTo(App().m_hPanel, App().idSelector, &Rig::OnControllerSelect, position);
    }
    void Mode(int position)
    {
        app_test::MoveSwitchTo(App().m_hPanel, App().idAutoManual, &Rig::OnAutoManual, position);
    }
    void Reset() { cStandardCallbacks<A::kMember, 0xccffff>::OnReset(App().m_hPanel, 0, 1, 0); }

    // The times of the last PID pass, DMC sample and "New" run.
    void ExpectClocks(double pid, double dmc, double newController)
    {
        EXPECT_EQ(App().pidClock.tc, pid);
        EXPECT_EQ(App().m_dmc.dTLastDmc, dmc);
        EXPECT_EQ(App().newClock.tc, newController);
    }

    // The control horizon: whatever the field holds, the rebuild at the next step (a DMC
    // weight of tank changed) reads it back as 1 and builds the gain for one move per valve.
    void ExpectHorizonOneAfterRebuild(int tank, double weight)
    {
        App().nopt = 3;
        App().dW[tank] = weight;
        StepTo(0.5);
        EXPECT_EQ(App().nopt, 1);
        EXPECT_EQ(App().m_dmc.nM, 1);
        EXPECT_EQ(App().m_dmc.mR.Rows(), 4u);
    }

    // Valve `open` fully open and the others shut for a second of running, then File-IO on
    // with `inputs` in "FileInput.txt" and PLANT f/b selected.
    void StartFileIO(int open, const char* inputs)
    {
        for (int i = 0; i < 4; ++i)
            App().dX[i] = i == open ? 100.0 : 0.0;
        h.RunSeconds(1);
        theApp.m_bFileIO = true;
        h.WriteFile("FileInput.txt", inputs);
        SelectFeedbackSource(2);
    }

    // An empty rig under PLANT f/b (every transmitter at 0 V reads below the bottom) with valve
    // 1 open, then MODEL f/b right after an exchange: the model's first step goes on from the
    // tanks within their range, so tank 1's level changes by the feed dF[0] less what leaves it,
    // dF[out1] (and dF[out2] when given, else -1): nothing that flowed in is lost.
    void ExpectModelGoesOnFromAnEmptyRig(int out1, int out2)
    {
        auto& rig = App();
        StartFileIO(0, "0 0 0 0\n");
        h.RunSeconds(8);
        rig.ExchangeIO();   // MODEL f/b chosen right after an exchange
        for (int i = 0; i < 4; ++i)
            EXPECT_LT(rig.dL[i], rig.dLmin[i]) << "L" << i + 1 << ": below the bottom as measured";
        const double held = std::clamp(rig.dL[0], rig.dLmin[0], rig.dLmax[0]);
        SelectFeedbackSource(0);
        theApp.m_bFileIO = false;
        StepTo(theApp.m_dModelTime + 1.0);   // one model step of 1 s
        for (int i = 0; i < 4; ++i) {
            EXPECT_GE(rig.dL[i], rig.dLmin[i]) << "L" << i + 1;
            EXPECT_LE(rig.dL[i], rig.dLmax[i]) << "L" << i + 1;
        }
        EXPECT_GT(rig.dF[0], 0.0);
        const double out = rig.dF[out1] + (out2 >= 0 ? rig.dF[out2] : 0.0);
        EXPECT_NEAR(rig.dL[0] - held, rig.dF[0] - out, 1e-9);
    }

    // Under PLANT f/b through File-IO, valve 1 at 50 % and valve 2 at 37.5 %: the lines of
    // "FileOutput.txt", one set a second, across RESET and a Step Mode hold (3 s steps), with
    // no exchange while held. Each line stands for its second: S1 reads 1, 1, 0, 0 again and
    // again from the first exchange without a break, and S2 the 1.5 s of every 4 in whole
    // lines, 1, 1, 0, 0 and 1, 0, 0, 0 in turn: a channel ticked twice in an exchange, or a
    // line sent again, breaks the run.
    void ExpectPulsesGoOnAcrossRestartAndHold()
    {
        auto& rig = App();
        using Std = cStandardCallbacks<A::kMember, 0xccffff>;
        StartFileIO(0, "0.1 0.1 0.1 0.1\n");
        rig.dX[0] = 50.0;
        rig.dX[1] = 37.5;
        std::string s1, s2;
        auto second = [&] {
            h.RunSeconds(1);
            if (!std::filesystem::exists("FileOutput.txt"))
                return;
            const auto out = h.ReadLines("FileOutput.txt");
            std::filesystem::remove("FileOutput.txt");
            ASSERT_EQ(out.size(), 4u);
            s1 += std::stod(out[3]) == 1.0 ? '1' : '0';
            s2 += std::stod(out[2]) == 1.0 ? '1' : '0';
        };
        for (int k = 0; k < 6; ++k) second();
        Reset();
        for (int k = 0; k < 6; ++k) second();
        theApp.m_dStepInterval = 3.0;
        Std::OnStepMode(rig.m_hPanel, rig.m_ids.stepMode, 1, 0);
        for (int k = 0; k < 6; ++k) second();   // 3 s run, then held
        const std::size_t beforeStep = s1.size();
        Std::OnStep(rig.m_hPanel, rig.m_ids.step, 1, 0);
        for (int k = 0; k < 6; ++k) second();
        EXPECT_EQ(s1.size() - beforeStep, 3u) << "three exchanges in a 3 s STEP";
        std::string at50, at375;
        for (std::size_t k = 0; k < s1.size(); ++k) {
            at50 += "1100"[k % 4];
            at375 += "11001000"[k % 8];
        }
        EXPECT_EQ(s1, at50);
        EXPECT_EQ(s2, at375);
    }

    // The rig's exchange from a table of cases: every level transmitter given `in` (in 10 V
    // units), the levels at `before`, one exchange, the levels at `after`; four File-IO values
    // each way. The solenoids of `open` then go out on D/A 3, 2, 1, 0 (S1..S4).
    struct ExchangeCase {
        const char* what;
        double in;
        bool idle, filter;
        double before, after;
    };
    template <std::size_t N>
    void ExpectExchange(const ExchangeCase (&cases)[N], const bool (&open)[4])
    {
        auto& rig = App();
        theApp.m_bFileIO = true;
        for (const ExchangeCase& c : cases) {
            SCOPED_TRACE(c.what);
            theApp.m_bIOIdle = c.idle;
            theApp.m_bFilter = c.filter;
            for (int i = 0; i < 4; ++i) {
                theApp.m_dIn[i] = c.in;
                rig.dL[i] = c.before;
            }
            rig.ExchangeIO();
            for (int i = 0; i < 4; ++i)
                EXPECT_NEAR(rig.dL[i], c.after, 1e-9) << i;
            EXPECT_EQ(theApp.m_nFileInputs, 4);
            EXPECT_EQ(theApp.m_nFileOutputs, 4);
        }
        for (int i = 0; i < 4; ++i)
            rig.bS[i] = open[i];
        rig.ExchangeIO();
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(theApp.m_dOut[3 - i], open[i] ? 1.0 : 0.0) << "S" << i + 1;
    }

    shelltest::ShellHarness h;
};
