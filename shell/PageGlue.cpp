#include "shell/PageGlue.h"

#include <QApplication>

#include "platform/dialogs/SettingsDialog.h"
#include "platform/display/Chart.h"
#include "platform/display/PageWindow.h"
#include "platform/display/Panel.h"
#include "platform/display/WindowPlacement.h"
#include "shell/MainFrame.h"
#include "shell/RunControl.h"
#include "shell/kestrel.h"

namespace {

DisplayStateRecord g_record;

// The libraries' windows handle their own messages; the procedures are registered with
// the classes for completeness and pass everything on.
std::intptr_t PageWndProc(WindowHandle, unsigned, std::uintptr_t, std::intptr_t) { return 0; }
std::intptr_t ChartWndProc(WindowHandle, unsigned, std::uintptr_t, std::intptr_t) { return 0; }

} // namespace

DisplayStateRecord* DisplayRecord() { return &g_record; }

cDisplayPage::~cDisplayPage()
{
    delete m_pRegion1;
    delete m_pRegion2;
}

RegionHandle cDisplayPage::OnCreate(PageHandle page)
{
    theApp.m_hPage = page;
    theApp.ShowPromptOnPage();
    delete m_pRegion1;
    delete m_pRegion2;
    m_pRegion1 = new cChartRegion(1);
    m_pRegion2 = new cChartRegion(2);
    m_pRegion1->m_hRegion = CreateChartRegion(page, m_pRegion1, 0.0, 0.0, 1.0, 1.0);
    return m_pRegion1->m_hRegion;
}

void cChartRegion::OnBuildPanel(RegionHandle region, DrawContext dc)
{
    if (const AppRow* r = FindAppRow(theApp.GetAppIndex())) {
        r->SetPanel(r->pObject, static_cast<AppHandle>(region));
        r->CreatePanel(r->pObject, static_cast<AppHandle>(region), static_cast<AppHandle>(dc));
    }
    // Whatever the panel's sliders were built with, the real plant runs at speed 1 from the
    // first tick of the page, the pacing clock re-based to it.
    HoldPlantSpeed();
    theApp.m_bRunning = true;
}

PageHandle OpenPage(const char* name, WindowHandle parent, const char* title, cDisplayPage* page, int x,
                    int y, int width, int height)
{
    SelectPanelState(&g_record);
    if (!g_record.initialised) {
        GetChartState();   // the library's mouse state, kept by the library itself
        g_record.regionProc = ChartWndProc;
        g_record.activeWindow = parent;
        g_record.option = 8;
        if (!RegisterPageClasses(&g_record, PageWndProc, ChartWndProc, 0x202B)) {
            CleanupCharts();
            return 0;
        }
    }
    const PageHandle h = CreatePageWindow(name, parent, title, 0, 2, 8, kPageStyle, 2, x, y, width, height, page);
    if (!h) return 0;
    // The rectangle is the page's frame: the window manager's title bar and borders lie inside
    // it, and it inside the available area of the screen.
    if (auto* pw = qobject_cast<kestrel::display::PageWindow*>(GetPageWindow(h)))
        pw->PlaceOuter(QRect(x, y, width, height));
    // The application's dialogs belong to its page from now on.
    kestrel::display::SetDialogOwner(GetPageWindow(h));
    return h;
}

RegionHandle CreateChartRegion(PageHandle page, cChartRegion* callback, double x1, double y1, double x2,
                               double y2)
{
    SelectPanelState(&g_record);
    return CreateRegion(&g_record, page, x1, y1, x2, y2, 8, 0, 0, callback);
}

void CloseDisplayPage(PageHandle page)
{
    SelectPanelState(&g_record);
    ClosePage(page);
}

void CloseApplicationWindows()
{
    kestrel::dialogs::ReleaseSettingsDialogs();
    for (QWidget* w : kestrel::display::OwnedWindows()) w->close();
    kestrel::display::ForgetWaitingWindows();
}

void RestartPageClock(PageHandle page, wall_time_t now)
{
    SelectPanelState(&g_record);
    const LocalTime lt = ClockLocalTime(now);
    RestartTimeLabels(page, lt.hour, lt.minute, lt.second);
}

void ShutdownDisplay(int flag)
{
    SelectPanelState(&g_record);
    ShutdownPanels(&g_record);
    ShutdownCharts(&g_record, flag);
}

QWidget* MessageOwner()
{
    QWidget* owner = QApplication::activeWindow();
    if (!owner || !owner->isVisible()) owner = kestrel::display::DialogOwner();
    if (!owner || !owner->isVisible()) owner = theApp.m_pMainWnd;
    return owner;
}
