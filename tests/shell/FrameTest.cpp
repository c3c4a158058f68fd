// Main frame: menus, toolbar, status bar, selection, pages and EXIT.
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "FakeApp.h"
#include "ShellHarness.h"
#include "res/Resource.h"
#include "shell/AboutDlg.h"
#include "shell/KestrelView.h"
#include "shell/PageGlue.h"

using shelltest::ShellHarness;

namespace {

// One menu entry as the tests compare it: a separator's text is "-", and the command is the
// action's data, 0 where none is set.
struct Item {
    std::string text;
    int command;
};

// Keeps the menu's action order, so a table of expected entries can be compared index by index.
std::vector<Item> ItemsOf(QMenu* m)
{
    std::vector<Item> items;
    for (QAction* a : m->actions())
        items.push_back({a->isSeparator() ? "-" : a->text().toStdString(), a->data().toInt()});
    return items;
}

// Each test gets a fresh ShellHarness as a member, built before the test body and destroyed after
// it; F() reaches the frame through the global theApp.
class Frame : public ::testing::Test {
protected:
    CMainFrame& F() { return *theApp.m_pMainWnd; }
    // Gives the first action bound to the command, or nullptr when there is none; tests that
    // dereference it rely on the command being present.
    QAction* ActionOf(int command)
    {
        auto list = F().Actions(command);
        return list.empty() ? nullptr : list.front();
    }
    ShellHarness h;
};

TEST_F(Frame, TitleAndMenuBar)
{
    EXPECT_EQ(F().windowTitle().toStdString(), "Velox applications");
    auto menus = F().VisibleMenus();
    std::vector<std::string> titles;
    for (QMenu* m : menus) titles.push_back(m->title().toStdString());
    // The two untitled menus come first and are disabled, which puts Application at index 2,
    // File-IO at 3 and Help at 4; later tests index into these directly.
    EXPECT_EQ(titles, (std::vector<std::string>{"", "", "&Application", "&File-IO", "&Help"}));
    EXPECT_FALSE(menus[0]->isEnabled());
    EXPECT_FALSE(menus[1]->isEnabled());
    EXPECT_EQ(ItemsOf(menus[0]).size(), 3u);
    EXPECT_EQ(ItemsOf(menus[4]).front().text, "&About Kestrel...");
    auto fileIO = ItemsOf(menus[3]);
    ASSERT_EQ(fileIO.size(), 2u);
    EXPECT_EQ(fileIO[0].text, "Turn ON File-IO");
    EXPECT_EQ(fileIO[1].command, 32798);
}

TEST_F(Frame, ApplicationMenuOrderTextsAndCommands)
{
    // Index 2 is the Application menu, by the title order checked in TitleAndMenuBar.
    QMenu* m = F().VisibleMenus()[2];
    auto items = ItemsOf(m);
    // Headings carry command 0, and titled entries put & before their mnemonic letter. The
    // trailing entries have empty text but still carry commands, and a fake installed under one of
    // those commands can be started from it.
    const std::vector<Item> expected = {
        {"OPENLOOP", 0},
        {"        &RTD     Residence Time Distribution by pulse injection", 32780},
        {"FREQUENCY RESPONSE", 0},
        {"        &FRP      Frequency Response practical", 32781},
        {"SISO CLOSEDLOOP", 0},
        {"        &PID       Dosing tank level and concentration PID loops", 32769},
        {"        P&II        Compressor control with strongly interacting PID loops", 32779},
        {"SISO OPTIMISERS", 0},
        {"        &ALC     Advanced Level Control of a distillation column", 32773},
        {"        &VPC     Valve Position Control for distillation column pressure minimisation", 32770},
        {"        P&SH     Constraint Pusher for optimal use of paper machine fibre stocks", 32777},
        {"MULTI-LOOP STRATEGIES", 0},
        {"        &BPL      Boiler pressure and level control", 32786},
        {"        &FFA      Furnace Fuel and Air cross-limiting control", 32787},
        {"MIMO CLOSEDLOOP + DMC", 0},
        {"        &DMC   MIMO Dynamic Matrix Control of a partitioned fractionator", 32768},
        {"        S&RE      SISO PID and DMC controllers based on step response", 32796},
        {"        S&TR      PID and MIMO DMC controllers based on step response", 32783},
        {"        &LLE      Multi-input, single-output (MISO) DMC compared with PID", 32782},
        {"OBSERVERS", 0},
        {"        &SPR      Smith Predictor for digester pulp Kappa estimation and PID control", 32775},
        {"        &KAL     Kalman Filter for adaptive DMC of reservoir chlorine", 32776},
        {"        M&ED    Model Error Detection", 32794},
        {"HYBRID SYSTEMS", 0},
        {"        &MLD    Mixed Logical Dynamical control of pressure swing adsorption", 32792},
        {"", 32807}, {"", 32789}, {"", 32784}, {"", 32785}, {"", 32793}, {"", 32790}, {"", 32795}, {"", 32774},
    };
    // Sizes are checked first so the indexed loop cannot read past either vector; the index is
    // streamed into each failure to name the entry.
    ASSERT_EQ(items.size(), expected.size());
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].text, expected[i].text) << i;
        EXPECT_EQ(items[i].command, expected[i].command) << i;
    }
    // Headings and the first empty item are grayed.
    EXPECT_FALSE(m->actions()[0]->isEnabled());
    // Index 25 is the first empty-text entry (32807), right after the 25 headings and titled
    // items.
    EXPECT_FALSE(m->actions()[25]->isEnabled());
}

