#pragma once
// An application fixture (Base, with App() and its pSettingsDlg) whose SETTINGS dialog is
// opened and worked through its widgets, and destroyed after every test.
#include <QLineEdit>
#include <QString>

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
};
