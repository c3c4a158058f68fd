// The program's windows under a window manager: pages and dialogs placed by their frame inside
// the screen's available area, dialogs owned by the application's page, and an application's
// windows closed when it ends.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <memory>
#include <variant>

#include "FakeApp.h"
#include "OneFieldSettings.h"
#include "ShellHarness.h"
#include "plant/ui/DlgModelView.h"
#include "platform/dialogs/NumberEdit.h"
#include "platform/dialogs/SettingsDialog.h"
#include "platform/display/WindowPlacement.h"
#include "shell/KestrelView.h"
#include "shell/PageGlue.h"
#include "tests/platform/display/OnModal.h"

using kestrel::dialogs::CSettingsDialog;
using kestrel::display::PlacementEnvironment;
using kestrel::display::SetPlacementEnvironment;
using shelltest::ShellHarness;

namespace {

class FrameWindows : public ::testing::Test {
protected:
    ~FrameWindows() override { SetPlacementEnvironment(std::nullopt); }
    // The page of the view opened last (a rebuilt page has not been painted yet).
    static QWidget* Page()
    {
        CKestrelView* v = theApp.m_pMainWnd ? theApp.m_pMainWnd->LastView() : nullptr;
        return v ? display_test::PageWidget(v->m_hPage) : nullptr;
    }
    static void Exit(ShellHarness& h)
    {
        theApp.m_bExitRequest = true;
        h.Tick();
    }
    // Types into a field as the keyboard does (the field then counts as typed in).
    static void TypeInto(QLineEdit* e, const QString& text)
    {
        e->setFocus();
        e->selectAll();
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(e, &press);
        }
    }
    static std::vector<CSettingsDialog*> ShownSettingsDialogs()
    {
        std::vector<CSettingsDialog*> out;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = dynamic_cast<CSettingsDialog*>(w); d && d->isVisible()) out.push_back(d);
        return out;
    }
    static double ValueOf(const kestrel::dialogs::SettingsField& f)
    {
        return std::visit([](auto* p) { return static_cast<double>(*p); }, f.value);
    }
    ShellHarness h;
};

// The page is placed by its frame: 2.5 % in and 95 % of the screen where that lies inside the
// available area, else moved (and made smaller) until it does; its client area is what the
// frame leaves. 1366 x 768 with a 30-pixel taskbar below: the page's bottom 10 pixels no longer
// lie under the taskbar.
TEST_F(FrameWindows, PagesLieInsideTheAvailableAreaFrameIncluded)
{
    HideRegisteredApps(true);
    cFakeApp fake;
    h.InstallFake(2, fake, "PID", 32769);
    struct Case {
        const char* name;
        QRect screen, available;
        QMargins frame;
        QRect outer;   // where the frame lands
    };
    const Case cases[] = {
        {"taskbar below", {0, 0, 1366, 768}, {0, 0, 1366, 738}, {1, 20, 1, 5}, {34, 9, 1297, 729}},
        {"taskbar above", {0, 0, 1366, 768}, {0, 30, 1366, 738}, {1, 20, 1, 5}, {34, 30, 1297, 729}},
        {"no taskbar", {0, 0, 1366, 768}, {0, 0, 1366, 768}, {1, 20, 1, 5}, {34, 19, 1297, 729}},
        {"1920 x 1080, thick frame", {0, 0, 1920, 1080}, {0, 0, 1920, 1040}, {6, 30, 6, 6}, {48, 14, 1824, 1026}},
        {"taskbar taller than the margin", {0, 0, 1024, 600}, {0, 0, 1024, 500}, {1, 20, 1, 5}, {25, 0, 972, 500}},
        {"second screen on the right", {1366, 0, 1024, 768}, {1366, 0, 1024, 738}, {1, 20, 1, 5}, {1391, 9, 972, 729}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetPlacementEnvironment(PlacementEnvironment{c.frame, c.available, c.screen, true});
        h.Select(2);
        QWidget* page = Page();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->geometry().marginsAdded(c.frame), c.outer);
        EXPECT_TRUE(c.available.contains(page->geometry().marginsAdded(c.frame)));
        Exit(h);
    }
}

