#pragma once
// What the DMC and practical tests share: a log written to text, the shell's clock set for a
// log line, and typing into a SETTINGS dialog as a user does.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QWidget>
#include <cstdio>
#include <string>

#include "shell/kestrel.h"

namespace dmc_kit {

// What f writes to a log file, as text.
template <class F>
std::string LogText(F f)
{
    FILE* file = std::tmpfile();
    EXPECT_NE(file, nullptr);
    if (!file) return {};
    f(file);
    std::rewind(file);
    std::string text;
    for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
    std::fclose(file);
    return text;
}

// The application's run-log header and one line, at the wall clock h:m:s and simulated time t.
template <class App>
std::string HeaderAndLine(App& x, int hour, int minute, int second, double t)
{
    theApp.m_nClockHour = hour;
    theApp.m_nClockMinute = minute;
    theApp.m_nClockSecond = second;
    theApp.m_dTime = t;
    return LogText([&](FILE* f) {
        x.PrintHeader(f);
        x.PrintLine(f);
    });
}

inline QLineEdit* Field(QWidget* dlg, int id) { return dlg->findChild<QLineEdit*>(QString::number(id)); }

// The field's text replaced by typing.
inline void Type(QWidget* dlg, int id, const QString& text)
{
    QLineEdit* e = Field(dlg, id);
    ASSERT_NE(e, nullptr) << id;
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, text);
}

inline void Press(QWidget* dlg, int id)
{
    QPushButton* b = dlg->findChild<QPushButton*>(QString::number(id));
    ASSERT_NE(b, nullptr) << id;
    QTest::mouseClick(b, Qt::LeftButton);
}

} // namespace dmc_kit
