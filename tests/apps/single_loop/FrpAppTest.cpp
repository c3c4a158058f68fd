// FRP: the three tanks at rest and under a sine on the valve, the open loop, the preset switches
// with the spring-back of a locked frequency slider, and RESET.
#include <cmath>
#include <complex>
#include <vector>

#include <QCoreApplication>
#include <QWheelEvent>
#include <QWidget>

#include "RtdFrpFixture.h"
#include "platform/display/DisplayTest.h"

namespace {

constexpr COLORREF kNormal = RGB(234, 234, 234);
constexpr COLORREF kPresetOn = RGB(0, 204, 0);
using FrpCallbacks = cStandardCallbacks<&CKestrelApp::m_FRP, kNormal>;
template <auto Field>
constexpr PanelCallback Set = &OnSetValue<&CKestrelApp::m_FRP, Field>;

class FrpTest : public RtdFrpTest {
protected:
    void SetUp() override { SelectApp(kFrp); }
    cFRP& App() const { return theApp.m_FRP; }
    PanelHandle Panel() const { return App().m_hPanel; }
};

// The level's response to the valve, from the model's equations: each pass moves the tanks by
//   h1 += 0.07 V - 0.05 (h1 - h2),  h2 += 0.05 (h1 - h2) - 0.05 (h2 - h3),  h3 += 0.05 (h2 - h3) - 0.05 h3
// with the levels before the pass and the valve of that pass. With z the one-second shift,
// (z - 1) H1 = 0.07 z V - 0.05 (H1 - H2) and so on; solved backwards from H3 = 1.
std::complex<double> ThreeTankResponse(double omega)
{
    const std::complex<double> z = std::polar(1.0, omega);
    const std::complex<double> h3 = 1.0;
    const std::complex<double> h2 = (z - 1.0 + 0.1) * h3 / 0.05;
    const std::complex<double> h1 = ((z - 1.0 + 0.1) * h2 - 0.05 * h3) / 0.05;
    const std::complex<double> v = ((z - 1.0 + 0.05) * h1 - 0.05 * h2) / (0.07 * z);
    return h3 / v;
}

TEST_F(FrpTest, ManualWithTheValveBiasSettlesAt56)
{
    ASSERT_FALSE(App().autoMode);
    Slide(Panel(), &FrpCallbacks::OnSetSpeed, App().idStandard.speed, 100.0);
    h.RunSeconds(30);   // 3000 simulated seconds
    EXPECT_GT(theApp.m_dTime, 2900.0);
    EXPECT_EQ(App().Valve, 40.0);
    EXPECT_NEAR(App().Level, 56.0, 1e-3);
    EXPECT_NEAR(App().h1, 168.0, 1e-3);      // above the level span: only Level is clamped
    EXPECT_EQ(App().LevelSP, 45.0);
}

TEST_F(FrpTest, ValveSineReachesTheLevelWithTheModelsGainAndPhase)
{
    Switch(Panel(), &cFRP::OnValvePreset, App().idValvePreset, 2);   // "0.010 Hz"
    Slide(Panel(), Set<&cFRP::ValveAmp>, App().idValveAmp, 20.0);
    ASSERT_EQ(App().ValveFreq, 0.01);
    StepFor(3000.0);   // the slowest tank mode (pole 0.99) has died out

    // One sample per simulated second, as the generator changes; 10 periods.
    const double omega = 6.2831852 * 0.01;
    std::vector<double> valve, level;
    while (valve.size() < 1000) {
        StepOnce();
        if (theApp.m_dTime == std::floor(theApp.m_dTime)) {
            valve.push_back(App().Valve);
            level.push_back(App().Level);
        }
    }
    std::complex<double> v = 0.0, l = 0.0;
    double meanLevel = 0.0;
    for (std::size_t k = 0; k < valve.size(); ++k) {
        const std::complex<double> e = std::polar(1.0, -omega * static_cast<double>(k));
        v += valve[k] * e;
        l += level[k] * e;
        meanLevel += level[k] / static_cast<double>(level.size());
    }
    const double n = static_cast<double>(valve.size());
    const std::complex<double> expected = ThreeTankResponse(omega);
    const std::complex<double> measured = l / v;
    EXPECT_NEAR(2.0 * std::abs(v) / n, 20.0, 1e-3);                           // valve amplitude
    EXPECT_NEAR(2.0 * std::abs(l) / n, 20.0 * std::abs(expected), 1e-3);      // level amplitude
    EXPECT_NEAR(std::arg(measured), std::arg(expected), 1e-4);                // phase lag
    EXPECT_LT(std::arg(expected), -1.0);                                      // three lags: well behind
    EXPECT_NEAR(meanLevel, 56.0, 1e-3);

    // Nothing but that one frequency around the mean.
    double worst = 0.0;
    for (std::size_t k = 0; k < level.size(); ++k) {
        const std::complex<double> e = std::polar(1.0, omega * static_cast<double>(k));
        worst = std::max(worst, std::abs(level[k] - meanLevel - 2.0 * (l * e).real() / n));
    }
    EXPECT_LT(worst, 1e-3);
}

// The open loop controls the level set by hand: held below the setpoint, the integral action
// opens the valve fully while the real level rises on its own. Closing the loop gives the
// controller the real level again.
TEST_F(FrpTest, OpenLoopSeesTheLevelSetByHand)
{
    ASSERT_TRUE(App().loopOpen);
    Switch(Panel(), &cFRP::OnAutoManual, App().idStandard.autoManual[0], 0);
    ASSERT_TRUE(App().autoMode);
    Slide(Panel(), Set<&cFRP::LevelSeen>, App().idLevelSeen, 30.0);
    StepFor(600.0);
    EXPECT_EQ(App().LevelSeen, 30.0);
    EXPECT_EQ(App().Valve, 100.0);
    EXPECT_GT(App().Level, 70.0);

    Button(Panel(), &cFRP::OnLoopBreak, App().idLoopBreak, 0);
    EXPECT_FALSE(App().loopOpen);
    StepFor(1.0);
    EXPECT_LT(App().Valve, 100.0);   // the level above its setpoint closes the valve
    App().UpdateDisplay();
    EXPECT_EQ(App().LevelSeen, App().Level);
    EXPECT_EQ(SliderShows(Panel(), App().idLevelSeen), App().Level);
}

// One generator's controls.
struct Generator {
    const char* name;
    PanelCallback preset;
    PanelCallback slider;
    int cFRP::*presetId;
    int cFRP::*sliderId;
    double cFRP::*frequency;
    bool cFRP::*presetActive;
    int cFRP::*storedPosition;
};
const Generator kGenerators[] = {
    {"setpoint", &cFRP::OnSpPreset, &cFRP::OnSetSpFreq, &cFRP::idSpPreset, &cFRP::idSpFreq, &cFRP::SpFreq,
     &cFRP::spPresetActive, &cFRP::SpPreset},
    {"valve", &cFRP::OnValvePreset, &cFRP::OnSetValveFreq, &cFRP::idValvePreset, &cFRP::idValveFreq,
     &cFRP::ValveFreq, &cFRP::valvePresetActive, &cFRP::ValvePreset},
};

class FrpGenerator : public FrpTest, public ::testing::WithParamInterface<Generator> {
protected:
    int SwitchId() const { return App().*GetParam().presetId; }
    int SliderId() const { return App().*GetParam().sliderId; }
    double Frequency() const { return App().*GetParam().frequency; }
    void Choose(int position) { Switch(Panel(), GetParam().preset, SwitchId(), position); }
    void Drag(double value) { Slide(Panel(), GetParam().slider, SliderId(), value); }
    // The mouse wheel turned on the slider: the panel moves it and calls its callback.
    void Wheel(int notches)
    {
        QWidget* region = display_test::RegionWidget(Panel());
        ASSERT_NE(region, nullptr);
        const QPointF at = display_test::ControlRect(Panel(), SliderId()).center();
        QWheelEvent e(at, region->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(region, &e);
    }
};

TEST_P(FrpGenerator, PresetLocksTheSliderWhichSpringsBack)
{
    Choose(1);   // "0.020 Hz"
    EXPECT_EQ(Frequency(), 0.02);
    EXPECT_TRUE(App().*GetParam().presetActive);
    EXPECT_EQ(SliderShows(Panel(), SliderId()), 0.02);
    EXPECT_EQ(display_test::ControlColour(Panel(), SwitchId(), 1), kPresetOn);
    EXPECT_EQ(display_test::ControlColour(Panel(), SwitchId(), 5), kNormal);

    Drag(0.07);
    EXPECT_EQ(Frequency(), 0.02);
    EXPECT_EQ(SliderShows(Panel(), SliderId()), 0.02);
    Wheel(3);
    EXPECT_EQ(Frequency(), 0.02);
    EXPECT_EQ(SliderShows(Panel(), SliderId()), 0.02);
    EXPECT_FALSE(App().springingBack);

    Choose(5);   // "SLIDER" frees the slider and keeps the frequency
    EXPECT_EQ(Frequency(), 0.02);
    EXPECT_FALSE(App().*GetParam().presetActive);
    EXPECT_EQ(App().*GetParam().storedPosition, 5);
    Drag(0.05);
    EXPECT_EQ(Frequency(), 0.05);
    EXPECT_EQ(SliderShows(Panel(), SliderId()), 0.05);
    Wheel(2);   // two steps of 0.001
    EXPECT_NEAR(Frequency(), 0.052, 1e-12);
}

// RESET stops the generator (frequency 0, "SLIDER"); the switch and the slider show that,
// and the slider is free again.
TEST_P(FrpGenerator, ResetShowsTheStoppedGeneratorAndFreesItsSlider)
{
    Choose(0);   // "0.040 Hz"
    StepFor(30.0);
    Button(Panel(), &FrpCallbacks::OnReset, App().idStandard.reset, 1);
    App().UpdateDisplay();

    EXPECT_EQ(Frequency(), 0.0);
    EXPECT_EQ(App().*GetParam().storedPosition, 5);
    EXPECT_FALSE(App().*GetParam().presetActive);
    EXPECT_EQ(GetControlState(Panel(), SwitchId()), 5);
    EXPECT_EQ(display_test::ControlColour(Panel(), SwitchId(), 5), kPresetOn);
    EXPECT_EQ(display_test::ControlColour(Panel(), SwitchId(), 0), kNormal);
    EXPECT_EQ(SliderShows(Panel(), SliderId()), 0.0);
    // What RESET keeps: mode, tunings and the loop break.
    EXPECT_FALSE(App().autoMode);
    EXPECT_TRUE(App().loopOpen);
    EXPECT_EQ(App().Kc, 3.0);

    Drag(0.03);
    EXPECT_EQ(Frequency(), 0.03);
}

INSTANTIATE_TEST_SUITE_P(Both, FrpGenerator, ::testing::ValuesIn(kGenerators),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