// Before the window manager has framed the page the allowance stands in; when the real frame
// arrives the page is placed again, its client area what the real frame leaves.
TEST_F(FrameWindows, APageIsPlacedAgainWhenItsFrameArrives)
{
    HideRegisteredApps(true);
    cFakeApp fake;
    h.InstallFake(2, fake, "PID", 32769);
    const QRect screen(0, 0, 1366, 768), available(0, 0, 1366, 738);
    SetPlacementEnvironment(PlacementEnvironment{{}, available, screen, false});
    h.Select(2);
    QWidget* page = Page();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->geometry().marginsAdded(kestrel::display::kFrameAllowance), QRect(34, 9, 1297, 729));
    const QMargins frame(1, 20, 1, 5);
    SetPlacementEnvironment(PlacementEnvironment{frame, available, screen, true});
    page->update();
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(page, &activate);
    QCoreApplication::processEvents();
    EXPECT_EQ(page->geometry().marginsAdded(frame), QRect(34, 9, 1297, 729));
    EXPECT_EQ(page->geometry(), QRect(35, 29, 1295, 704));
}

// The state pane of a page opened with nothing to say is hidden, the status bar along the page
// as ever: a first page, and one an application opens after another's EXIT.
TEST_F(FrameWindows, ANewPagesEmptyStatePaneIsHidden)
{
    HideRegisteredApps(true);
    cFakeApp fake;
    h.InstallFake(2, fake, "PID", 32769);
    for (const char* which : {"the first page", "a page after an EXIT"}) {
        SCOPED_TRACE(which);
        h.Select(2);
        QWidget* page = Page();
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(page->isVisible());
        const QWidget* bar = display_test::PageStatusBar(theApp.m_hPage);
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(bar->isVisible());
        const QWidget* pane = bar->findChild<QWidget*>(QStringLiteral("pageState"));
        ASSERT_NE(pane, nullptr);
        EXPECT_EQ(display_test::PageStateText(theApp.m_hPage), QString());
        EXPECT_FALSE(pane->isVisible());
        Exit(h);
    }
}

