#pragma once
// An application fixture (Base, with App() and its pSettingsDlg) whose SETTINGS dialog is
// opened and worked through its widgets, and destroyed after every test.
#include <gmock/gmock.h>

#include <QImage>
#include <QLineEdit>
#include <QString>

#include "platform/dialogs/DialogTest.h"
#include "platform/dialogs/PictureControl.h"
#include "platform/dialogs/SettingsDialog.h"
#include "tests/platform/dialogs/DialogFixture.h"

template <class Base>
class SettingsDialogTest : public Base {
protected:
    void TearDown() override { kestrel::dialogs::DestroySettingsDialog(this->App().pSettingsDlg); }

    kestrel::dialogs::CSettingsDialog* Open()
    {
        this->App().OpenSettings();
        return this->App().pSettingsDlg;
    }
    QLineEdit* Field(int id) { return dialog_fixture::Field(this->App().pSettingsDlg, id); }
    void Type(int id, const QString& text) { dialog_fixture::Type(this->App().pSettingsDlg, id, text); }
    void Press(int id) { dialog_fixture::Press(this->App().pSettingsDlg, id); }

    // The dialog's picture control present and showing its picture. Fatal when it is
    // missing: call through ASSERT_NO_FATAL_FAILURE.
    static void ExpectPicture(kestrel::dialogs::CSettingsDialog* dlg)
    {
        auto* picture = dlg->findChild<kestrel::dialogs::PictureControl*>();
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(picture->HasPicture());
    }
    // Every field inside the dialog and apart; the dialog saved as png in the shot folder.
    static void ExpectLaidOutAndShot(kestrel::dialogs::CSettingsDialog* dlg, const char* png)
    {
        EXPECT_THAT(dialog_test::LayoutFaults(dlg), ::testing::IsEmpty());
        const QImage shot = dlg->grab().toImage();
        EXPECT_TRUE(shot.save(QString(KESTREL_SHOT_DIR "/") + png));
    }
};
