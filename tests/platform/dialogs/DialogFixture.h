#pragma once
// Shared test scaffolding for dialogs: an offscreen QApplication, the record of the dialogs'
// messages (the test program's one record, tests/messages/MessageRecord.h, looked at), and a
// small demonstration table over a plain object.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "platform/messages/DialogMessage.h"
#include "platform/dialogs/NumberEdit.h"
#include "platform/dialogs/SettingsDialog.h"
#include "tests/messages/MessageRecord.h"

namespace dialog_fixture {

inline QApplication& App()
{
    static int argc = 1;
    static char arg0[] = "dialog_tests";
    static char* argv[] = {arg0, nullptr};
    static QApplication* app = QApplication::instance() ? nullptr : new QApplication(argc, argv);
    (void)app;
    return *qobject_cast<QApplication*>(QApplication::instance());
}

inline std::vector<std::string>& Messages() { return test_messages::Look(); }
inline void Record(const char* text) { test_messages::Record(text); }

// The values a demonstration application owns: limits in the style of DMC's, a whole number
// and a flag.
struct DemoApp {
    double dHi = 85.0;
    double dLo = 20.0;
    double dRamp = 10.0;
    double dTol = 0.1 + 0.2;       // not short in decimal: shown and read back bit for bit
    int nHorizon = 1;
    bool bFlag = false;
};

inline kestrel::dialogs::SettingsTable DemoTable(DemoApp& app, const char* picture = nullptr)
{
    kestrel::dialogs::SettingsTable t;
    t.cx = 376;
    t.cy = 268;
    t.picture = picture;
    t.pictureRect = {7, 7, 362, 254};
    t.labels = {{"R ramp:", 54, 57}, {"Q ramp:", 78, 221}};
    t.buttons = {315, 9};
    // Exchange order differs from id order on purpose.
    t.fields = {
        {122, {193, 39, 40, 14}, &app.dHi, "High limit", kestrel::dialogs::range::Limit(0.0, 100.0)},
        {123, {9, 191, 40, 14}, &app.dLo, "Low limit", kestrel::dialogs::range::Limit(0.0, 100.0)},
        {128, {82, 54, 40, 14}, &app.dRamp, "Ramp", kestrel::dialogs::range::Move(100.0)},
        {135, {66, 102, 40, 14}, &app.dTol, "Tolerance", kestrel::dialogs::range::kBandPercent},
        {144, {224, 243, 40, 14}, &app.nHorizon, "Horizon", kestrel::dialogs::range::kCount},
        {274, {322, 243, 40, 14}, &app.bFlag, "Flag", kestrel::dialogs::range::kFlag},
    };
    return t;
}

inline QLineEdit* Field(QWidget* dlg, int id) { return dlg->findChild<QLineEdit*>(QString::number(id)); }
inline QPushButton* Button(QWidget* dlg, int id) { return dlg->findChild<QPushButton*>(QString::number(id)); }

// Replaces a field's text the way a user does: select all, type.
inline void Type(QWidget* dlg, int id, const QString& text)
{
    QLineEdit* e = Field(dlg, id);
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    if (!text.isEmpty()) QTest::keyClicks(e, text);
}

inline void Press(QWidget* dlg, int id) { QTest::mouseClick(Button(dlg, id), Qt::LeftButton); }

}  // namespace dialog_fixture
