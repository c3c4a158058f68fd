#pragma once
// Glue between the shell and the display libraries: the page and chart-region callback
// objects, opening and closing pages, and the libraries' shutdown. Every routine first
// makes the program's display state record current.
#include "platform/display/DisplayTypes.h"
#include "shell/Clock.h"

class QWidget;

// Called back by a page on its first paint: creates one chart region over the whole page.
class cDisplayPage : public PageCallbackObject {
public:
    ~cDisplayPage() override;
    RegionHandle OnCreate(PageHandle page) override;

    class cChartRegion* m_pRegion1 = nullptr;   // the region the panel is built on
    class cChartRegion* m_pRegion2 = nullptr;   // kind 2: never receives a region
};

// Called back by a chart region on its first paint: the current application builds its
// panel on it, and the timer loop starts running.
class cChartRegion : public RegionCallbackObject {
public:
    explicit cChartRegion(int kind) : m_nKind(kind) {}
    void OnBuildPanel(RegionHandle region, DrawContext dc) override;

    RegionHandle m_hRegion = 0;
    int m_nKind = 0;
};

// Opens a page window; 0 on failure.
PageHandle OpenPage(const char* name, WindowHandle parent, const char* title, cDisplayPage* page, int x,
                    int y, int width, int height);
RegionHandle CreateChartRegion(PageHandle page, cChartRegion* callback, double x1, double y1, double x2,
                               double y2);
// Closes the page; the dialogs it owns move on to the next page opened (a rebuild).
void CloseDisplayPage(PageHandle page);
// The end of an application (EXIT, a new selection): every window of it closes without taking
// what was typed in it (SETTINGS dialogs are deleted, the others close as their close box
// closes them), and none is shown again by a later page.
void CloseApplicationWindows();
// Simulated time restarts at wall time `now`: the trends' clock labels restart with it, so the
// time axis and the clock readouts agree after RESET (the page is not rebuilt).
void RestartPageClock(PageHandle page, wall_time_t now);
void ShutdownDisplay(int flag);
// The window a message box belongs to: the one the user is working in (a dialog, the page),
// so the message stays in front of it with no taskbar entry of its own; the main window only
// while no page is up (it is hidden then).
QWidget* MessageOwner();
DisplayStateRecord* DisplayRecord();

// Page style: pop-up, caption, sizing border, minimise and maximise boxes, clipped
// children, no system menu (so no close button: a page closes only through EXIT).
constexpr unsigned kPageStyle = 0x82C70000u;
