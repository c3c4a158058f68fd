// BPL's panel on the display library: a screenshot of the running application, the
// controls laid out without overlaps, the blinking loop button and the faceplate following
// the selected loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/Panel.h"
#include "tests/apps/multi_loop/MultiLoopTestSupport.h"
#include "tests/shell/ShellHarness.h"

namespace {

using shelltest::ShellHarness;

constexpr int kBplIndex = 16;

class BplPanel : public testing::Test {
protected:
    void SetUp() override
    {
        ShellHarness::CopyData("Boiler_Response.txt");
        ShellHarness::CopyData("BPL_02.wmf");
        h.Select(kBplIndex);
        multiloop_test::ShowAtReferenceSize(theApp.m_hPage);
        h.RunSeconds(30);
    }
    PanelHandle Panel() const { return theApp.m_BPL.m_hPanel; }
    ShellHarness h;
};

TEST_F(BplPanel, ScreenshotWithEveryControlInPlace)
{
    const cBPL& b = theApp.m_BPL;
    const cMultiLoopPid& g = b.m_group;
    // Built in two steps: GCC 12 warns falsely on the operator+ of a literal here (-Warray-bounds).
    std::string shot = KESTREL_TEST_OUTPUT_DIR;
    shot += "/bpl_panel.png";
    multiloop_test::SaveScreenshot(theApp.m_hPage, shot);

    // The faceplate, the loop buttons and BPL's own sliders must not cover each other (the
    // standard sliders' rectangles overlap by design, as on every panel).
    std::vector<int> ids = multiloop_test::FaceplateIds(g);
    ids.insert(ids.end(), {b.idRatioSP, b.idAirTop, b.idAirBottom, b.idSteam, b.m_ids.source, b.m_ids.reset,
                           b.m_ids.exit, b.m_ids.step, b.m_ids.stepMode, b.m_ids.lag, b.m_ids.log,
                           b.m_ids.noFilter});
    multiloop_test::ExpectNoOverlaps(Panel(), ids);
    for (int id : {b.m_ids.trendSpan, b.m_ids.speed, b.m_ids.logInterval, b.m_ids.stepInterval})
        EXPECT_FALSE(display_test::ControlRect(Panel(), id).isEmpty());
}

TEST_F(BplPanel, SelectedLoopBlinksAndTheFaceplateFollowsTheSelection)
{
    const cMultiLoopPid& g = theApp.m_BPL.m_group;
    // Loop "1" is selected and in AUTO R: red and green in turn, one phase per wall second.
    std::vector<COLORREF> seen;
    for (int s = 0; s < 2; ++s) {
        h.RunSeconds(1, 1);
        seen.push_back(display_test::ControlColour(Panel(), g.idLoop[0], 0));
    }
    EXPECT_NE(seen[0], seen[1]);
    for (COLORREF c : seen) EXPECT_TRUE(c == RGB(255, 0, 0) || c == RGB(0, 255, 0)) << std::hex << c;
    EXPECT_EQ(display_test::ControlColour(Panel(), g.idLoop[3], 0), RGB(255, 255, 0)) << "AUTO L";
    EXPECT_EQ(GetControlState(Panel(), g.idMode), kAutoRemote);
    const COLORREF off = cBPL::kNormalColour;
    auto switchColours = [&] {
        std::vector<COLORREF> c;
        for (int p = 0; p < 3; ++p) c.push_back(display_test::ControlColour(Panel(), g.idMode, p));
        return c;
    };
    EXPECT_EQ(switchColours(), (std::vector<COLORREF>{off, RGB(0, 255, 0), off}));

    theApp.m_BPL.m_group.SelectLoop(cBPL::kPressure);   // button "5"
    h.Tick();
    EXPECT_EQ(GetControlState(Panel(), g.idMode), kAutoLocal);
    EXPECT_EQ(switchColours(), (std::vector<COLORREF>{RGB(255, 255, 0), off, off}));
    double sp = 0.0;
    GetSliderValue(Panel(), g.idSP, &sp);
    EXPECT_NEAR(sp, theApp.m_BPL.Pblr_sp / 100.0, 1e-9);
    double kc = 0.0;
    GetSliderValue(Panel(), g.idKc, &kc);
    EXPECT_DOUBLE_EQ(kc, 1.0);
}

} // namespace