TEST_F(Frame, ItemsOfAbsentApplicationsAreDisabled)
{
    // With the registered applications hidden, the fake at index 5 under 32774 is the only one
    // present. UpdateCommandStates must enable its item and disable PID's 32769, while File-IO
    // stays enabled without any application.
    HideRegisteredApps(true);
    cFakeApp fake;
    h.InstallFake(5, fake, "SCD", 32774);
    F().UpdateCommandStates();
    EXPECT_TRUE(ActionOf(32774)->isEnabled());
    EXPECT_FALSE(ActionOf(32769)->isEnabled());
    EXPECT_TRUE(ActionOf(ID_FILEIO_ON)->isEnabled());
}

TEST_F(Frame, AnItemWithEmptyTextStartsItsApplication)
{
    HideRegisteredApps(true);
    cFakeApp fake;
    h.InstallFake(5, fake, "SCD", 32774);
    F().UpdateCommandStates();
    // Triggering the item selects index 5 and starts the fake, and the frame is hidden while its
    // page is up; the panel only exists once the harness builds it.
    ActionOf(32774)->trigger();
    EXPECT_EQ(theApp.GetAppIndex(), 5);
    EXPECT_STREQ(theApp.m_pszTitle, "FAK : Fake application");
    EXPECT_EQ(fake.Count("Start 0 1"), 1);
    EXPECT_EQ(F().DocumentCount(), 1);
    EXPECT_FALSE(F().isVisible());
    h.BuildPanel();
    EXPECT_TRUE(theApp.m_bRunning);
    EXPECT_NE(fake.m_hPanel, 0);
    // The fake logs CreatePanel with the handle it was given, so the log line carries the same
    // number as m_hPanel.
    EXPECT_EQ(fake.Count("CreatePanel " + std::to_string(fake.m_hPanel)), 1);
}

TEST_F(Frame, ExitShowsTheFrameAgainAndTheSameItemRestartsFirstTime)
{
    HideRegisteredApps(true);
    cFakeApp fake;
    h.InstallFake(2, fake, "PID", 32769);
    h.Select(2);
    h.RunSeconds(2);
    // An EXIT request takes effect on the next tick, not when the flag is set.
    theApp.m_bExitRequest = true;
    h.Tick();
    EXPECT_TRUE(F().isVisible());
    EXPECT_TRUE(F().isMaximized());
    EXPECT_EQ(theApp.GetAppIndex(), 0);
    EXPECT_EQ(F().DocumentCount(), 0);
    // Selecting the same index again starts the application anew, so the fake's Start count goes
    // from 1 to 2.
    h.Select(2);
    EXPECT_EQ(fake.Count("Start 0 1"), 2);
    EXPECT_EQ(theApp.GetAppIndex(), 2);
}

