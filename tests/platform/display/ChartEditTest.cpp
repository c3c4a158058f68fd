// The chart editor ("Edit chart") as the user drives it: real keys and clicks into the running
// dialog, its refusals through the program's message path (recorded by the message guard).
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "DisplayFixture.h"
#include "platform/dialogs/DialogMessage.h"
#include "platform/display/ChartEditDialog.h"
#include "tests/messages/MessageRecord.h"

using namespace kestrel::display;

namespace {

struct Editor {
    QDialog* dlg = nullptr;
    QDoubleSpinBox* Field(const char* name) const { return dlg->findChild<QDoubleSpinBox*>(QLatin1String(name)); }
    static QLineEdit* Edit(QDoubleSpinBox* box) { return box->findChild<QLineEdit*>(); }
    QString Text(const char* name) const { return Edit(Field(name))->text(); }
    QPushButton* Button(QDialogButtonBox::StandardButton which) const
    {
        return dlg->findChild<QDialogButtonBox*>()->button(which);
    }
    // What a user does to replace a field's number: click into it, select it all, type.
    void Type(const char* name, const QString& text) const
    {
        QDoubleSpinBox* box = Field(name);
        QTest::mouseClick(Edit(box), Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            QTest::keyClick(box, Qt::Key_Backspace);
        else
            QTest::keyClicks(box, text);
    }
    void ClickOk() const { QTest::mouseClick(Button(QDialogButtonBox::Ok), Qt::LeftButton); }
    void Enter(const char* name) const { QTest::keyClick(Field(name), Qt::Key_Return); }
};

// Runs the editor over a chart of range 0..12 and hands it to act once it is open; act ends it
// (a taken OK, or Cancel). True when the dialog was taken, with the user's choices in edit.
bool RunEditor(const std::function<void(const Editor&)>& act, ChartEdit* edit)
{
    display_fixture::App();
    Panel panel;
    panel.chart.yMin = 0.0;
    panel.chart.yMax = 12.0;
    bool acted = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dlg || acted || !dlg->isActiveWindow()) return;
        acted = true;
        poll.stop();
        act(Editor{dlg});
        if (dlg->isVisible()) dlg->reject();   // a test that left it open has failed already
    });
    poll.start(5);
    const bool taken = RunChartEditDialog(panel, edit);
    EXPECT_TRUE(acted);
    return taken;
}

// As a message box does to the dialog under it: the focus leaves the field while it is open
// (a spin box then puts its last number back in place of a half-typed one).
void RecordAndTakeTheFocus(const char* text)
{
    test_messages::Record(text);
    if (QWidget* w = QApplication::focusWidget()) w->clearFocus();
}

TEST(ChartEdit, OpensInBottomSelectedWholeSoTypingReplacesIt)
{
    ChartEdit edit;
    const bool taken = RunEditor(
        [](const Editor& e) {
            ASSERT_EQ(QApplication::focusWidget(), e.Field("yMin"));
            QLineEdit* bottom = Editor::Edit(e.Field("yMin"));
            EXPECT_EQ(bottom->selectedText(), bottom->text());
            EXPECT_EQ(bottom->text(), QStringLiteral("0.000"));
            QTest::keyClicks(e.Field("yMin"), QStringLiteral("10"));
            EXPECT_EQ(bottom->text(), QStringLiteral("10"));
            e.Type("yMax", QStringLiteral("20"));
            e.ClickOk();
        },
        &edit);
    EXPECT_TRUE(taken);
    EXPECT_EQ(edit.yMin, 10.0);
    EXPECT_EQ(edit.yMax, 20.0);
    EXPECT_TRUE(test_messages::Take().empty());
}

