// MLD: a bed's value confirmed in its element window reaches the plant at the next plant
// interval whatever runs before it: a controller interval (whose model check predicts every
// mode of the bed), none, RESET in Step Mode, the Step Mode press. Both beds, every value the
// model check sets for its predictions that a box takes.
#include <QLineEdit>
#include <string>

#include "DialogFixture.h"   // tests/platform/dialogs
#include "MldPanelFixture.h"
#include "plant/ui/ElementDialog.h"
#include "plant/ui/ElementDialogHook.h"
#include "plant/ui/ElementDialogLayout.h"
#include "plant/ui/ModelViewGlue.h"

namespace {

using kestrel::plant_ui::ElementRow;
using kestrel::plant_ui::RowGroup;

// What comes between the confirmed edit and the plant interval that takes it.
enum class Before { kController, kNothing, kReset, kStepModePress };

const char* Name(Before b)
{
    switch (b) {
    case Before::kController: return "a controller interval in the same step";
    case Before::kNothing: return "no controller interval (it follows)";
    case Before::kReset: return "RESET in Step Mode";
    case Before::kStepModePress: return "the Step Mode press";
    }
    return "";
}

// A Set value of a bed and the number confirmed for it. The window shows Set rows 1..8 ("N"
// to "y1"); "y3" lies beyond them and is written as the window's Update writes a row (the
// value, then the glue told). The other values the model check sets ("N", "F1".."F4", "Lin",
// "Phold") are the application's at every interval and read-only in every box (checked with
// the networks' other such values in NetworkWindowsTest), so no window confirms them.
struct Edit {
    const char* name;
    int set;
    double typed;
    bool inWindow;
};

constexpr Edit kEdits[] = {
    {"y1", 8, 0.5, true},
    {"y3", 9, 0.37, false},
};

int SetValueId(int k)
{
    for (const ElementRow& row : kestrel::plant_ui::ElementRows())
        if (row.group == RowGroup::Set && row.k == k) return row.valueId;
    return 0;
}

class MldWindowEditTest : public MldPanelTest {
protected:
    // Bed's element window opened, the edit typed and Update pressed (or written its way).
    void Confirm(int bed, const Edit& edit)
    {
        cMLD& m = App();
        const int element = bed == A ? 2 : 3;
        CPlantBlock& e = *m.Bed(bed);
        if (edit.inWindow) {
            m.ShowElementDialog(element);
            QWidget* window = kestrel::plant_ui::ElementDialogWindow(e);
            ASSERT_NE(window, nullptr);
            ASSERT_EQ(m.Elements[element], &e);
            dialog_fixture::Type(window, SetValueId(edit.set), QString::number(edit.typed));
            dialog_fixture::Press(window, kestrel::plant_ui::IDC_ELEMENT_UPDATE);
        } else {
            e.Set[edit.set] = edit.typed;
            m.Glue().NoteUserEdit(&e.Set[edit.set]);
        }
        ASSERT_EQ(e.Set[edit.set], edit.typed) << "the window wrote it";
    }

    // Steps of m_dStep until a plant interval has run; whether a controller interval ran
    // before it (in that step or an earlier one).
    bool StepToPlantInterval()
    {
        cMLD& m = App();
        const double model = theApp.m_dModelTime, ctl = m.tCtl;
        bool controller = false;
        for (int k = 0; k < 20 && theApp.m_dModelTime == model; ++k) {
            const bool resync = theApp.m_bResync;
            StepAt(m, theApp.m_dTime + theApp.m_dStep);
            controller = controller || resync || m.tCtl != ctl;
        }
        EXPECT_GT(theApp.m_dModelTime, model);
        return controller;
    }

    // What the plant interval took for the edit: the value the bed stepped with and the
    // application's own.
    static void ExpectTaken(int bed, const Edit& edit)
    {
        const cMLD& m = theApp.m_MLD;
        EXPECT_EQ(m.Bed(bed)->Set[edit.set], edit.typed) << "the bed stepped with it";
        if (std::string(edit.name) == "y1") {
            EXPECT_EQ(m.FeedY1, 100.0 * edit.typed) << "the panel's feed y1";
        } else {
            EXPECT_EQ(m.FeedY3, 100.0 * edit.typed);
        }
    }
};

TEST_F(MldWindowEditTest, AnElementWindowsEditReachesThePlantWhateverRunsBeforeIt)
{
    for (Before before : {Before::kController, Before::kNothing, Before::kReset, Before::kStepModePress})
        for (int bed : {A, B})
            for (const Edit& edit : kEdits) {
                SCOPED_TRACE(std::string(Name(before)) + ", bed " + (bed == A ? "A" : "B") + ", " + edit.name);
                cMLD& m = Select();
                switch (before) {
                case Before::kController:
                    // The next step (t 10) runs a controller interval, then a plant interval.
                    RunTo(m, 10.0 - theApp.m_dStep);
                    ASSERT_NO_FATAL_FAILURE(Confirm(bed, edit));
                    EXPECT_TRUE(StepToPlantInterval());
                    ASSERT_EQ(theApp.m_dTime, 10.0);
                    break;
                case Before::kNothing:
                    RunTo(m, 8.0 - theApp.m_dStep);
                    ASSERT_NO_FATAL_FAILURE(Confirm(bed, edit));
                    EXPECT_FALSE(StepToPlantInterval());
                    break;
                case Before::kReset:
                    mld::Shell::OnStepMode(Panel(), 0, 1, 0);
                    h.RunSeconds(3);   // the STEP, then held
                    ASSERT_EQ(theApp.m_dTime, theApp.m_dHold);
                    ASSERT_NO_FATAL_FAILURE(Confirm(bed, edit));
                    mld::Shell::OnReset(Panel(), 0, 1, 0);
                    mld::Shell::OnReset(Panel(), 0, 0, 1);
                    EXPECT_TRUE(StepToPlantInterval());
                    break;
                case Before::kStepModePress:
                    RunTo(m, 6.0 - theApp.m_dStep);
                    ASSERT_NO_FATAL_FAILURE(Confirm(bed, edit));
                    mld::Shell::OnStepMode(Panel(), 0, 1, 0);
                    EXPECT_TRUE(StepToPlantInterval());
                    break;
                }
                ExpectTaken(bed, edit);
                // "y3" is set again from the product tank at every controller interval; "y1"
                // stays the application's, and the next interval gives it to the other bed.
                if (std::string(edit.name) == "y1") {
                    StepToPlantInterval();
                    EXPECT_EQ(m.FeedY1, 100.0 * edit.typed);
                    EXPECT_EQ(m.Bed(1 - bed)->Set[edit.set], edit.typed) << "the other bed follows";
                }
                EXPECT_TRUE(dialog_fixture::Messages().empty());
                if (theApp.m_bStepMode) mld::Shell::OnStepMode(Panel(), 0, 0, 1);
                m.Glue().CloseAllWindows();
            }
}

}  // namespace