TEST_F(Frame, PagesCoverNinetyFivePercentOfTheScreenAndAreNumbered)
{
    // 95 % of 1920 x 1080 is 1824 x 1026, and 2.5 % margins are 48 and 27, so the page sits
    // centred: 48 + 1824 + 48 = 1920.
    EXPECT_EQ(PageRectForScreen(1920, 1080), QRect(48, 27, 1824, 1026));
    HideRegisteredApps(true);
    cFakeApp fake;
    h.InstallFake(2, fake, "PID", 32769);
    h.Select(2);
    CKestrelView* first = F().LastView();
    ASSERT_NE(first, nullptr);
    // The number is the text after the four letters "PAGE". For example, PAGE3 gives 3, and the
    // rebuilt page must then be PAGE4.
    int n = first->m_strPageName.mid(4).toInt();
    EXPECT_TRUE(first->m_strPageName.startsWith("PAGE"));
    // Setting a requested trend span on the running application is what leads to the rebuild
    // below.
    theApp.m_dTrendSpanReq = 1200;
    h.RunSeconds(6);   // a rebuild opens the next page
    EXPECT_EQ(F().LastView()->m_strPageName, QString("PAGE%1").arg(n + 1));
    // The view keeps only a handle, which the display test helper maps back to the page widget;
    // its title is the running application's title.
    QWidget* page = display_test::PageWidget(F().LastView()->m_hPage);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->windowTitle().toStdString(), "FAK : Fake application");
}

TEST_F(Frame, FileNewOpensAnEmptyPageAndTheLoopStaysIdle)
{
    // A document opened with no application selected: the loop runs, but simulated time stays at
    // zero and the frame stays visible.
    ActionOf(ID_FILE_NEW)->trigger();
    EXPECT_EQ(F().DocumentCount(), 1);
    EXPECT_TRUE(F().isVisible());
    h.BuildPanel();
    EXPECT_TRUE(theApp.m_bRunning);
    h.RunSeconds(2);
    EXPECT_EQ(theApp.m_dTime, 0.0);
}

TEST_F(Frame, ToolbarStatusBarAndCommandStates)
{
    auto actions = F().ToolBar()->actions();
    ASSERT_EQ(actions.size(), 10);
    std::vector<int> commands;
    for (QAction* a : actions) commands.push_back(a->isSeparator() ? 0 : a->data().toInt());
    // Separators are recorded as 0. Of the eight commands, only three are enabled, yet every
    // button must have an icon.
    EXPECT_EQ(commands, (std::vector<int>{57600, 57601, 57603, 0, 57635, 57634, 57637, 0, 57607, 57664}));
    for (QAction* a : actions) {
        if (a->isSeparator()) continue;
        int c = a->data().toInt();
        EXPECT_EQ(a->isEnabled(), c == 57600 || c == 57601 || c == 57664) << c;
        EXPECT_FALSE(a->icon().isNull()) << c;
    }
    EXPECT_EQ(F().MessagePane()->text().toStdString(), "Ready");
    // The lock-key indicators are found by object name among the status bar's children.
    for (const char* name : {"CAP", "NUM", "SCRL"}) EXPECT_NE(F().statusBar()->findChild<QLabel*>(name), nullptr);

    // Sending the action's status tip shows it in the message pane. The empty-text item 32789 must
    // bring back "Ready" instead.
    QStatusTipEvent tip(ActionOf(32769)->statusTip());
    QApplication::sendEvent(&F(), &tip);
    EXPECT_EQ(F().MessagePane()->text().toStdString(), "PID loops for dosing tank level and concentration");
    QStatusTipEvent none(ActionOf(32789)->statusTip());
    QApplication::sendEvent(&F(), &none);
    EXPECT_EQ(F().MessagePane()->text().toStdString(), "Ready");
}

// How a tool button is drawn: its darkest pixel and its most coloured one.
struct Look {
    // Starts at the lightest grey and no saturation, so the first pixel sets both.
    int darkest = 255;
    int saturation = 0;
};
// Renders the button off screen with grab and scans every pixel, keeping the lowest grey level and
// the highest HSL saturation.
Look LookOf(QWidget* button)
{
    const QImage drawn = button->grab().toImage();
    Look look;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const QColor c = drawn.pixelColor(x, y);
            look.darkest = std::min(look.darkest, qGray(c.rgb()));
            look.saturation = std::max(look.saturation, c.hslSaturation());
        }
    return look;
}
// No pixel darker than grey 150 and none more saturated than 16 on Qt's 0 to 255 scale; a black
// outline or a coloured fill fails it.
bool Greyed(const Look& look) { return look.darkest >= 150 && look.saturation <= 16; }

