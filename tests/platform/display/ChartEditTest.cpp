// The chart editor ("Edit chart") as the user drives it: real keys and clicks into the running
// dialog, its refusals through the program's message path (recorded by the message guard).
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "AxisLabels.h"
#include "DisplayFixture.h"
#include "OnModal.h"
#include "platform/display/ChartEditDialog.h"
#include "platform/display/Palette.h"
#include "platform/display/WindowPlacement.h"
#include "platform/messages/DialogMessage.h"
#include "platform/messages/NumberRange.h"
#include "tests/messages/MessageRecord.h"

using namespace kestrel::display;

namespace {

struct Editor {
    QDialog* dlg = nullptr;
    QLineEdit* Field(const char* name) const { return dlg->findChild<QLineEdit*>(QLatin1String(name)); }
    QString Text(const char* name) const { return Field(name)->text(); }
    QPushButton* Button(QDialogButtonBox::StandardButton which) const
    {
        return dlg->findChild<QDialogButtonBox*>()->button(which);
    }
    // What a user does to replace a field's number: click into it, select it all, type.
    void Type(const char* name, const QString& text) const
    {
        QLineEdit* box = Field(name);
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            QTest::keyClick(box, Qt::Key_Backspace);
        else
            QTest::keyClicks(box, text);
    }
    void ClickOk() const { QTest::mouseClick(Button(QDialogButtonBox::Ok), Qt::LeftButton); }
    void Enter(const char* name) const { QTest::keyClick(Field(name), Qt::Key_Return); }
};

// A chart of range 0..12, without trends.
Panel RangeOnly()
{
    Panel panel;
    panel.chart.yMin = 0.0;
    panel.chart.yMax = 12.0;
    return panel;
}

// Runs the editor over the chart (RangeOnly by default) and hands it to act once it is open; act
// ends it (a taken OK, or Cancel). True when the dialog was taken, with the user's choices in edit.
bool RunEditor(const std::function<void(const Editor&)>& act, ChartEdit* edit, const Panel& panel = RangeOnly())
{
    display_fixture::App();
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
// (what was typed must stay, not the number the field had before).
void RecordAndTakeTheFocus(const char* text)
{
    test_messages::Record(text);
    if (QWidget* w = QApplication::focusWidget()) w->clearFocus();
}

// A pair typed into Bottom and Top, then OK or Enter in a field. Every key shows; a refusal is
// one message, the dialog left open with both texts as typed and the refused field focused,
// selected whole; mended, the same OK takes it.
struct AxisCase {
    const char *bottom, *top;
    const char* how;       // "ok", or the field Enter is pressed in
    std::string message;   // empty: taken
    const char* refused;   // the field refused, and what is typed over it then
    const char* mend;
    double yMin, yMax;     // taken
};

void ExpectTypedAxis(const AxisCase& c)
{
    SCOPED_TRACE(std::string(c.bottom) + " / " + c.top + " by " + c.how);
    ChartEdit edit;
    const bool taken = RunEditor(
        [&](const Editor& e) {
            e.Type("yMin", QLatin1String(c.bottom));
            e.Type("yMax", QLatin1String(c.top));
            EXPECT_EQ(e.Text("yMin"), QLatin1String(c.bottom)) << "every key shows";
            EXPECT_EQ(e.Text("yMax"), QLatin1String(c.top)) << "every key shows";
            if (std::string(c.how) == "ok")
                e.ClickOk();
            else
                e.Enter(c.how);
            if (c.message.empty()) return;
            EXPECT_EQ(test_messages::Take(), std::vector<std::string>{c.message});
            ASSERT_TRUE(e.dlg->isVisible());
            EXPECT_EQ(e.Text("yMin"), QLatin1String(c.bottom));
            EXPECT_EQ(e.Text("yMax"), QLatin1String(c.top));
            QLineEdit* refused = e.Field(c.refused);
            EXPECT_EQ(QApplication::focusWidget(), refused);
            EXPECT_EQ(refused->selectedText(), refused->text());
            QTest::keyClicks(refused, QLatin1String(c.mend));
            e.ClickOk();
            EXPECT_FALSE(e.dlg->isVisible());
        },
        &edit);
    EXPECT_TRUE(taken);
    EXPECT_EQ(edit.yMin, c.yMin);
    EXPECT_EQ(edit.yMax, c.yMax);
    EXPECT_TRUE(test_messages::Take().empty());
}

TEST(ChartEdit, OpensInBottomSelectedWholeSoTypingReplacesIt)
{
    ChartEdit edit;
    const bool taken = RunEditor(
        [](const Editor& e) {
            ASSERT_EQ(QApplication::focusWidget(), e.Field("yMin"));
            QLineEdit* bottom = e.Field("yMin");
            EXPECT_EQ(bottom->selectedText(), bottom->text());
            EXPECT_EQ(bottom->text(), QStringLiteral("0"));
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
    const AxisCase cases[] = {
        {"100", "12", "ok", "Please enter a number below \"Top\" (12) for \"Bottom\" (100).", "yMin", "1", 1, 12},
        {"10100", "12", "yMax", "Please enter a number below \"Top\" (12) for \"Bottom\" (10100).", "yMin", "1", 1,
         12},
        {"50", "50", "ok", "Please enter a number below \"Top\" (50) for \"Bottom\" (50).", "yMin", "1", 1, 50},
        {"7.5", "7.5", "yMin", "Please enter a number below \"Top\" (7.5) for \"Bottom\" (7.5).", "yMin", "1", 1,
         7.5},
        {"-5", "12.25", "ok", "", nullptr, nullptr, -5, 12.25},
        {"49.999", "50", "yMin", "", nullptr, nullptr, 49.999, 50},
    };
    for (const AxisCase& c : cases) ExpectTypedAxis(c);
}

// Ends closer than the axis's labels can tell apart (its finest step, a power of ten, is
// 10^-6 or the fifth significant digit of the larger end, whichever is coarser, and two labels
// must lie from one end to the other) are refused with one message naming both fields, "Top"
// focused; mended, the same OK takes them. Every pair taken is drawn, on the page at 1366 x 768,
// with labels that differ and can be read.
TEST(ChartEdit, TakesOnlyEndsItsLabelsCanTellApart)
{
    const auto apart = [](const char* step) {
        return std::string("Please enter \"Bottom\" and \"Top\" further apart: at these ends the value axis labels "
                           "steps of ") +
               step + " at the finest, and needs two labels from one to the other.";
    };
    const AxisCase cases[] = {
        {"1", "1.000000000000001", "ok", apart("0.0001"), "yMax", "2", 1, 2},
        {"1e6", "1000000.0000000001", "yMax", apart("100"), "yMax", "1000100", 1e6, 1000100},
        {"-1e9", "-999999999.9999999", "ok", apart("100000"), "yMax", "-999800000", -1e9, -999800000},
        {"1", "1.0000000001", "yMin", apart("0.0001"), "yMax", "1.0002", 1, 1.0002},
        {"1.00005", "1.00015", "ok", apart("0.0001"), "yMax", "1.0002", 1.00005, 1.0002},   // 1.0001 alone between
        {"-1e9", "1e9", "ok", "", nullptr, nullptr, -1e9, 1e9},
        {"0", "12", "yMax", "", nullptr, nullptr, 0, 12},
        {"5", "5.002", "ok", "", nullptr, nullptr, 5, 5.002},
    };
    for (const AxisCase& c : cases) {
        ExpectTypedAxis(c);
        SCOPED_TRACE(std::string(c.bottom) + " / " + c.top + " drawn");
        axis_labels::ExpectDrawnReadably(c.yMin, c.yMax, axis_labels::kSmallScreen);
    }
}

// The editor opens on the chart as it is: its grid, each trend's name (a data set without names
// numbers its channels from 1) and colour (an index outside the palette wrapped into it, as the
// chart draws it); OK gives back what the user leaves or chooses, for each trend by its series
// and channel.
TEST(ChartEdit, OpensOnTheChartAsItIsAndGivesBackTheChoices)
{
    display_fixture::App();
    char names[2 * 16 + 1] = {};
    std::snprintf(names, sizeof names, "%-16s%-16s", "F1", "Fc");
    const DataSetHandle named = CreateDataSet("", 2, "", names, 0);
    const DataSetHandle unnamed = CreateDataSet("", 3, "", nullptr, 0);
    constexpr int kP = kPaletteSize;
    struct Row {
        const char* name;
        int series, channel;
        int colour;   // the chart's
        int shown;    // the editor's
        int chosen;   // the user's
    };
    const Row rows[] = {
        {"F1", 4, 0, 3, 3, 7},
        {"Fc", 4, 1, -1, kP - 1, 0},
        {"channel 1", 9, 0, kP + 5, 5, kP - 1},
        {"channel 2", 9, 1, 0, 0, 1},
        {"channel 3", 9, 2, -kP - 1, kP - 1, 12},
    };
    for (const bool grid : {true, false}) {
        for (const bool choose : {false, true}) {
            SCOPED_TRACE(testing::Message() << "grid " << grid << (choose ? ", chosen" : ", left"));
            Panel panel = RangeOnly();
            panel.chart.grid = grid;
            Series a, b;
            a.id = 4;
            a.set = named;
            b.id = 9;
            b.set = unnamed;
            for (const Row& r : rows) {
                Series& s = r.series == 4 ? a : b;
                s.colours.push_back(r.colour);
                s.visible.push_back(1);
            }
            panel.series = {a, b};
            ChartEdit edit;
            const bool taken = RunEditor(
                [&](const Editor& e) {
                    auto* box = e.dlg->findChild<QCheckBox*>(QStringLiteral("grid"));
                    ASSERT_NE(box, nullptr);
                    EXPECT_EQ(box->isChecked(), grid);
                    for (std::size_t k = 0; k < std::size(rows); ++k) {
                        auto* show = e.dlg->findChild<QCheckBox*>(QStringLiteral("show%1").arg(k));
                        auto* colour = e.dlg->findChild<QComboBox*>(QStringLiteral("colour%1").arg(k));
                        ASSERT_TRUE(show && colour) << k;
                        EXPECT_EQ(show->text().toStdString(), rows[k].name);
                        EXPECT_EQ(colour->currentIndex(), rows[k].shown) << rows[k].name;
                        if (choose) colour->setCurrentIndex(rows[k].chosen);
                    }
                    if (choose) QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(4, box->height() / 2));
                    e.ClickOk();
                },
                &edit, panel);
            ASSERT_TRUE(taken);
            EXPECT_EQ(edit.grid, choose ? !grid : grid);
            ASSERT_EQ(edit.channels.size(), std::size(rows));
            for (std::size_t k = 0; k < std::size(rows); ++k) {
                const ChartEdit::Channel& c = edit.channels[k];
                EXPECT_EQ(c.series, rows[k].series) << rows[k].name;
                EXPECT_EQ(c.channel, rows[k].channel) << rows[k].name;
                EXPECT_EQ(c.colour, choose ? rows[k].chosen : rows[k].shown) << rows[k].name;
            }
        }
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

// Bottom and Top read numbers as every number box of the program does: every key typed shows,
// an exponent included; a number beyond the axis's range, one too large to hold and text that
// is no number are refused with the one message naming the field and the range, the dialog
// left open with both texts as typed and the field to mend focused, selected whole; mended, the
// same OK takes it. By OK and by Enter.
TEST(ChartEdit, ReadsNumbersAsEveryBoxDoes)
{
    kestrel::dialogs::SetDialogMessageHandler(RecordAndTakeTheFocus);
    const std::string bottomRange = "Please enter a number from -1000000000 to 1000000000 for \"Bottom\".";
    const std::string topRange = "Please enter a number from -1000000000 to 1000000000 for \"Top\".";
    const AxisCase cases[] = {
        {"-1e3", "1e3", "ok", "", nullptr, nullptr, -1000, 1000},
        {"2.5E-1", "1e3", "yMax", "", nullptr, nullptr, 0.25, 1000},
        {"-1e308", "10", "ok", bottomRange, "yMin", "-5", -5, 10},
        {"0", "1e308", "yMin", topRange, "yMax", "5", 0, 5},
        {"0", "12345678901", "ok", topRange, "yMax", "123456789", 0, 123456789},
        {"-12345678901", "10", "yMax", bottomRange, "yMin", "-1e9", -1e9, 10},
        {"1e999", "10", "ok", bottomRange, "yMin", "-5", -5, 10},
        {"-10", "12abc", "ok", topRange, "yMax", "12", -10, 12},
        {"1,5", "10", "ok", kestrel::dialogs::RefusalMessage("Bottom", {-1e9, 1e9}, false, "1,5"), "yMin", "1.5",
         1.5, 10},
        {"1e9", "1000000000", "ok",
         "Please enter a number below \"Top\" (1000000000) for \"Bottom\" (1000000000).", "yMin", "-5", -5, 1e9},
    };
    for (const AxisCase& c : cases) ExpectTypedAxis(c);
}

// Ends the chart cannot draw are refused before anything is asked of the pair: "nan", "inf" and
// a number too large to hold with the field's range message, as is a number outside the range
// whose partner alone would be too close to the chart's other end (Bottom 11.9999 beside the
// chart's Top of 12 while Top reads 2e9): one message, the field's, not "further apart".
TEST(ChartEdit, EndsItCannotDrawAreRefusedAsNumbersBeforeThePairIsAskedApart)
{
    kestrel::dialogs::SetDialogMessageHandler(RecordAndTakeTheFocus);
    const std::string bottomRange = "Please enter a number from -1000000000 to 1000000000 for \"Bottom\".";
    const std::string topRange = "Please enter a number from -1000000000 to 1000000000 for \"Top\".";
    const AxisCase cases[] = {
        {"11.9999", "2e9", "ok", topRange, "yMax", "13", 11.9999, 13},
        {"-2e9", "0.00005", "yMax", bottomRange, "yMin", "-1", -1, 0.00005},
        {"nan", "10", "ok", kestrel::dialogs::RefusalMessage("Bottom", {-1e9, 1e9}, false, "nan"), "yMin", "-5", -5,
         10},
        {"-5", "inf", "yMin", kestrel::dialogs::RefusalMessage("Top", {-1e9, 1e9}, false, "inf"), "yMax", "5", -5, 5},
        {"-inf", "10", "ok", kestrel::dialogs::RefusalMessage("Bottom", {-1e9, 1e9}, false, "-inf"), "yMin", "1", 1,
         10},
    };
    for (const AxisCase& c : cases) ExpectTypedAxis(c);
}

// What the box of a refused field shows while the message is up: a message box of its own,
// modal over the editor, which takes the focus and the editor's activation as the program's
// does, closed as soon as the box's text is read.
QString g_textBehind;
const char* g_fieldBehind = nullptr;
void RecordInAModalBox(const char* text)
{
    test_messages::Record(text);
    QMessageBox box(QMessageBox::Warning, QString(), QString::fromUtf8(text), QMessageBox::Ok,
                    QApplication::activeWindow());
    // Read once the box is the active window, as the user sees it, the editor behind it.
    std::function<void()> read = [&] {
        if (!box.isActiveWindow()) {
            QTimer::singleShot(0, &box, read);
            return;
        }
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* field = w->findChild<QLineEdit*>(QLatin1String(g_fieldBehind)))
                g_textBehind = field->text();
        box.accept();
    };
    QTimer::singleShot(0, &box, read);
    box.exec();
}

// A field emptied and refused shows what was typed (nothing), not the spin box's last number,
// behind the message as after it, its refusal worded as every dialog words one.
TEST(ChartEdit, EmptiedFieldStaysEmptyBehindItsRefusal)
{
    kestrel::dialogs::SetDialogMessageHandler(RecordInAModalBox);
    for (const char* field : {"yMin", "yMax"}) {
        SCOPED_TRACE(field);
        g_fieldBehind = field;
        g_textBehind = QStringLiteral("(no box)");
        const char* name = std::string(field) == "yMin" ? "Bottom" : "Top";
        ChartEdit edit;
        const bool taken = RunEditor(
            [&](const Editor& e) {
                e.Type(field, QString());
                e.ClickOk();
                EXPECT_EQ(test_messages::Take(),
                          std::vector<std::string>{kestrel::dialogs::RefusalMessage(name, {-1e9, 1e9})});
                EXPECT_EQ(g_textBehind.toStdString(), "");
                ASSERT_TRUE(e.dlg->isVisible());
                EXPECT_EQ(e.Text(field), QString());
                EXPECT_EQ(e.dlg->focusWidget(), e.Field(field));   // the editor active again or not
                QTest::mouseClick(e.Button(QDialogButtonBox::Cancel), Qt::LeftButton);
            },
            &edit);
        EXPECT_FALSE(taken);
    }
}

// The editor opened from a page by a double-click is a window of that page (in front of it, no
// taskbar entry of its own), usable while the page under it is disabled.
TEST(ChartEdit, IsAWindowOfItsPage)
{
    display_fixture::TestPage page([](PanelHandle, DrawContext) {});
    QWidget* pageWidget = display_test::PageWidget(page.page);
    const OnModal editor([&](QDialog* dlg) {
        EXPECT_EQ(dlg->parentWidget(), pageWidget);
        EXPECT_TRUE(dlg->isWindow());
        EXPECT_TRUE(dlg->windowHandle() && dlg->windowHandle()->transientParent() == pageWidget->windowHandle());
        EXPECT_FALSE(pageWidget->isEnabled());
        EXPECT_TRUE(dlg->isEnabled());
        dlg->reject();
    });
    QTest::mouseDClick(page.Region(), Qt::LeftButton, Qt::NoModifier, QPoint(400, 300));
    for (int i = 0; i < 10000 && !(editor.Seen() && pageWidget->isEnabled()); ++i) QCoreApplication::processEvents();
    EXPECT_TRUE(editor.Seen());
    EXPECT_TRUE(pageWidget->isEnabled());
}

// The editor is its own page's window whichever window owns the dialogs at the time: none, that
// page, or another (a second page opened since, a window the shell made owner): never adopted
// by a window that is not its page.
TEST(ChartEdit, IsItsPagesWindowWhicheverWindowOwnsTheDialogs)
{
    display_fixture::TestPage page([](PanelHandle, DrawContext) {});
    QWidget* pageWidget = display_test::PageWidget(page.page);
    QWidget other;
    other.setWindowTitle(QStringLiteral("another page"));
    other.show();
    struct Case {
        const char* name;
        QWidget* owner;
    };
    for (const Case& c : {Case{"no owner", nullptr}, Case{"its page", pageWidget}, Case{"another window", &other}}) {
        SCOPED_TRACE(c.name);
        SetDialogOwner(c.owner);
        const OnModal editor([&](QDialog* dlg) {
            EXPECT_EQ(dlg->parentWidget(), pageWidget);
            EXPECT_TRUE(dlg->windowHandle() && dlg->windowHandle()->transientParent() == pageWidget->windowHandle());
            EXPECT_TRUE(dlg->isEnabled());
            dlg->reject();
        });
        QTest::mouseDClick(page.Region(), Qt::LeftButton, Qt::NoModifier, QPoint(400, 300));
        for (int i = 0; i < 10000 && !(editor.Seen() && pageWidget->isEnabled()); ++i)
            QCoreApplication::processEvents();
        EXPECT_TRUE(editor.Seen());
        EXPECT_TRUE(pageWidget->isEnabled());
        EXPECT_TRUE(other.findChildren<QDialog*>().empty()) << "nothing left with the other window";
    }
    SetDialogOwner(nullptr);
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
