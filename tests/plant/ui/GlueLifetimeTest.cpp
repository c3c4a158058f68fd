// An element window outlives the glue that showed it (MLD makes its glue anew): once that glue
// is gone, nothing the user does in the window reaches it, however often it showed the window
// and however the window is then closed; a new glue hears the window only once it shows it.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "ModelViewGlueFixture.h"
#include "TakeHold.h"
#include "plant/ui/ElementDialog.h"
#include "plant/ui/ElementDialogLayout.h"

using namespace plant_ui_fixture;
using kestrel::plant_ui::cModelViewGlue;
using kestrel::plant_ui::ElementDialogWindow;

namespace {

// The panels whose buttons a glue showed, one entry a call.
std::vector<int>& ButtonCalls()
{
    static std::vector<int> calls;
    return calls;
}
void RecordButton(int panel, int, bool) { ButtonCalls().push_back(panel); }

constexpr int kOldPanel = 1, kNewPanel = 2, kButton = 40;

// How the old glue showed the window the second time.
enum class Again { kAfterCancel, kWhileShown };
// How the user closes the window once the old glue is gone.
enum class Closing { kOk, kCancel, kEscape, kCloseBox };

int SetValueId(int k)
{
    for (const kestrel::plant_ui::ElementRow& row : kestrel::plant_ui::ElementRows())
        if (row.group == kestrel::plant_ui::RowGroup::Set && row.k == k) return row.valueId;
    return 0;
}

// Replaces the field's number as the user does: a click in it, Ctrl+A, the keys.
void TypeOver(QWidget* window, int id, const QString& text)
{
    QLineEdit* field = dialog_fixture::Field(window, id);
    ASSERT_TRUE(take_hold::TakeHold(field, take_hold::Hold::kCtrlA));
    QTest::keyClicks(field, text);
    ASSERT_EQ(field->text(), text);
}

void Close(QWidget* window, Closing way)
{
    switch (way) {
    case Closing::kOk: dialog_fixture::Press(window, kestrel::dialogs::IDOK); break;
    case Closing::kCancel: dialog_fixture::Press(window, kestrel::dialogs::IDCANCEL); break;
    case Closing::kEscape: QTest::keyClick(window, Qt::Key_Escape); break;
    case Closing::kCloseBox: window->close(); break;
    }
}

class GlueLifetimeTest : public ModelViewGlueFixture, public ::testing::WithParamInterface<std::tuple<Again, Closing>> {
protected:
    void TearDown() override
    {
        ButtonCalls().clear();
        ModelViewGlueFixture::TearDown();
    }
};

TEST_P(GlueLifetimeTest, AWindowOutlivingItsGlueNeverCallsIntoIt)
{
    const auto [again, closing] = GetParam();
    cPlantElement& t3 = *net->tank3;
    const int area = SetValueId(5);
    glue->SetWindowButton(3, kOldPanel, kButton, RecordButton);
    glue->ShowElementDialog(3);
    auto* window = ElementDialogWindow(t3);
    ASSERT_NE(window, nullptr);
    if (again == Again::kAfterCancel) {
        dialog_fixture::Press(window, kestrel::dialogs::IDCANCEL);
        ASSERT_FALSE(window->isVisible());
    }
    glue->ShowElementDialog(3);
    ASSERT_TRUE(window->isVisible());
    ASSERT_EQ(ElementDialogWindow(t3), window) << "one window, shown twice";
    TypeOver(window, area, "60");
    dialog_fixture::Press(window, kestrel::plant_ui::IDC_ELEMENT_UPDATE);
    ASSERT_TRUE(glue->IsUserEdit(&t3.Set[5])) << "the glue hears the window while it lives";

    // Made anew, as MLD does. The new glue likely takes the old one's place in memory, so a call
    // still bound to the old one shows as the new one's, also without the sanitizer.
    glue.reset();
    glue = std::make_unique<cModelViewGlue>(Binding(false));
    glue->SetWindowButton(3, kNewPanel, kButton, RecordButton);
    ButtonCalls().clear();

    TypeOver(window, area, "70");
    dialog_fixture::Press(window, kestrel::plant_ui::IDC_ELEMENT_UPDATE);
    EXPECT_EQ(t3.Set[5], 70.0) << "the window edits its element alone";
    EXPECT_FALSE(glue->IsUserEdit(&t3.Set[5])) << "heard by a glue that did not show the window";
    TypeOver(window, area, "80");
    Close(window, closing);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(t3.DialogOpen);
    EXPECT_EQ(t3.Set[5], closing == Closing::kOk ? 80.0 : 70.0);
    EXPECT_FALSE(glue->IsUserEdit(&t3.Set[5]));
    EXPECT_TRUE(ButtonCalls().empty()) << "a button shown for panel " << ButtonCalls().front();

    // Shown through the new glue, the window is heard by it, its closing too.
    glue->ShowElementDialog(3);
    TypeOver(window, area, "90");
    dialog_fixture::Press(window, kestrel::plant_ui::IDC_ELEMENT_UPDATE);
    EXPECT_TRUE(glue->IsUserEdit(&t3.Set[5]));
    ButtonCalls().clear();
    Close(window, closing);
    EXPECT_EQ(ButtonCalls(), std::vector<int>{kNewPanel});
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<Again, Closing>>& info)
{
    static const char* const again[] = {"AfterCancel", "WhileShown"};
    static const char* const closing[] = {"Ok", "Cancel", "Escape", "CloseBox"};
    return std::string("Again") + again[int(std::get<0>(info.param))] + "_Closed" + closing[int(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(Ways, GlueLifetimeTest,
                         ::testing::Combine(::testing::Values(Again::kAfterCancel, Again::kWhileShown),
                                            ::testing::Values(Closing::kOk, Closing::kCancel, Closing::kEscape,
                                                              Closing::kCloseBox)),
                         CaseName);

}  // namespace