// A toolbar command nothing handles (Save, Cut, Copy, Paste, Print) is disabled and drawn
// greyed, whatever icon stands in for it: faint, no line darker than a light grey, no colour.
// The look goes with the state, not the icon: the same button enabled is drawn live. So with
// no document and with one open (the child frame's menus).
TEST_F(Frame, EveryToolbarCommandNothingHandlesLooksGreyed)
{
    F().show();
    // The second pass opens a document, which changes the frame's menus but must not change which
    // toolbar commands are handled.
    for (const bool document : {false, true}) {
        SCOPED_TRACE(document ? "a document open" : "no document");
        if (document) ActionOf(ID_FILE_NEW)->trigger();
        QApplication::processEvents();
        for (QAction* a : F().ToolBar()->actions()) {
            if (a->isSeparator()) continue;
            const int c = a->data().toInt();
            SCOPED_TRACE(a->text().toStdString());
            const bool handled = F().IsCommandEnabled(c);
            EXPECT_EQ(handled, c == ID_FILE_NEW || c == ID_FILE_OPEN || c == ID_APP_ABOUT);
            EXPECT_EQ(a->isEnabled(), handled);
            QWidget* button = F().ToolBar()->widgetForAction(a);
            ASSERT_NE(button, nullptr);
            const Look look = LookOf(button);
            if (handled) continue;
            EXPECT_TRUE(Greyed(look)) << "darkest " << look.darkest << ", saturation " << look.saturation;
            // Enabling the action by hand shows that the grey comes from the disabled state, not
            // from the icon. UpdateCommandStates must then disable it again, so that later
            // commands and the next pass see the real state.
            a->setEnabled(true);
            const Look live = LookOf(button);
            EXPECT_FALSE(Greyed(live)) << "enabled: darkest " << live.darkest << ", saturation " << live.saturation;
            F().UpdateCommandStates();
            EXPECT_FALSE(a->isEnabled());
        }
    }
    // Closes the document that the second pass opened.
    F().CloseAllDocuments();
}

// A greyed command is its icon's own shape in grey on the toolbar: where the icon is clear the
// toolbar shows through. A pixel of alpha a drawn over the background moves it by a levels at
// most, so no more of the button differs from its background by more than a few levels than
// the icon covers with a larger alpha (a greyed icon made opaque would be a grey square).
TEST_F(Frame, AGreyedToolbarCommandKeepsTheToolbarsBackgroundAroundItsIcon)
{
    // Serves both as the per-channel tolerance and as the alpha above which an icon pixel counts
    // as covered.
    constexpr int kLevels = 12;
    const auto differs = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) > kLevels || std::abs(qGreen(a) - qGreen(b)) > kLevels ||
               std::abs(qBlue(a) - qBlue(b)) > kLevels;
    };
    F().show();
    QApplication::processEvents();
    int withClearPixels = 0;
    for (QAction* a : F().ToolBar()->actions()) {
        if (a->isSeparator() || a->isEnabled()) continue;
        SCOPED_TRACE(a->text().toStdString());
        QWidget* button = F().ToolBar()->widgetForAction(a);
        ASSERT_NE(button, nullptr);
        // The icon is taken at the toolbar's icon size in normal mode. Any pixel with alpha at or
        // below the tolerance makes the icon count toward withClearPixels.
        const QImage icon = a->icon().pixmap(F().ToolBar()->iconSize(), QIcon::Normal).toImage();
        int covered = 0;
        for (int y = 0; y < icon.height(); ++y)
            for (int x = 0; x < icon.width(); ++x) covered += qAlpha(icon.pixel(x, y)) > kLevels;
        withClearPixels += covered < icon.width() * icon.height();
        const QImage drawn = button->grab().toImage();
        // The top-left pixel stands for the toolbar's background, which relies on the icon not
        // reaching the button's corner.
        const QRgb background = drawn.pixel(0, 0);
        int differing = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) differing += differs(drawn.pixel(x, y), background);
        EXPECT_GT(differing, 0) << "the icon is drawn";
        // For example, a 16 x 16 icon with 60 covered pixels allows at most 60 differing button
        // pixels. The same icon drawn as an opaque grey square would differ on all 256 and fail.
        EXPECT_LE(differing, covered);
    }
    // At least one disabled icon must have clear pixels; with only fully opaque icons, the bound
    // above would hold for an opaque grey square too.
    EXPECT_GT(withClearPixels, 0) << "a greyed icon the toolbar can show through";
}

