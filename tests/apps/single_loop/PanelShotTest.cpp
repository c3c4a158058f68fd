// The PID and PII panels a few simulated minutes after a setpoint change, rendered offscreen
// into PNG files in the build folder (look at them), and the controls checked for overlaps.
#include <string>
#include <vector>

#include "PageShot.h"
#include "PidFixture.h"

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
    const std::vector<int> ids = ControlIds(*app);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        ASSERT_NE(ids[i], 0) << "control " << i;
        const QRect a = display_test::ControlRect(Panel(), ids[i]);
        EXPECT_FALSE(a.isEmpty()) << "control " << i;
        for (std::size_t j = i + 1; j < ids.size(); ++j) {
            const QRect both = a.intersected(display_test::ControlRect(Panel(), ids[j]));
            EXPECT_TRUE(both.isEmpty() || both.width() <= 6 || both.height() <= 6) << "controls " << i << " and " << j;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(TwoLoop, PanelShot, ::testing::Values(2, 9),
                         [](const auto& info) { return info.param == 2 ? std::string("PID") : std::string("PII"); });

} // namespace
