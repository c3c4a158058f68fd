// A board that cannot be set up as the program needs, under PLANT f/b: every configuration of
// the boards (PLANT f/b chosen, RESET) meets the failure inside a tick. It is said once, after
// that tick, in one box while the run goes on; said again only when it changes, when it comes
// back after a configuration that went well, or at a new selection of the application. Said
// inside a box of another's (a refusal's, whose loop ran the tick), it waits for that box.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <string>
#include <vector>

#include "OneFieldSettings.h"
#include "ShellHarness.h"
#include "platform/dialogs/SettingsDialog.h"
#include "platform/display/DisplayTest.h"

using shelltest::ShellHarness;

namespace {

constexpr int kPID = 2;
constexpr int kBoard = 0x700;

void SetRanges(int inputResult, int outputResult)
{
    for (int c = 0; c < 16; ++c) edrsim::SetADRangeResult(kBoard, c, inputResult);
    for (int c = 0; c < 4; ++c) edrsim::SetDARangeResult(kBoard, c, outputResult);
}

const std::string kEveryRange = "Board at 0x700: Error setting A/D Input Range 0->10V (channels 0 to 15)\n"
                                "Board at 0x700: Error setting D/A Output Range 0->10V (channels 0 to 3)";
const std::string kOutputs = "Board at 0x700: Error setting D/A Output Range 0->10V (channels 0 to 3)";

// The box's own event loop runs the timer: simulated time goes on while it is open, unless the
// box was opened inside a tick, which holds the ticks its loop delivers.
struct Box {
    double time;        // simulated time when it opened
    bool ranTheTimer;   // the plant stepped while it was open
};
std::vector<Box>& Boxes()
{
    static std::vector<Box> boxes;
    return boxes;
}
ShellHarness* g_harness = nullptr;
constexpr int kSecondsOpen = 3;

void BoxRunningTheTimer(const char* text)
{
    test_messages::OpenBox box(text);
    const double before = theApp.m_dTime;
    g_harness->RunSeconds(kSecondsOpen);
    Boxes().push_back({before, theApp.m_dTime > before});
}

// A box as the program's: its own event loop runs the timer and delivers what waits to be said.
void BoxRunningTheEventLoop(const char* text)
{
    test_messages::OpenBox box(text);
    g_harness->RunSeconds(kSecondsOpen);
    g_harness->DeliverLaterMessages();
}

class BoardFailure : public ::testing::Test {
protected:
    void SetUp() override
    {
        edrsim::SetIsaBoard(kBoard, 7);
        h.CopyAllData();
        h.Select(kPID);
        ASSERT_TRUE(theApp.m_bRunning);
        h.RunSeconds(2);
        Boxes().clear();
        g_harness = &h;
        SetMessageBoxHandler(BoxRunningTheTimer);
    }

    PanelHandle Panel() const { return theApp.m_PID.m_hPanel; }
    void Click(const QRect& at)
    {
        QTest::mouseClick(display_test::RegionWidget(Panel()), Qt::LeftButton, Qt::NoModifier, at.center());
    }
    // MODEL f/b, then PLANT f/b, on the panel's switch.
    void ChoosePlantAgain()
    {
        const int source = theApp.m_PID.idStandard.source;
        Click(display_test::SwitchPositionRect(Panel(), source, 0));
        h.Tick();
        Click(display_test::SwitchPositionRect(Panel(), source, 2));
    }
    void PressReset() { Click(display_test::ControlRect(Panel(), theApp.m_PID.idStandard.reset)); }
    // EXIT, PID chosen again, PLANT f/b.
    void SelectAgain()
    {
        theApp.m_bExitRequest = true;
        h.Tick();
        h.Select(kPID);
        h.RunSeconds(1);
        ChoosePlantAgain();
    }