// The program's tick source started with a long interval ticks only when that interval is up:
// an hour's start gives no tick however often the event loop turns.
TEST_F(Frame, ATimerSourceStartedWithAnHoursIntervalGivesNoTick)
{
    int ticks = 0;
    // A separate source is used, so the frame's own timer plays no part. ticks is declared first,
    // so the source that captures it is destroyed before it.
    const std::unique_ptr<CTickSource> source = CMainFrame::MakeTimerTicks([&] { ++ticks; });
    // 3600 * 1000 ms is one hour, and twenty turns of the event loop take far less, so no tick may
    // arrive.
    source->Start(3600 * 1000);
    EXPECT_TRUE(source->IsActive());
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(ticks, 0);
    source->Stop();
    EXPECT_FALSE(source->IsActive());
}

TEST_F(Frame, AboutBoxTexts)
{
    // Labels are collected from the whole dialog so the version text is found in whichever label
    // holds it.
    CAboutDlg dlg(&F());
    EXPECT_EQ(dlg.windowTitle().toStdString(), "About  Velox");
    QStringList texts;
    for (QLabel* l : dlg.findChildren<QLabel*>()) texts << l->text();
    EXPECT_TRUE(texts.contains("Velox       -      Version 3"));
}

TEST_F(Frame, FileIoCommandsSwitchTheFlag)
{
    // On then off checks that each command sets theApp.m_bFileIO in its own direction.
    ActionOf(ID_FILEIO_ON)->trigger();
    EXPECT_TRUE(theApp.m_bFileIO);
    ActionOf(ID_FILEIO_OFF)->trigger();
    EXPECT_FALSE(theApp.m_bFileIO);
}

TEST_F(Frame, ChildMenuWhileADocumentIsActive)
{
    ActionOf(ID_FILE_NEW)->trigger();
    // With the sub-window active, the menu bar shows the child frame's five menus. Closing all
    // documents brings back the frame's own, with Application at index 2.
    F().MdiArea()->setActiveSubWindow(F().MdiArea()->subWindowList().front());
    std::vector<std::string> titles;
    for (QMenu* m : F().VisibleMenus()) titles.push_back(m->title().toStdString());
    EXPECT_EQ(titles, (std::vector<std::string>{"&File", "&Edit", "&View", "&Window", "&Help"}));
    F().CloseAllDocuments();
    EXPECT_EQ(F().VisibleMenus().size(), 5u);
    EXPECT_EQ(F().VisibleMenus()[2]->title().toStdString(), "&Application");
}

TEST_F(Frame, DialogBackgroundTurnsLighterWithTheFirstApplication)
{
    HideRegisteredApps(true);
    cFakeApp fake;
    h.InstallFake(2, fake, "PID", 32769);
    h.Select(2);
    // Replaces the startup grey of 192 checked in FrameCloseTest, both in theApp and in the
    // QDialog palette.
    EXPECT_EQ(theApp.m_crDialogBk, RGB(221, 221, 221));
    EXPECT_EQ(QApplication::palette("QDialog").color(QPalette::Window), QColor(221, 221, 221));
}

TEST_F(Frame, ViewEndReleasesBoardHandlesAndClearsTheIndex)
{
    HideRegisteredApps(true);
    cFakeApp fake;
    h.InstallFake(2, fake, "PID", 32769);
    h.Select(2);
    // A simulated board is set up so that ConfigureIO opens a handle in slot 0. Ending the view
    // must free exactly that handle, zero both copies of it and clear the application index.
    edrsim::SetIsaBoard(0x700, 7);
    theApp.ConfigureIO();
    ASSERT_NE(theApp.m_nBoardHandle[0], 0);
    F().CloseAllDocuments();
    EXPECT_EQ(theApp.m_nBoardHandle[0], 0);
    EXPECT_EQ(theApp.m_Board[0].m_nHandle, 0);
    EXPECT_EQ(edrsim::FreedHandles().size(), 1u);
    EXPECT_EQ(theApp.GetAppIndex(), 0);
}

} // namespace

namespace {

TEST_F(Frame, ScreenshotsOfTheFrameAndTheApplicationMenu)
{
    // Resizing first fixes the image size whatever the screen is; both PNGs are saved next to the
    // test binary.
    F().resize(1280, 720);
    QString dir = QCoreApplication::applicationDirPath();
    EXPECT_TRUE(F().grab().save(dir + "/shell_main_frame.png"));
    QMenu* m = F().VisibleMenus()[2];
    m->adjustSize();
    EXPECT_TRUE(m->grab().save(dir + "/shell_application_menu.png"));
}

} // namespace
