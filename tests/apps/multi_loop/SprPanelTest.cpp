// SPR's panel on the display library: a screenshot with SPR's controls laid out without
// overlaps on one 0..160 value axis, and the sliders and LOCK restored by RESET.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QWidget>
#include <filesystem>
#include <vector>

#include "platform/display/Panel.h"
#include "tests/platform/display/PanelCheck.h"
#include "tests/shell/ShellHarness.h"

namespace {

using shelltest::ShellHarness;

constexpr int kSPR = 6;
// Screenshots are written to the working directory as it stands when the test binary starts.
const std::filesystem::path kOutDir = std::filesystem::current_path();

class SprPanel : public ::testing::Test {
protected:
    void SetUp() override
    {
        ShellHarness::CopyData("Digester_Response.txt");
        ShellHarness::CopyData("SPR_03.wmf");
        h.Select(kSPR);
        // The page is resized to one fixed size before any run, so the layout and overlap checks
        // below always see the same geometry; without a page window the default size stays.
        if (QWidget* page = GetPageWindow(theApp.m_hPage)) {
            page->resize(1824, 1026);
            QCoreApplication::processEvents();
        }
        // Twenty wall seconds of running let the panel draw values before it is checked.
        h.RunSeconds(20);
    }
    cSPR& App() { return theApp.m_SPR; }
    ShellHarness h;
};

TEST_F(SprPanel, ScreenshotWithEveryControlInPlace)
{
    const cSPR& s = App();
    const QImage image = display_test::RenderPage(theApp.m_hPage);
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(image.save(QString::fromStdString((kOutDir / "spr_panel.png").string())));

    double bottom = 0, top = 0;
    // Every control shares this one value axis, so its ends must be exactly 0 and 160.
    ASSERT_TRUE(display_test::ChartValueRange(s.m_hPanel, &bottom, &top));
    EXPECT_DOUBLE_EQ(bottom, 0.0);
    EXPECT_DOUBLE_EQ(top, 160.0);

    // SPR's own controls and the buttons must not cover each other (the standard sliders'
    // rectangles overlap by design, as on every panel).
    std::vector<int> ids = {s.idF01Base, s.idF11Base, s.idF05Base, s.idC30Base, s.idT08Base, s.idT12Base,
                            s.idKappaSP, s.idKappa,   s.idFHS,     s.idDriftAmp, s.idSample, s.idLock,
                            s.m_ids.source, s.m_ids.autoManual[0], s.m_ids.derivMode[0], s.m_ids.reset,
                            s.m_ids.exit, s.m_ids.step, s.m_ids.stepMode, s.m_ids.lag, s.m_ids.log,
                            s.m_ids.noFilter};
    // The noise sliders are added from idNoise, however many it holds.
    for (int id : s.idNoise) ids.push_back(id);
    display_check::ExpectNoOverlaps(s.m_hPanel, ids);
    display_check::ExpectPageClear(theApp.m_hPage, display_check::StandardRows());
    EXPECT_EQ(GetControlState(s.m_hPanel, s.idLock), 1) << "LOCK shown pressed";
}

TEST_F(SprPanel, ResetRestoresTheSlidersAndSwitchesSamplingBackOn)
{
    cSPR& s = App();
    const PanelHandle p = s.m_hPanel;
    // Each change goes both to the model field and to its slider, so the check after RESET shows
    // that both are put back, not just one.
    s.F01Base = 40.0;
    SetSliderValue(p, s.idF01Base, 40.0);
    s.T12NoiseAmp = 5.0;
    SetSliderValue(p, s.idNoise[5], 5.0);
    cSPR::OnLock(p, s.idLock, 0, 1);
    SetControlState(p, s.idLock, 1);
    ASSERT_FALSE(s.samples.lockOn);

    s.Start(false, false);   // what RESET does
    // One tick runs between RESET and reading the sliders back.
    h.Tick();
    double v = 0;
    GetSliderValue(p, s.idF01Base, &v);
    // 9.0 and 80.0 are the start values: the same F01 base and T12 noise amplitude that the step
    // test in SprAppTest expects.
    EXPECT_DOUBLE_EQ(v, 9.0);
    GetSliderValue(p, s.idNoise[5], &v);
    EXPECT_DOUBLE_EQ(v, 80.0);
    GetSliderValue(p, s.idKappa, &v);
    EXPECT_DOUBLE_EQ(v, s.Kappa);
    EXPECT_TRUE(s.samples.lockOn);
    EXPECT_EQ(GetControlState(p, s.idLock), 1) << "LOCK shown pressed again";
    EXPECT_EQ(display_test::ControlColour(p, s.idLock, 0), RGB(255, 0, 102));
}

} // namespace