    ShellHarness h;
};

enum class Act { kPlantFb, kReset, kSelection };

struct Stage {
    const char* what;
    int inputResult, outputResult;   // what setting the ranges answers
    Act act;
    std::vector<std::string> said;   // the messages said after the tick
};

TEST_F(BoardFailure, IsSaidOnceAfterTheTickAndAgainOnlyWhenItChanges)
{
    const std::vector<Stage> stages = {
        {"every range fails", -9, -9, Act::kPlantFb, {kEveryRange}},
        {"the same failure, PLANT f/b again", -9, -9, Act::kPlantFb, {}},
        {"the same failure, RESET", -9, -9, Act::kReset, {}},
        {"another failure: the outputs alone", 0, -9, Act::kPlantFb, {kOutputs}},
        {"the board set up", 0, 0, Act::kPlantFb, {}},
        {"failing again", -9, -9, Act::kPlantFb, {kEveryRange}},
        {"failing again, RESET", -9, -9, Act::kReset, {}},
        {"the board set up again", 0, 0, Act::kPlantFb, {}},
        {"failing as before it was set up", -9, -9, Act::kPlantFb, {kEveryRange}},
        {"the same failure, the application chosen again", -9, -9, Act::kSelection, {kEveryRange}},
    };
    for (const Stage& s : stages) {
        SCOPED_TRACE(s.what);
        SetRanges(s.inputResult, s.outputResult);
        switch (s.act) {
            case Act::kPlantFb: ChoosePlantAgain(); break;
            case Act::kReset: PressReset(); break;
            case Act::kSelection: SelectAgain(); break;
        }
        ASSERT_TRUE(theApp.m_bPlantFb);
        ASSERT_TRUE(theApp.m_bIOIdle) << "the next exchange configures the boards";
        const double before = theApp.m_dTime;
        const wall_time_t wallBefore = shelltest::FakeTime();
        h.Advance(1);
        h.Tick();   // the exchange: the boards are configured
        EXPECT_FALSE(theApp.m_bIOIdle);
        EXPECT_EQ(shelltest::Messages(), std::vector<std::string>{}) << "nothing inside the tick";
        EXPECT_TRUE(Boxes().empty());

        h.DeliverLaterMessages();
        EXPECT_EQ(test_messages::Take(), s.said);
        EXPECT_EQ(Boxes().size(), s.said.size());
        for (const Box& b : Boxes()) EXPECT_TRUE(b.ranTheTimer) << "opened at t = " << b.time;
        Boxes().clear();
        h.RunSeconds(3);
        h.DeliverLaterMessages();
        EXPECT_EQ(test_messages::Take(), std::vector<std::string>{}) << "the ticks go on without a word";
        // At PLANT f/b's speed 1 every wall second of the stage is a simulated one: none
        // dropped, the box's own included.
        const double wall = static_cast<double>(shelltest::FakeTime() - wallBefore);
        EXPECT_NEAR(theApp.m_dTime - before, wall, theApp.m_dStep + 1.0)
            << "simulated seconds in " << wall << " wall seconds";
    }
}

// Update meets a refused value while the boards wait to be configured at the next tick: the
// refusal's box runs that tick, and the failure it says waits for the box and follows it.
TEST_F(BoardFailure, WaitsForARefusalsBoxWhoseLoopRanTheTick)
{
    SetRanges(-9, -9);
    ChoosePlantAgain();
    ASSERT_TRUE(theApp.m_bIOIdle);
    double limit = 50.0;
    const kestrel::dialogs::SettingsTable table = OneFieldSettings(&limit);
    kestrel::dialogs::CSettingsDialog* dlg = nullptr;
    // The dialog goes with this test: its slot is this test's own.
    struct Closed {
        kestrel::dialogs::CSettingsDialog*& dlg;
        ~Closed() { kestrel::dialogs::DestroySettingsDialog(dlg); }
    } closed{dlg};
    kestrel::dialogs::OpenSettingsDialog(dlg, table);
    ASSERT_NE(dlg, nullptr);
    QLineEdit* edit = dlg->Edit(121);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("-"));
    SetMessageBoxHandler(BoxRunningTheEventLoop);

    EXPECT_FALSE(dlg->OnUpdate());
    EXPECT_FALSE(theApp.m_bIOIdle) << "the refusal's box ran the tick that configured the boards";
    h.DeliverLaterMessages();
    EXPECT_EQ(test_messages::MostOpenAtOnce(), 1);
    const std::vector<std::string> said = test_messages::Take();
    ASSERT_EQ(said.size(), 2u);
    EXPECT_NE(said[0].find("\"limit\""), std::string::npos) << said[0];
    EXPECT_EQ(said[1], kEveryRange);
    EXPECT_EQ(limit, 50.0);
}

} // namespace
