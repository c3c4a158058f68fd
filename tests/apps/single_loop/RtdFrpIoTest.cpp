// RTD and FRP under PLANT f/b with File-IO: each converts its analog input as its
// transmitter reads (RTD: in x 100 / 0.15 - 2; FRP: (in x 100 - 3) x 87/37), takes the raw
// value at the first exchange and filters with its own weight after that.
#include <cmath>
#include <string>

#include "RtdFrpFixture.h"

namespace {

struct PlantCase {
    const char* name;
    int index;
    double* (*measurement)();
    const char* input1;
    double raw1;
    const char* input2;
    double raw2;
    double weight;         // of the old value
    const char* outputs;   // FileOutput.txt after an exchange
};

const PlantCase kCases[] = {
    {"RTD", 10, [] { return &theApp.m_RTD.Cond; }, "0.0015\n", 0.0015 * 100 / 0.15 - 2.0, "0.003\n",
     0.003 * 100 / 0.15 - 2.0, 0.5, ""},
    {"FRP", 11, [] { return &theApp.m_FRP.Level; }, "0.1\n", (10.0 - 3.0) * 87.0 / 37.0, "0.2\n",
     (20.0 - 3.0) * 87.0 / 37.0, 0.7, "0.400000\n"},
};

class PlantExchange : public RtdFrpTest, public ::testing::WithParamInterface<PlantCase> {};

TEST_P(PlantExchange, InputIsConvertedThenFiltered)
{
    const PlantCase& c = GetParam();
    SelectApp(c.index);
    const bool rtd = c.index == kRtd;
    const PanelHandle panel = rtd ? theApp.m_RTD.m_hPanel : theApp.m_FRP.m_hPanel;
    const cStandardIds& ids = rtd ? theApp.m_RTD.idStandard : theApp.m_FRP.idStandard;
    using Rtd = cStandardCallbacks<&CKestrelApp::m_RTD, RGB(204, 204, 255)>;
    using Frp = cStandardCallbacks<&CKestrelApp::m_FRP, RGB(234, 234, 234)>;
    theApp.m_bFileIO = true;
    h.WriteFile("FileInput.txt", c.input1);
    h.RunSeconds(2);
    Switch(panel, rtd ? &Rtd::OnFeedbackSource : &Frp::OnFeedbackSource, ids.source, 2);   // PLANT f/b
    ASSERT_TRUE(theApp.m_bPlantFb);

    // Unfiltered, the measurement is the converted input ("%f" reads a float).
    const PanelCallback noFilter = rtd ? &Rtd::OnNoFilter : &Frp::OnNoFilter;
    Button(panel, noFilter, ids.noFilter, 1);
    h.RunSeconds(6);
    EXPECT_NEAR(*c.measurement(), c.raw1, 1e-5);
    EXPECT_EQ(h.ReadFile("FileOutput.txt"), c.outputs);

    // Filtered: after n exchanges of the new input the old value weighs weight^n.
    Button(panel, noFilter, ids.noFilter, 0);
    h.WriteFile("FileInput.txt", c.input2);
    const double nextIO = theApp.m_dNextIO;
    h.RunSeconds(3, 1);
    const double n = std::round((theApp.m_dNextIO - nextIO) / theApp.m_dIOInterval);
    ASSERT_GE(n, 1.0);
    const double keep = std::pow(c.weight, n);
    EXPECT_NEAR(*c.measurement(), keep * c.raw1 + (1 - keep) * c.raw2, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Both, PlantExchange, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