// Bottom must lie below Top: a pair that does not is refused with one message naming both,
// the dialog left open with the typed texts and "Bottom" focused, selected whole; a good pair
// is taken. By the OK button and by Enter in either field.
TEST(ChartEdit, BottomNotBelowTopIsRefusedWithOneMessage)
{
    struct Case {
        const char *bottom, *top;
        const char* how;   // "ok", or the field Enter is pressed in
        const char* message;   // nullptr: taken
    };
    const Case cases[] = {
        {"100", "12", "ok", "Please enter a number below \"Top\" (12) for \"Bottom\" (100)."},
        {"10100", "12", "yMax", "Please enter a number below \"Top\" (12) for \"Bottom\" (10100)."},
        {"50", "50", "ok", "Please enter a number below \"Top\" (50) for \"Bottom\" (50)."},
        {"7.5", "7.5", "yMin", "Please enter a number below \"Top\" (7.5) for \"Bottom\" (7.5)."},
        {"-5", "12.25", "ok", nullptr},
        {"49.999", "50", "yMin", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bottom) + " / " + c.top + " by " + c.how);
        ChartEdit edit;
        const bool taken = RunEditor(
            [&](const Editor& e) {
                e.Type("yMin", QLatin1String(c.bottom));
                e.Type("yMax", QLatin1String(c.top));
                if (std::string(c.how) == "ok")
                    e.ClickOk();
                else
                    e.Enter(c.how);
                if (!c.message) return;
                EXPECT_EQ(test_messages::Take(), std::vector<std::string>{c.message});
                ASSERT_TRUE(e.dlg->isVisible());
                EXPECT_EQ(e.Field("yMin")->value(), QString(QLatin1String(c.bottom)).toDouble());
                EXPECT_EQ(e.Field("yMax")->value(), QString(QLatin1String(c.top)).toDouble());
                EXPECT_EQ(QApplication::focusWidget(), e.Field("yMin"));
                QLineEdit* bottom = Editor::Edit(e.Field("yMin"));
                EXPECT_EQ(bottom->selectedText(), bottom->text());
                // Mended, the same OK takes it.
                QTest::keyClicks(e.Field("yMin"), QStringLiteral("1"));
                e.ClickOk();
                EXPECT_FALSE(e.dlg->isVisible());
            },
            &edit);
        EXPECT_TRUE(taken);
        EXPECT_EQ(edit.yMin, c.message ? 1.0 : QString(QLatin1String(c.bottom)).toDouble());
        EXPECT_EQ(edit.yMax, QString(QLatin1String(c.top)).toDouble());
        EXPECT_TRUE(test_messages::Take().empty());
    }
}

// A field left empty or holding a sign alone is refused as the program refuses a non-number,
// naming the field and its range; what was typed stays, though the message box took the focus.
TEST(ChartEdit, FieldWithoutANumberIsRefusedAndKeepsItsText)
{
    kestrel::dialogs::SetDialogMessageHandler(RecordAndTakeTheFocus);
    struct Case {
        const char* field;
        const char* typed;
        const char* how;
        const char* message;
    };
    const Case cases[] = {
        {"yMin", "", "ok", "Please enter a number from -1000000000 to 1000000000 for \"Bottom\"."},
        {"yMax", "-", "ok", "Please enter a number from -1000000000 to 1000000000 for \"Top\"."},
        {"yMin", "-", "yMin", "Please enter a number from -1000000000 to 1000000000 for \"Bottom\"."},
        {"yMax", "", "yMax", "Please enter a number from -1000000000 to 1000000000 for \"Top\"."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " \"" + c.typed + "\" by " + c.how);
        ChartEdit edit;
        const bool taken = RunEditor(
            [&](const Editor& e) {
                e.Type(c.field, QLatin1String(c.typed));
                if (std::string(c.how) == "ok")
                    e.ClickOk();
                else
                    e.Enter(c.how);
                EXPECT_EQ(test_messages::Take(), std::vector<std::string>{c.message});
                ASSERT_TRUE(e.dlg->isVisible());
                EXPECT_EQ(e.Text(c.field), QLatin1String(c.typed));
                EXPECT_EQ(QApplication::focusWidget(), e.Field(c.field));
                QTest::mouseClick(e.Button(QDialogButtonBox::Cancel), Qt::LeftButton);
            },
            &edit);
        EXPECT_FALSE(taken);
    }
}

// Bounds that reach the panel without the dialog's check (a dialog accepted by the program
// itself) leave a range the chart cannot draw untaken.
TEST(ChartEdit, ApplyLeavesTheRangeForAnAxisUpsideDownOrFlat)
{
    for (const double bottom : {100.0, 12.0}) {
        Panel panel;
        panel.chart.yMin = 0.0;
        panel.chart.yMax = 12.0;
        ChartEdit edit;
        edit.yMin = bottom;
        edit.yMax = 12.0;
        edit.grid = false;
        ApplyChartEdit(panel, edit);
        EXPECT_EQ(panel.chart.yMin, 0.0) << bottom;
        EXPECT_EQ(panel.chart.yMax, 12.0) << bottom;
        EXPECT_FALSE(panel.chart.boundsSet) << bottom;
        EXPECT_FALSE(panel.chart.grid) << bottom;   // the rest is taken
    }
}

}  // namespace
