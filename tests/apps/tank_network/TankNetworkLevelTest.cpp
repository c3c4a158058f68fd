// A rig's measured levels under PLANT f/b: the tanks take them within their range (an empty
// rig's transmitter reads below the bottom), the panel, the trend and the run log show the
// measured numbers, and the model goes on from the tanks without moving a flow backwards.
#include "TankNetworkFixture.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "apps/tank_network/TankNetworkPanel.h"

namespace {

struct LevelCase {
    const char* name;
    int index;
    double input;        // every line of "FileInput.txt"
    double measured[3];  // L1..L3 the conversions give (kNoTank: the application has no L3 tank)
};

constexpr double kNoTank = -1e300;

// DFS and MTM read span x input; HHO 2 x span x input less its transmitters' offsets, so an
// empty rig (0 V) reads below every tank's bottom.
const LevelCase kCases[] = {
    {"DFS at 0", kDfs, 0.0, {0.0, 0.0, kNoTank}},
    {"DFS at 1", kDfs, 1.0, {15.0, 15.0, kNoTank}},
    {"HHO at 0", kHho, 0.0, {-1.9962, -2.3228, -2.1916}},
    {"HHO at 1", kHho, 1.0, {2 * 15.7733 - 1.9962, 2 * 15.7378 - 2.3228, 2 * 15.7361 - 2.1916}},
    {"MTM at 0", kMtm, 0.0, {0.0, 0.0, kNoTank}},
    {"MTM at 1", kMtm, 1.0, {15.0, 15.0, kNoTank}},
};

// The tanks of L1..L3 (element numbers, 0: none), as each network is built.
int TankOfLevel(int index, int k)
{
    static constexpr int tanks[3][3] = {{2, 3, 0}, {2, 3, 4}, {5, 6, 0}};
    return tanks[index == kDfs ? 0 : index == kHho ? 1 : 2][k];
}

int FileInputCount(int index)
{
    return index == kDfs ? 2 : 6;
}

double TrendOf(cTankNetworkApp& a, const char* label)
{
    const cTankPanelTable& t = *a.panelTable;
    for (int k = 0; k < t.nChannels; ++k)
        if (std::strncmp(t.channels[k].label, label, std::strlen(label)) == 0)
            return t.trendRecord(a)[k];
    ADD_FAILURE() << "no trend channel " << label;
    return 0.0;
}

std::string Fixed3(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", v);
    return text;
}

TEST_F(TankNetworkTest, MeasuredLevelsEnterTheTanksWithinTheirRange)
{
    for (const LevelCase& c : kCases) {
        SCOPED_TRACE(c.name);
        cTankNetworkApp& a = Select(c.index);
        theApp.m_bFileIO = true;
        theApp.m_bFilter = false;   // NO FILTER: each exchange reads the file's numbers as they are
        std::string file;
        for (int i = 0; i < FileInputCount(c.index); ++i)
            file += c.input == 0.0 ? "0.000000\n" : "1.000000\n";
        h.WriteFile("FileInput.txt", file);
        theApp.m_bLogging = true;
        theApp.OpenRunLog();
        SelectFeedbackSource(2);
        h.RunSeconds(12);

        // PLANT f/b: the measured numbers shown, the tanks within their range.
        for (int k = 0; k < 3; ++k) {
            if (c.measured[k] == kNoTank)
                continue;
            SCOPED_TRACE(k + 1);
            EXPECT_NEAR(a.Level(k + 1), c.measured[k], 1e-9);
            const cPlantElement* tank = a.Element(TankOfLevel(c.index, k));
            const cValueRange range = tank->PropRange(5);
            EXPECT_TRUE(range.Contains(tank->GetProp(5))) << tank->GetProp(5);
            EXPECT_NEAR(tank->GetProp(5), std::clamp(c.measured[k], range.lo, range.hi), 1e-9);
        }
        EXPECT_NEAR(a.DisplayValues[16], c.measured[0], 1e-9);   // the L1 and L2 readouts
        EXPECT_NEAR(a.DisplayValues[17], c.measured[1], 1e-9);
        EXPECT_NEAR(TrendOf(a, "L1"), c.measured[0], 1e-9);
        theApp.CloseRunLog();
        const auto log = h.ReadLines(h.LogName());
        ASSERT_GE(log.size(), 2u);
        EXPECT_NE(log.back().find(" " + Fixed3(c.measured[0]) + " "), std::string::npos) << log.back();

        // The first MODEL step goes on from the tanks: each tank's hold-up changes by what flows
        // in less what flows out, and no junction sends a flow up a tank's outlet.
        SelectFeedbackSource(0);
        double before[cTankNetworkApp::kMaxElements + 1] = {};
        for (int n = 1; n <= a.NElements; ++n)
            before[n] = a.Element(n)->GetProp(5);
        StepAt(a, theApp.m_dModelTime + a.PlantDt);
        for (int n = 1; n <= a.NElements; ++n) {
            const cPlantElement& e = *a.Element(n);
            if (e.IsJunction)
                continue;
            SCOPED_TRACE(e.ElementName);
            double in = 0.0, out = 0.0;
            for (int i = 1; i <= e.NinStr; ++i)
                if (e.InElem[i])
                    in += e.InElem[i]->FlowActual[e.InElemOutIdx[i]];
            for (int s = 1; s <= e.NoutStr; ++s) {
                if (!e.OutElem[s])
                    continue;
                out += e.FlowActual[s];
                if (e.OutElem[s]->IsJunction) {
                    EXPECT_GE(e.FlowActual[s], 0.0) << "outlet " << s;
                }
            }
            const double area = e.GetSet(5);
            EXPECT_NEAR(area * (e.GetProp(5) - before[n]), a.PlantDt * (in - out), 1e-6);
            EXPECT_TRUE(e.PropRange(5).Contains(e.GetProp(5))) << e.GetProp(5);
        }
        SelectFeedbackSource(0);
        theApp.m_bFileIO = false;
        theApp.m_bLogging = false;
    }
}

} // namespace
