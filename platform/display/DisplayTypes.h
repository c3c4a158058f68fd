#pragma once
// Handle and callback types shared by the panel library (Panel.h) and the chart and page
// library (Chart.h). Handles are plain ints handed out by the libraries; a handle is never
// reused during a run, so a stale handle names nothing and every call on it does nothing.
#include <cstdint>

#include "platform/crt/Rgb.h"

class QWidget;

using PageHandle = int;     // a page window (0: none / failure)
using RegionHandle = int;   // a chart region on a page
using PanelHandle = int;    // the panel of a chart region: the region's handle
using DataSetHandle = int;  // a trend or readout data set
using DrawContext = int;    // drawing context handed to CreatePanel (the libraries ignore it)
using WindowHandle = QWidget*;

// A panel callback: (panel, control id, value, previous position) -> 1.
// value: a button's new state (1 pressed, 0 released), a switch's new position (from 0),
// or for a slider or entry field the address of the new value as a double.
using PanelCallback = int (*)(PanelHandle panel, int id, std::intptr_t value, int previous);

// The double a slider or entry callback receives.
inline double PanelDouble(std::intptr_t value) { return *reinterpret_cast<const double*>(value); }

// The chart library's state object: last mouse position in a chart region (pixels).
struct ChartState {
    int mouseX = 0;
    int mouseY = 0;
};

// Window procedure form of the page glue (kept for RegisterPageClasses; the libraries' own
// windows handle paint, size, mouse, keys and destroy themselves).
using PageProc = std::intptr_t (*)(WindowHandle window, unsigned message, std::uintptr_t wparam,
                                   std::intptr_t lparam);

// The display state record the program reserves for both libraries. The glue fills the first
// four fields; the chart library sets `initialised` and `paintingStopped`.
struct DisplayStateRecord {
    WindowHandle activeWindow = nullptr;
    void* instance = nullptr;
    PageProc regionProc = nullptr;
    unsigned char option = 0;
    int initialised = 0;
    int paintingStopped = 0;
};

// Callback object of a page: slot 0 runs once, on the page's first paint, and returns the
// handle of the region it created (or 0).
class PageCallbackObject {
public:
    virtual ~PageCallbackObject() = default;
    virtual RegionHandle OnCreate(PageHandle page) = 0;
    virtual void OnPageNotify(int /*code*/) {}
};

// Callback object of a chart region: slot 0 runs once, on the region's first paint; the panel
// is built there.
class RegionCallbackObject {
public:
    virtual ~RegionCallbackObject() = default;
    virtual void OnBuildPanel(RegionHandle region, DrawContext dc) = 0;
    virtual void OnRegionNotify(int /*code*/) {}
};