// A page the user moved or resized stays where the user put it when the available area changes
// (a taskbar starts): moved inside the new area only as far as it must, made smaller only
// where it is larger than the area; never back to its first placement.
TEST_F(FrameWindows, AMovedPageIsKeptOnAnAreaChange)
{
    HideRegisteredApps(true);
    cFakeApp fake;
    h.InstallFake(2, fake, "PID", 32769);
    const QRect screen(0, 0, 1366, 768);
    const QMargins frame(1, 20, 1, 5);
    const auto text = [](const QRect& r) {
        return QStringLiteral("%1,%2 %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
    };
    struct Case {
        const char* name;
        QRect available;   // after the change
        QRect moved;       // where the user put the page (its client area)
        QRect kept;        // where it is after the change
    };
    const Case cases[] = {
        {"inside the new area", {0, 0, 1366, 738}, {300, 100, 700, 450}, {300, 100, 700, 450}},
        // Outer bottom 300 - 20 + 475 = 755 against 738: 17 up.
        {"reaching under the taskbar below", {0, 0, 1366, 738}, {300, 300, 700, 450}, {300, 283, 700, 450}},
        // Outer left 19 against 60.
        {"reaching under a taskbar on the left", {60, 0, 1306, 768}, {20, 100, 700, 450}, {61, 100, 700, 450}},
        // Outer 1342 x 765 at 9,0: 738 high at most, so 27 lower.
        {"taller than the new area", {0, 0, 1366, 738}, {10, 20, 1340, 740}, {10, 20, 1340, 713}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetPlacementEnvironment(PlacementEnvironment{frame, screen, screen, true});
        h.Select(2);
        QWidget* page = Page();
        ASSERT_NE(page, nullptr);
        ASSERT_NE(text(page->geometry()), text(c.moved));
        page->setGeometry(c.moved);
        QCoreApplication::processEvents();
        ASSERT_EQ(text(page->geometry()), text(c.moved)) << "the user's place taken as it is";
        SetPlacementEnvironment(PlacementEnvironment{frame, c.available, screen, true});
        emit page->screen()->availableGeometryChanged(c.available);
        QCoreApplication::processEvents();
        EXPECT_EQ(text(page->geometry()), text(c.kept));
        EXPECT_TRUE(c.available.contains(page->geometry().marginsAdded(frame)));
        // Nothing more moves it: a later event with the same frame leaves it.
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(page, &activate);
        QCoreApplication::processEvents();
        EXPECT_EQ(text(page->geometry()), text(c.kept));
        Exit(h);
    }
}

// A dialog of a page belongs to it (it stays in front of the page: a dialog window whose
// parent is the page), moves on with what was typed to the page a rebuild opens, and is gone
// with the application at EXIT: what was typed is never taken.
TEST_F(FrameWindows, ADialogBelongsToItsPageAndGoesWithTheApplication)
{
    HideRegisteredApps(true);
    cFakeApp fake;
    h.InstallFake(2, fake, "PID", 32769);
    h.Select(2);
    double limit = 50.0;
    const kestrel::dialogs::SettingsTable table = OneFieldSettings(&limit);
    CSettingsDialog* slot = nullptr;
    kestrel::dialogs::OpenSettingsDialog(slot, table);
    ASSERT_NE(slot, nullptr);
    QPointer<CSettingsDialog> dlg(slot);
    EXPECT_EQ(dlg->parentWidget(), Page());
    EXPECT_EQ(dlg->windowType(), Qt::Dialog);
    EXPECT_TRUE(dlg->isWindow());
    TypeInto(dlg->Edit(121), QStringLiteral("75"));

    QWidget* first = Page();
    theApp.m_dTrendSpanReq = 1200;
    h.RunSeconds(6);   // the rebuild opens the next page
    ASSERT_NE(Page(), first);
    ASSERT_FALSE(dlg.isNull());
    EXPECT_EQ(dlg->parentWidget(), Page());
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->Edit(121)->text(), QStringLiteral("75"));

    Exit(h);
    EXPECT_TRUE(dlg.isNull());
    EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(limit, 50.0);
}

// SETTINGS open with typed values at EXIT (DMC's and CRA's): gone with the application, its
// values not taken, nothing of it shown or kept; the same application selected again opens a
// new dialog that shows the application's own values, and its OK takes them unchanged.
TEST_F(FrameWindows, SettingsOpenAtExitGoWithoutTakingTheirValues)
{
    struct Case {
        const char* name;
        int index;
        void (*open)();
        CSettingsDialog*& (*slot)();
    };
    const Case cases[] = {
        {"DMC", 1, [] { theApp.m_DMC.OpenSettings(); }, []() -> CSettingsDialog*& { return theApp.m_DMC.pSettingsDlg; }},
        {"CRA", 21, [] { theApp.m_CRA.OpenSettings(); }, []() -> CSettingsDialog*& { return theApp.m_CRA.pSettingsDlg; }},
    };
    h.CopyAllData();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        h.Select(c.index);
        h.RunSeconds(1);
        c.open();
        QPointer<CSettingsDialog> old(c.slot());
        ASSERT_FALSE(old.isNull());
        EXPECT_EQ(old->parentWidget(), Page());
        const kestrel::dialogs::SettingsTable table = old->Table();   // outlives the dialog
        std::vector<double> before;
        for (const auto& f : table.fields) {
            before.push_back(ValueOf(f));
            TypeInto(old->Edit(f.id), QStringLiteral("1"));
        }

        Exit(h);
        EXPECT_TRUE(old.isNull()) << "its OK can no longer be pressed";
        EXPECT_EQ(c.slot(), nullptr);
        EXPECT_TRUE(ShownSettingsDialogs().empty());

        h.Select(c.index);
        h.RunSeconds(1);
        EXPECT_TRUE(ShownSettingsDialogs().empty()) << "a new run shows no dialog of the old one";
        std::vector<double> restarted;
        for (const auto& f : table.fields) restarted.push_back(ValueOf(f));
        c.open();
        CSettingsDialog* fresh = c.slot();
        ASSERT_NE(fresh, nullptr);
        fresh->OnCommand(kestrel::dialogs::IDOK);
        EXPECT_FALSE(fresh->isVisible());
        for (size_t i = 0; i < table.fields.size(); ++i)
            EXPECT_EQ(ValueOf(fresh->Table().fields[i]), restarted[i]) << fresh->Table().fields[i].name;
        Exit(h);
    }
}

