// A tank's "Area" and "Level" in the three networks take numbers only: typed as the undefined
// mark in the tank's element window they are refused with the range alone, and the tank goes on
// as a vessel, its level moving by its own balance while its flows run.
#include <QLineEdit>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "DialogFixture.h"   // tests/platform/dialogs
#include "TankNetworkFixture.h"
#include "apps/tank_network/DFS.h"
#include "plant/ui/ElementDialog.h"
#include "plant/ui/ElementDialogHook.h"
#include "plant/ui/ElementDialogLayout.h"
#include "plant/ui/ModelViewGlue.h"

namespace {

using kestrel::plant_ui::RowGroup;

int ValueId(RowGroup group, int k)
{
    for (const kestrel::plant_ui::ElementRow& row : kestrel::plant_ui::ElementRows())
        if (row.group == group && row.k == k) return row.valueId;
    return 0;
}

std::string Refusal(const char* ends, const char* name)
{
    return std::string("Please enter a number from ") + ends + " for \"" + name + "\".";
}

TEST_F(TankNetworkTest, ATanksAreaAndLevelRefuseTheUndefinedMarkAndTheTankKeepsItsBalance)
{
    for (int index : {kDfs, kHho, kMtm}) {
        SCOPED_TRACE(index);
        cTankNetworkApp& a = Select(index);
        if (index == kDfs) theApp.m_DFS.S1 = theApp.m_DFS.S2 = theApp.m_DFS.S3 = true;   // every line runs
        RunTo(a, 20.0);
        std::vector<int> tanks;
        for (int e = 1; e <= a.NElements; ++e)
            if (!a.Element(e)->IsJunction) tanks.push_back(e);
        ASSERT_GE(tanks.size(), 2u);

        for (int e : tanks) {
            cPlantElement& t = *a.Element(e);
            SCOPED_TRACE(t.ElementName);
            const double area = t.Set[5], level = t.Prop[5];
            ASSERT_TRUE(IsDefined(area) && area > 0.0 && IsDefined(level)) << "as the network built it";
            const struct {
                int id;
                const char* typed;
                const char* ends;
                const char* name;
            } refused[] = {{ValueId(RowGroup::Set, 5), "-99999", "0.0001 to 1000000", t.SetNames[5]},
                           {ValueId(RowGroup::Set, 5), "-5", "0.0001 to 1000000", t.SetNames[5]},
                           {ValueId(RowGroup::Prop, 5), "-99999", "0 to 1000", t.PropNames[5]}};
            for (const auto& r : refused) {
                SCOPED_TRACE(r.typed);
                a.glue.ShowElementDialog(e);   // a window of its own: a refused box keeps its text
                auto* window = kestrel::plant_ui::ElementDialogWindow(t);
                ASSERT_NE(window, nullptr);
                dialog_fixture::Messages().clear();
                dialog_fixture::Type(window, r.id, r.typed);
                dialog_fixture::Press(window, kestrel::plant_ui::IDC_ELEMENT_UPDATE);
                ASSERT_EQ(dialog_fixture::Messages().size(), 1u);
                EXPECT_EQ(dialog_fixture::Messages()[0], Refusal(r.ends, r.name));
                EXPECT_EQ(t.Set[5], area);
                EXPECT_EQ(t.Prop[5], level);
                dialog_fixture::Messages().clear();
                a.glue.CloseAllWindows();
            }
        }

        // Every tank's level follows its balance, dt (in - out) / area, plant step by plant step.
        std::vector<double> moved(tanks.size(), 0.0);
        for (int k = 1; k <= 30; ++k) {
            std::vector<double> before;
            for (int e : tanks) before.push_back(a.Element(e)->Prop[5]);
            const double t0 = theApp.m_dModelTime;
            StepAt(a, t0 + 1.0);
            ASSERT_EQ(theApp.m_dModelTime, t0 + 1.0) << "one plant step of 1 s";
            for (size_t i = 0; i < tanks.size(); ++i) {
                const cPlantElement& t = *a.Element(tanks[i]);
                const double in = t.Set[1], out = t.Prop[1];   // FtotIN, FtotOUT of the step
                const double expected = std::max(0.0, before[i] + (in - out) / t.Set[5]);
                EXPECT_NEAR(t.Prop[5], expected, 1e-9 * std::max(1.0, expected)) << t.ElementName << " step " << k;
                moved[i] += std::fabs(t.Prop[5] - before[i]);
            }
        }
        for (size_t i = 0; i < tanks.size(); ++i)
            EXPECT_GT(moved[i], 1e-6) << a.Element(tanks[i])->ElementName << " stood still";
        EXPECT_TRUE(dialog_fixture::Messages().empty());
    }
}

}  // namespace
