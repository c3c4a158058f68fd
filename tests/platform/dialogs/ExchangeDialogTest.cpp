// The exchange-dialog base as element dialogs use it: their own exchange over names, narrow
// values and show boxes, their own command ids, and the close box.
#include <gtest/gtest.h>

#include <QCheckBox>

#include "DialogFixture.h"
#include "FieldFit.h"

using namespace dialog_fixture;
using namespace kestrel::dialogs;

namespace {

class RowDialog : public CExchangeDialog {
public:
    RowDialog() : CExchangeDialog(QStringLiteral("Tank"), 200, 80)
    {
        AddTextField(149, {5, 10, 60, 12}, false);
        AddNumberEdit(151, {70, 10, 25, 14})->SetDigits(6);
        AddCheck(257, {100, 12, 11, 10});
        AddNumberEdit(165, {70, 30, 25, 14})->SetDigits(6);
        AddCheck(232, {100, 32, 11, 10});
        AddButton(IDOK, QStringLiteral("OK"), {10, 60, 50, 14}, true);
        AddButton(IDCANCEL, QStringLiteral("Cancel"), {70, 60, 50, 14});
        AddButton(261, QStringLiteral("Update"), {130, 60, 50, 14});
    }

    QString name = QStringLiteral("Level");
    double value[2] = {2.0 / 3.0, 1e-7};
    bool shown[2] = {false, true};
    int updates = 0, cancels = 0, closes = 0;

    void OnCommand(int id) override
    {
        if (id == 261) {
            ++updates;
            UpdateData(true);
        } else {
            CExchangeDialog::OnCommand(id);
        }
    }
    void OnCancel() override
    {
        ++cancels;
        CExchangeDialog::OnCancel();
    }
    void OnClose() override
    {
        ++closes;
        CExchangeDialog::OnClose();
    }

protected:
    void DoDataExchange(DataExchange& dx) override
    {
        dx.Text(Control(149), name);
        const int valueIds[2] = {151, 165}, showIds[2] = {257, 232};
        for (int row = 0; row < 2; ++row) {
            dx.Number(Edit(valueIds[row]), value[row], row == 0 ? "Level" : "Area");
            dx.Check(qobject_cast<QCheckBox*>(Control(showIds[row])), shown[row]);
        }
    }
};

class ExchangeDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Messages().clear();
        SetDialogMessageHandler(Record);
        dlg.UpdateData(false);
        dlg.show();
    }
    void TearDown() override { SetDialogMessageHandler(nullptr); }
    QApplication& app = App();   // before the dialog
    RowDialog dlg;
};

TEST_F(ExchangeDialogTest, ShowsNamesNarrowValuesAndBoxes)
{
    EXPECT_EQ(Field(&dlg, 149)->text(), "Level");
    EXPECT_TRUE(Field(&dlg, 149)->isReadOnly());
    // At most 6 digits, as many as the 25 units hold whole (the untouched field still gives
    // back the full value: OwnUpdateCommandReadsUntilTheBadField).
    EXPECT_EQ(Field(&dlg, 151)->text().toStdString(), "0.667");
    EXPECT_EQ(Field(&dlg, 165)->text().toStdString(), "1e-07");
    EXPECT_TRUE(field_fit::ShowsWholeText(Field(&dlg, 151)));
    EXPECT_TRUE(field_fit::ShowsWholeText(Field(&dlg, 165)));
    EXPECT_TRUE(qobject_cast<QCheckBox*>(dlg.Control(232))->isChecked());
}

TEST_F(ExchangeDialogTest, OwnUpdateCommandReadsUntilTheBadField)
{
    qobject_cast<QCheckBox*>(dlg.Control(257))->setChecked(true);
    Type(&dlg, 165, "abc");
    qobject_cast<QCheckBox*>(dlg.Control(232))->setChecked(false);
    Press(&dlg, 261);
    EXPECT_EQ(dlg.updates, 1);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "Please enter a number for \"Area\".");
    EXPECT_EQ(dlg.value[0], 2.0 / 3.0) << "the untouched narrow field gives back the full value";
    EXPECT_TRUE(dlg.shown[0]) << "read before the bad field";
    EXPECT_EQ(dlg.value[1], 1e-7);
    EXPECT_TRUE(dlg.shown[1]) << "after the bad field: not read";
}

TEST_F(ExchangeDialogTest, CloseBoxCancelsOnce)
{
    Type(&dlg, 151, "5");
    dlg.close();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.closes, 1);
    EXPECT_EQ(dlg.cancels, 1);
    EXPECT_EQ(dlg.value[0], 2.0 / 3.0);
}

TEST_F(ExchangeDialogTest, OkReadsAndHidesCancelButtonDoesNot)
{
    Type(&dlg, 151, "5");
    Press(&dlg, IDCANCEL);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.value[0], 2.0 / 3.0);
    dlg.show();
    Type(&dlg, 151, "6");
    Press(&dlg, IDOK);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.value[0], 6.0);
}

}  // namespace
