// The RTD and FRP panels in use, rendered offscreen into PNG files in the build folder
// (look at them), and their controls checked for overlaps.
#include <string>
#include <vector>

#include "PageShot.h"
#include "RtdFrpFixture.h"
#include "tests/platform/display/PanelCheck.h"

namespace {

class RtdFrpPanelShot : public RtdFrpTest, public ::testing::WithParamInterface<int> {};

// The first four entries must stay trendSpan, speed, logInterval and stepInterval: the overlap
// check in InUse exempts exactly the first four ids among themselves.
std::vector<int> StandardIds(const cStandardIds& s)
{
    return {s.trendSpan, s.speed, s.logInterval, s.stepInterval, s.source, s.reset, s.exit, s.step, s.stepMode,
            s.lag, s.log, s.noFilter};
}

// Each INJECT is a press then a release. Point 0 fires after 3 harness seconds and point 2 sixteen
// seconds later, so both pulse responses appear on the trend when the page is saved. The three
// inject buttons are appended after the standard ids.
void RunRtd(shelltest::ShellHarness& h, std::vector<int>& ids)
{
    cRTD& r = theApp.m_RTD;
    h.RunSeconds(3);
    r.OnInject1(r.m_hPanel, r.idInject[0], 1, 0);
    r.OnInject1(r.m_hPanel, r.idInject[0], 0, 0);
    h.RunSeconds(16);
    r.OnInject3(r.m_hPanel, r.idInject[2], 1, 0);
    r.OnInject3(r.m_hPanel, r.idInject[2], 0, 0);
    h.RunSeconds(14);
    ids = StandardIds(r.idStandard);
    ids.insert(ids.end(), std::begin(r.idInject), std::end(r.idInject));
}

void RunFrp(shelltest::ShellHarness& h, std::vector<int>& ids)
{
    cFRP& f = theApp.m_FRP;
    const PanelHandle p = f.m_hPanel;
    // The preset callback runs before the switch shows the new position. The previous position
    // passed is 5, the "SLIDER" position, so the generator starts from a free slider. Position 1
    // is the 0.020 Hz preset.
    cFRP::OnValvePreset(p, f.idValvePreset, 1, 5);
    SetControlState(p, f.idValvePreset, 1);
    double amp = 15.0;
    SetSliderValue(p, f.idValveAmp, amp);
    // As in the fixture's Slide, the callback gets the address of a local double cast to an
    // integer, so that local must outlive the call.
    OnSetValue<&CKestrelApp::m_FRP, &cFRP::ValveAmp>(p, f.idValveAmp, reinterpret_cast<std::intptr_t>(&amp), 0);
    double spAmp = 10.0;
    SetSliderValue(p, f.idSpAmp, spAmp);
    OnSetValue<&CKestrelApp::m_FRP, &cFRP::SpAmp>(p, f.idSpAmp, reinterpret_cast<std::intptr_t>(&spAmp), 0);
    // Position 2 is the 0.010 Hz preset, giving the setpoint and the valve different frequencies.
    cFRP::OnSpPreset(p, f.idSpPreset, 2, 5);
    SetControlState(p, f.idSpPreset, 2);
    h.RunSeconds(40);   // 1200 simulated seconds
    ids = StandardIds(f.idStandard);
    for (int id : {f.idValveFreq, f.idValveAmp, f.idValveBias, f.idSpFreq, f.idSpAmp, f.idSpBias, f.idLevelSP,
                   f.idLevelSeen, f.idLoopBreak, f.idSpPreset, f.idValvePreset, f.idStandard.autoManual[0],
                   f.idStandard.derivMode[0]})
        ids.push_back(id);
}

TEST_P(RtdFrpPanelShot, InUse)
{
    const int index = GetParam();
    SelectApp(index);
    ShowPageAtReferenceSize();
    std::vector<int> ids;
    if (index == kRtd)
        RunRtd(h, ids);
    else
        RunFrp(h, ids);
    const PanelHandle panel = index == kRtd ? theApp.m_RTD.m_hPanel : theApp.m_FRP.m_hPanel;

    SavePageShot(index == kRtd ? "rtd_panel.png" : "frp_panel.png");

    // No two controls share pixels (edges may touch). The four shell sliders are left out
    // among themselves: their rectangles overlap in the layout every panel shares.
    constexpr std::size_t kShellSliders = 4;
    display_check::ExpectNoOverlaps(panel, ids, {0, std::vector<int>(ids.begin(), ids.begin() + kShellSliders)});
    display_check::ExpectPageClear(theApp.m_hPage, display_check::StandardRows());
}

// The values 10 and 11 must match kRtd and kFrp, which InUse uses to pick the helper and the
// panel.
INSTANTIATE_TEST_SUITE_P(Apps, RtdFrpPanelShot, ::testing::Values(10, 11),
                         [](const auto& info) { return info.param == 10 ? std::string("RTD") : std::string("FRP"); });

} // namespace
