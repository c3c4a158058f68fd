#pragma once
// Shared test scaffolding: an offscreen QApplication, a page with one region covering it whose
// panel is built by a lambda, and callbacks that record what the library hands them.
#include <QApplication>
#include <functional>
#include <vector>

#include "platform/dialogs/ChartEditor.h"
#include "platform/display/Chart.h"
#include "platform/display/DisplayTest.h"
#include "platform/display/Panel.h"

namespace display_fixture {

inline QApplication& App()
{
    static int argc = 1;
    static char arg0[] = "display_tests";
    static char* argv[] = {arg0, nullptr};
    static QApplication* app = QApplication::instance() ? nullptr : new QApplication(argc, argv);
    (void)app;
    // A double-click on a chart opens the program's editor, as the program registers it.
    kestrel::dialogs::RegisterChartEditor();
    return *qobject_cast<QApplication*>(QApplication::instance());
}

struct Call {
    PanelHandle panel;
    int id;
    std::intptr_t value;
    int previous;
    double number;   // the double behind value, for slider and entry callbacks
};

inline std::vector<Call>& Calls()
{
    static std::vector<Call> calls;
    return calls;
}

inline int RecordState(PanelHandle panel, int id, std::intptr_t value, int previous)
{
    Calls().push_back({panel, id, value, previous, 0.0});
    return 1;
}

inline int RecordValue(PanelHandle panel, int id, std::intptr_t value, int previous)
{
    Calls().push_back({panel, id, value, previous, PanelDouble(value)});
    return 1;
}

using BuildFn = std::function<void(PanelHandle panel, DrawContext dc)>;

struct RegionObject : RegionCallbackObject {
    BuildFn build;
    int builds = 0;
    void OnBuildPanel(RegionHandle region, DrawContext dc) override
    {
        ++builds;
        if (build) build(region, dc);
    }
};

struct PageObject : PageCallbackObject {
    RegionObject region;
    RegionHandle handle = 0;
    int creates = 0;
    RegionHandle OnCreate(PageHandle page) override
    {
        ++creates;
        handle = CreateRegion(nullptr, page, 0.0, 0.0, 1.0, 1.0, 8, 0, 0, &region);
        return handle;
    }
};

// A page whose region, built synchronously by build, has the given size (the reference
// page's by default): the page is as much taller as its status bar takes.
struct TestPage {
    PageObject object;
    PageHandle page = 0;

    explicit TestPage(BuildFn build, int width = 1824, int height = 1026)
    {
        App();
        object.region.build = std::move(build);
        page = CreatePageWindow("PAGE0", nullptr, "Test", 0, 2, 8, 0x82C70000u, 2, 20, 20, width, height, &object);
        const int statusHeight = display_test::PageStatusBar(page)->sizeHint().height();
        display_test::PageWidget(page)->resize(width, height + statusHeight);
        display_test::ForceFirstPaint(page);
    }
    ~TestPage() { ClosePage(page); }
    PanelHandle Panel() const { return object.handle; }
    QWidget* Region() const { return display_test::RegionWidget(object.handle); }
};

}  // namespace display_fixture