// The same ownership serves every dialog of a page: the model view of a plant network is the
// page's too, and nothing of it stays on the screen after EXIT.
TEST_F(FrameWindows, TheModelViewBelongsToItsPageAndGoesAtExit)
{
    h.CopyAllData();
    h.Select(20);
    h.RunSeconds(1);
    theApp.m_MLD.OpenModelView();
    theApp.m_bModelViewOpen = true;
    QPointer<QWidget> mv(theApp.m_MLD.ModelView());
    ASSERT_FALSE(mv.isNull());
    EXPECT_TRUE(mv->isVisible());
    EXPECT_EQ(mv->parentWidget(), Page());
    EXPECT_EQ(mv->windowType(), Qt::Dialog);
    Exit(h);
    EXPECT_TRUE(mv.isNull() || !mv->isVisible());
    EXPECT_EQ(mv.isNull() ? nullptr : mv->parentWidget(), nullptr) << "not left with a page that is gone";
}

// A message shown while a page is up belongs to a window on the screen (the main window is
// hidden then), so it stays in front of what the user works in and has no taskbar entry.
TEST_F(FrameWindows, AMessageBelongsToAWindowOnTheScreen)
{
    HideRegisteredApps(true);
    cFakeApp fake;
    h.InstallFake(2, fake, "PID", 32769);
    h.Select(2);
    ASSERT_NE(Page(), nullptr);
    ASSERT_NE(MessageOwner(), nullptr);
    EXPECT_TRUE(MessageOwner()->isVisible());
    EXPECT_NE(MessageOwner(), static_cast<QWidget*>(theApp.m_pMainWnd));
    Exit(h);
}

// The program's start makes Edit chart the charts' dialog: a double-click on the chart of a
// running application opens it.
TEST_F(FrameWindows, ADoubleClickOnAChartOpensEditChart)
{
    h.CopyAllData();
    h.Select(2);
    CKestrelView* v = theApp.m_pMainWnd->LastView();
    ASSERT_NE(v, nullptr);
    const std::vector<RegionHandle> regions = display_test::PageRegions(v->m_hPage);
    ASSERT_FALSE(regions.empty());
    QRect chart;
    for (const display_test::PaintedItem& item : display_test::PaintedItems(regions.front()))
        if (item.kind == display_test::PaintedItem::kChart) chart = item.box;
    ASSERT_FALSE(chart.isEmpty());
    QString title;
    const OnModal editor([&](QDialog* dlg) {
        title = dlg->windowTitle();
        dlg->reject();
    });
    QTest::mouseDClick(display_test::RegionWidget(regions.front()), Qt::LeftButton, Qt::NoModifier, chart.center());
    for (int i = 0; i < 10000 && !editor.Seen(); ++i) QCoreApplication::processEvents();
    EXPECT_EQ(title.toStdString(), "Edit chart");
    Exit(h);
}

}  // namespace
