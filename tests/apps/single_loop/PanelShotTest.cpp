// The PID and PII panels a few simulated minutes after a setpoint change, rendered offscreen
// into PNG files in the build folder (look at them), and the controls checked for overlaps.
#include <string>
#include <vector>

#include "PageShot.h"
#include "PidFixture.h"
#include "tests/platform/display/PanelCheck.h"

namespace {

class PanelShot : public TwoLoopAppTest, public ::testing::WithParamInterface<int> {};

std::vector<int> ControlIds(const cTwoLoopModelApp& a)
{
    std::vector<int> ids(std::begin(a.idSlider), std::end(a.idSlider));
    const cStandardIds& s = a.idStandard;
    for (int id : {s.trendSpan, s.speed, s.logInterval, s.stepInterval, s.source, s.autoManual[0], s.autoManual[1],
                   s.derivMode[0], s.derivMode[1], s.reset, s.exit, s.step, s.stepMode, s.lag, s.log, s.noFilter})
        ids.push_back(id);
    return ids;
}

TEST_P(PanelShot, SetpointChangeAfterAFewMinutes)
{
    const int index = GetParam();
    SelectApp(index);
    ShowPageAtReferenceSize();
    h.RunSeconds(12);                        // 2 minutes at speed 10
    Slide(kSliderSp1, index == 2 ? 50.0 : 48.0);
    Slide(kSliderSp2, index == 2 ? 40.0 : 50.0);
    Press(cb.standard.log, Ids().log, 1);
    h.RunSeconds(24);                        // 4 more minutes

    SavePageShot(index == 2 ? "pid_panel.png" : "pii_panel.png");

    // The shell sliders and LAG / LOG are stacked 0.005 of the page into each other (their
    // places are the standard ones); anything more than a few pixels is an overlap.
    display_check::ExpectNoOverlaps(Panel(), ControlIds(*app), display_check::StandardRows());
    display_check::ExpectPageClear(theApp.m_hPage, display_check::StandardRows());
}

INSTANTIATE_TEST_SUITE_P(TwoLoop, PanelShot, ::testing::Values(2, 9),
                         [](const auto& info) { return info.param == 2 ? std::string("PID") : std::string("PII"); });

} // namespace
