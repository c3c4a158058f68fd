// RTD: the INJECT pulse in the run log and at the model inputs, and the tracer balance of
// the reactor model.
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "RtdFrpFixture.h"

namespace {

using RtdCallbacks = cStandardCallbacks<&CKestrelApp::m_RTD, RGB(204, 204, 255)>;
constexpr PanelCallback kInject[3] = {&cRTD::OnInject1, &cRTD::OnInject2, &cRTD::OnInject3};

class RtdTest : public RtdFrpTest {
protected:
    void SetUp() override { SelectApp(kRtd); }
    cRTD& App() const { return theApp.m_RTD; }
    PanelHandle Panel() const { return App().m_hPanel; }
    // A press and release of INJECT at point 0..2.
    void Inject(int point) const
    {
        Button(Panel(), kInject[point], App().idInject[point], 1);
        Button(Panel(), kInject[point], App().idInject[point], 0);
    }
};

// The file's final gain of each injection point: the last row of the step responses.
std::vector<double> FinalGains()
{
    std::ifstream f(shelltest::DataDir() / "Reactor_Response.txt");
    std::vector<double> v;
    for (double x; f >> x;) v.push_back(static_cast<float>(x));
    if (v.size() < 3) return {};
    return {v.end() - 3, v.end()};
}

TEST_F(RtdTest, InjectPulseShowsEightyForTenSecondsInTheLog)
{
    Slide(Panel(), &RtdCallbacks::OnSetLogInterval, App().idStandard.logInterval, 1.0);
    Button(Panel(), &RtdCallbacks::OnLog, App().idStandard.log, 1);
    h.RunSeconds(5);
    Inject(1);
    h.RunSeconds(6);
    Button(Panel(), &RtdCallbacks::OnLog, App().idStandard.log, 0);

    const auto lines = h.ReadLines(h.LogName());
    ASSERT_GT(lines.size(), 100u);
    EXPECT_EQ(lines[0], "   h    m    s  t_elapsed[s]     Cond         Injection");
    std::vector<double> times, injection;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::istringstream in(lines[i]);
        int hh, mm, ss;
        double t, cond, inj;
        ASSERT_TRUE(in >> hh >> mm >> ss >> t >> cond >> inj) << lines[i];
        times.push_back(t);
        injection.push_back(inj);
    }
    // One line per simulated second: exactly ten consecutive lines carry the pulse.
    std::vector<std::size_t> pulse;
    for (std::size_t i = 0; i < injection.size(); ++i) {
        if (injection[i] == 80.0)
            pulse.push_back(i);
        else
            EXPECT_EQ(injection[i], 0.0) << "line " << i + 1;
    }
    ASSERT_EQ(pulse.size(), 10u);
    EXPECT_EQ(pulse.back() - pulse.front(), 9u);
    EXPECT_FALSE(App().injectionRequest[1]);
}

TEST_F(RtdTest, PressDuringAPulseJoinsItForItsRemainingTime)
{
    StepFor(99.5);
    Inject(0);
    for (int k = 0; k < 40; ++k) {
        if (theApp.m_dTime == 104.5)
            Inject(2);
        StepOnce();
        const double t = theApp.m_dTime;
        const double* in = App().injectionInputs;
        EXPECT_EQ(in[0], t < 110.0 ? 80.0 : 0.0) << "t " << t;
        EXPECT_EQ(in[1], 0.0) << "t " << t;
        EXPECT_EQ(in[2], t >= 105.0 && t < 110.0 ? 80.0 : 0.0) << "t " << t;
    }
    // The ended pulse cleared every request; the next press starts a new pulse at once.
    Inject(1);
    StepOnce();
    EXPECT_EQ(App().injectionInputs[1], 80.0);
    EXPECT_EQ(App().pulseStart, theApp.m_dTime);
}

class RtdBalance : public RtdTest, public ::testing::WithParamInterface<int> {};

// The tracer that goes in comes out: the area under Cond's response to one pulse is the
// pulse's mass (80 x 10 s) times the file's final gain of that injection point.
TEST_P(RtdBalance, AreaUnderThePulseResponseIsMassTimesFinalGain)
{
    const int point = GetParam();
    const std::vector<double> gain = FinalGains();
    ASSERT_EQ(gain.size(), 3u);
    StepFor(20.0);
    ASSERT_EQ(App().Cond, 10.0);
    Inject(point);
    double area = 0.0, peak = 0.0;
    while (theApp.m_dTime < 800.0) {
        StepOnce();
        area += (App().Cond - 10.0) * theApp.m_dStep;
        peak = std::max(peak, App().Cond);
    }
    const double mass = cRTD::kPulseHeight * cRTD::kPulseLength;
    EXPECT_NEAR(area, mass * gain[point], 0.01 * mass * gain[point]);
    EXPECT_LT(peak, App().span);                 // never held at the clamp
    EXPECT_GT(peak, 20.0);                       // a response worth recording
    EXPECT_NEAR(App().Cond, 10.0, 1e-3);         // back on the baseline
}

INSTANTIATE_TEST_SUITE_P(Points, RtdBalance, ::testing::Values(0, 1, 2));

} // namespace
