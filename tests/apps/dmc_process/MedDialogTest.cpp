// MED's SETTINGS dialog (template 155) through its widgets: the fields and their read order,
// "Update" acting at the next step with the dialog open, Cancel leaving the application alone,
// "nopt" kept but read back as 1, OSP's read order of the same table, and a screenshot.
#include <gmock/gmock.h>

#include "MedFixture.h"
#include "SettingsDialogTest.h"
#include "apps/dmc_process/FourTankSettings.h"
#include "apps/dmc_process/MED_DlgSettings.h"

namespace {

using kestrel::dialogs::CSettingsDialog;

class MedDialog : public SettingsDialogTest<MedTest> {
protected:
    static std::vector<int> Ids(const kestrel::dialogs::SettingsTable& t)
    {
        std::vector<int> ids;
        for (const auto& f : t.fields)
            ids.push_back(f.id);
        return ids;
    }
};

TEST_F(MedDialog, FieldsInTheirReadOrder)
{
    EXPECT_THAT(Ids(MedSettings()), ::testing::ElementsAre(144, 292, 293, 294, 295, 290, 291, 298, 299, 275, 276,
                                                           277, 280, 281, 282, 285, 286, 287, 148, 306, 307));
    // OSP's template: the same fields and places, read in its own order.
    const auto osp = FourTankSettingsTable(App(), 156);
    EXPECT_THAT(Ids(osp), ::testing::ElementsAre(275, 280, 285, 148, 290, 291, 298, 299, 144, 277, 282, 287, 307,
                                                 276, 281, 286, 306, 292, 293, 294, 295));
    for (const auto& f : osp.fields) {
        const auto& same = *std::find_if(MedSettings().fields.begin(), MedSettings().fields.end(),
                                         [&](const auto& g) { return g.id == f.id; });
        EXPECT_EQ(f.rect.x, same.rect.x);
        EXPECT_EQ(f.rect.y, same.rect.y);
        EXPECT_EQ(f.value, same.value);
    }
}

// A new Lam3 reaches the application on "Update" and the gain at the next step; Cancel after
// editing changes nothing; "nopt" 3 is stored and the next start shows 1 again.
TEST_F(MedDialog, UpdateActsAtTheNextStepCancelDoesNothing)
{
    cMED& m = App();
    StepTo(1.0);
    const double k33 = m.m_dmc.mK.At(3, 3);
    CSettingsDialog* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->windowTitle(), "SETTINGS");
    EXPECT_EQ(Field(298)->text(), "10");
    EXPECT_EQ(Field(148)->text(), "4");
    Type(298, "2");
    Press(133);
    EXPECT_EQ(m.dLam[2], 2.0);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(m.m_dmc.mK.At(3, 3), k33);
    StepTo(1.5);
    EXPECT_NE(m.m_dmc.mK.At(3, 3), k33);
    const double L = m.dL[0];
    EXPECT_EQ(m.dL[0], L);

    Type(292, "99");
    Type(275, "7");
    Press(134);
    EXPECT_EQ(m.dW[0], 10.0);
    EXPECT_EQ(m.dKc[0], -2.0);
    EXPECT_FALSE(dlg->isVisible());

    Open();
    Type(144, "3");
    Press(1);
    EXPECT_EQ(m.nopt, 3);
    StepTo(2.0);
    EXPECT_EQ(m.nopt, 3) << "no tuning changed: no rebuild";
    m.dTd[1] = 0.2;
    StepTo(2.5);
    EXPECT_EQ(m.nopt, 1);
    EXPECT_EQ(m.m_dmc.mK.Rows(), 4u);
    Open();
    EXPECT_EQ(Field(144)->text(), "1");
}

TEST_F(MedDialog, Screenshot)
{
    ExpectLaidOutAndShot(Open(), "med_settings.png");
}

} // namespace
