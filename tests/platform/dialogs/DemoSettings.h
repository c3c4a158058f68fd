#pragma once
// A fixture over the demonstration application's SETTINGS table (DialogFixture.h): the
// dialog's messages recorded, the table bound to the fixture's own application, and the
// dialog destroyed after each test.
//
//     class RefusalMessagesTest : public DemoSettings {};
//     TEST_F(RefusalMessagesTest, ...) { Open(); Type(dlg, 128, "abc"); Press(dlg, IDC_SETTINGS_UPDATE); ... }
#include <gtest/gtest.h>

#include "DialogFixture.h"

class DemoSettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        dialog_fixture::App();
        dialog_fixture::Messages().clear();
        kestrel::dialogs::SetDialogMessageHandler(dialog_fixture::Record);
        table = dialog_fixture::DemoTable(app);
    }
    void TearDown() override
    {
        kestrel::dialogs::DestroySettingsDialog(dlg);
        kestrel::dialogs::SetDialogMessageHandler(nullptr);
    }
    // A dialog freshly filled from the application.
    void Open()
    {
        kestrel::dialogs::DestroySettingsDialog(dlg);
        kestrel::dialogs::OpenSettingsDialog(dlg, table);
    }

    dialog_fixture::DemoApp app;
    kestrel::dialogs::SettingsTable table;
    kestrel::dialogs::CSettingsDialog* dlg = nullptr;
};
