// The tank networks' SETTINGS dialog at 1366 x 768: Tab from the first field walks the fields
// as the dialog reads (the limits above row by row, left to right, then each step-response
// column top to bottom, the columns as they stand), then OK, Update and Cancel. DFS, HHO and
// MTM share the one table, each over its own picture.
#include <gmock/gmock.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "TankNetworkFixture.h"
#include "apps/tank_network/TankNetworkDlgSettings.h"

namespace {

using kestrel::dialogs::CSettingsDialog;

// The order read off the dialog (ids of the template; x, y in dialog units).
std::vector<int> ExpectedOrder()
{
    std::vector<int> order = {
        157,        // input 2 max, top left (7, 17)
        161,        // L2 max, right diagram's top (209, 29)
        156,        // V2 ramp (85, 47)
        135,        // ratio band (87, 92)
        158, 160,   // input 2 min (7, 183), L2 min (210, 193)
        159,        // V1 ramp (119, 212)
        194, 195,   // input 1 min and max under the left diagram (34 and 150, 240)
        162, 163,   // L1 min and max under the right diagram (238 and 343, 239)
    };
    const std::vector<int> columns[] = {
        {144, 145, 147, 148, 149, 150, 151, 152, 154, 155},   // L1 by V1 (97, 270..395)
        {164, 165, 166, 167, 168, 169, 170, 171, 172, 173},   // L1 by V2 (239, 267..392)
        {174, 175, 176, 177, 178, 179, 180, 181, 182, 183},   // L2 by V1 (150, 369..494)
        {184, 185, 186, 187, 188, 189, 190, 191, 192, 193},   // L2 by V2 (301, 360..484)
    };
    for (const std::vector<int>& c : columns) order.insert(order.end(), c.begin(), c.end());
    return order;
}

class TankNetworkTabOrder : public TankNetworkTest, public ::testing::WithParamInterface<int> {
protected:
    void TearDown() override { kestrel::dialogs::DestroySettingsDialog(App(GetParam()).pSettingsDlg); }
};

TEST_P(TankNetworkTabOrder, TabWalksTheFieldsAsTheDialogReadsThenTheButtons)
{
    cTankNetworkApp& a = Select(GetParam());
    a.OpenSettings();
    CSettingsDialog* dlg = a.pSettingsDlg;
    ASSERT_NE(dlg, nullptr);
    dlg->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg));

    std::vector<std::string> expected;
    for (int id : ExpectedOrder()) expected.push_back(std::to_string(id));
    ASSERT_EQ(expected.size(), dlg->Table().fields.size()) << "every field once";
    for (const char* button : {"OK", "Update", "Cancel"}) expected.push_back(button);

    QWidget* first = dlg->findChild<QWidget*>(QString::fromStdString(expected.front()));
    ASSERT_NE(first, nullptr);
    first->setFocus(Qt::TabFocusReason);
    std::vector<std::string> walked;
    for (std::size_t k = 0; k < expected.size(); ++k) {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr) << "after " << k << " Tabs";
        auto* button = qobject_cast<QPushButton*>(w);
        walked.push_back(button ? button->text().toStdString() : w->objectName().toStdString());
        QTest::keyClick(w, Qt::Key_Tab);
    }
    EXPECT_THAT(walked, ::testing::ElementsAreArray(expected));
    // After Cancel, round to the first field again.
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), expected.front());
}

INSTANTIATE_TEST_SUITE_P(DfsHhoMtm, TankNetworkTabOrder, ::testing::Values(kDfs, kHho, kMtm),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return std::string(i.param == kDfs ? "DFS" : i.param == kHho ? "HHO" : "MTM");
                         });

}  // namespace
