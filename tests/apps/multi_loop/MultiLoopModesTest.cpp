// The mode rules of the multi-loop group over BPL's cascade matrix: the first-step
// resolution and the mode switch, as tables of initial modes, action and expected modes.
#include <gtest/gtest.h>

#include <string>

#include "apps/multi_loop/MultiLoopPid.h"
#include "tests/apps/multi_loop/MultiLoopTestSupport.h"

namespace {

// Modes written one letter per loop: L AUTO L, R AUTO R, M MANUAL.
struct Loops {
    double pv[6] = {55, 45, 45, 60, 70, 5};
    double sp[6] = {55, 45, 45, 60, 70, 5};
    double out[6] = {50, 40, 30, 0, 45, 0};
};

void Bind(cMultiLoopPid& g, Loops& l, const cMultiLoopPolicy& policy)
{
    g.Configure(6, policy);
    for (int k = 0; k < 6; ++k)
        g.BindLoop(k, {&l.pv[k], &l.sp[k], &l.out[k], nullptr, 100.0, k == 3 || k == 5 ? -100.0 : 0.0, 100.0});
    g.ClearCascade();
    g.SetMaster(3, 0);   // drum level -> feed water
    g.SetMaster(4, 1);   // pressure -> fuel
    g.SetMaster(5, 2);   // oxygen -> air
}

using multiloop_test::Modes;
using multiloop_test::SetModes;

// A group over the matrix under BPL's or FFA's policy, in the given modes.
struct ModeGroup {
    ModeGroup(bool ffa, const char* modes)
    {
        Bind(g, l, ffa ? kFfaPolicy : kBplPolicy);
        SetModes(g, modes);
    }
    cMultiLoopPid g;
    Loops l;
};

struct FirstStepCase {
    const char* name;
    bool ffa;
    const char* before;   // AUTO L flags (anything else: not AUTO L; AUTO R is rebuilt)
    const char* after;
};

class FirstStep : public testing::TestWithParam<FirstStepCase> {};

TEST_P(FirstStep, ResolvesModesInIndexOrder)
{
    const FirstStepCase& c = GetParam();
    ModeGroup m(c.ffa, c.before);
    m.g.InitialiseLoops();
    EXPECT_EQ(Modes(m.g), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    BplMatrix, FirstStep,
    testing::Values(
        // BPL's defaults: masters AUTO L put their slaves in AUTO R.
        FirstStepCase{"defaults", false, "MMMLLL", "RRRLLL"},
        // Stale AUTO R flags are cleared before the rebuild.
        FirstStepCase{"staleRemote", false, "RRRMMM", "MMMMMM"},
        // A slave in AUTO L comes first and takes its master out of automatic.
        FirstStepCase{"slaveWins", false, "LMMLLL", "LRRMLL"},
        // Master not in AUTO L: BPL leaves its slave as it is, FFA's rule changes nothing
        // here either because the slave was never put in AUTO R.
        FirstStepCase{"masterManual", false, "MMMMLL", "MRRMLL"},
        FirstStepCase{"ffaMasterManual", true, "MMMMLL", "MRRMLL"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ModeCase {
    const char* name;
    bool ffa;
    const char* before;
    int loop;        // selected loop
    int position;    // 0 AUTO L, 1 AUTO R, 2 MANUAL
    const char* after;
};

class ModeSwitch : public testing::TestWithParam<ModeCase> {};

TEST_P(ModeSwitch, FollowsTheCascadeRules)
{
    const ModeCase& c = GetParam();
    ModeGroup m(c.ffa, c.before);
    cMultiLoopPid& g = m.g;
    g.SelectLoop(c.loop);
    g.RefreshFaceplateValues();   // the faceplate copies of the selected loop's flags
    g.faceplateRefresh = false;
    g.SetLoopMode(c.position, 0);
    EXPECT_EQ(Modes(g), c.after);
    EXPECT_TRUE(g.faceplateRefresh) << "the switch is put back to the loop's mode at the next refresh";
}

INSTANTIATE_TEST_SUITE_P(
    BplMatrix, ModeSwitch,
    testing::Values(
        // A slave in AUTO R follows its master: AUTO L and MANUAL are refused.
        ModeCase{"autoLocalOnRemoteSlave", false, "RRRLLL", 0, 0, "RRRLLL"},
        ModeCase{"manualOnRemoteSlave", false, "RRRLLL", 2, 2, "RRRLLL"},
        // AUTO R is never entered from the switch.
        ModeCase{"autoRemoteOnManual", false, "MRRMLL", 0, 1, "MRRMLL"},
        ModeCase{"autoRemoteOnMaster", false, "RRRLLL", 4, 1, "RRRLLL"},
        // MANUAL on a master: its AUTO R slave drops to MANUAL (BPL) ...
        ModeCase{"manualOnMaster", false, "RRRLLL", 5, 2, "RRMLLM"},
        // ... or continues in AUTO L on its present setpoint (FFA's rule).
        ModeCase{"ffaManualOnMaster", true, "RRRLLL", 5, 2, "RRLLLM"},
        // AUTO L on a slave whose master is MANUAL: the slave runs on its own setpoint.
        ModeCase{"autoLocalOnFreeSlave", false, "RRMLLM", 2, 0, "RRLLLM"},
        // AUTO L on a master puts its slave in AUTO R, whatever it was.
        ModeCase{"autoLocalOnMasterSlaveLocal", false, "RRLLLM", 5, 0, "RRRLLL"},
        ModeCase{"autoLocalOnMasterSlaveManual", false, "RRMLLM", 5, 0, "RRRLLL"},
        // MANUAL on a loop already in MANUAL changes nothing.
        ModeCase{"manualOnManualLoop", false, "MRRMLL", 0, 2, "MRRMLL"},
        // MANUAL on a plain AUTO L slave (master in MANUAL) leaves the others alone.
        ModeCase{"manualOnLocalSlave", false, "LRRMLL", 0, 2, "MRRMLL"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
