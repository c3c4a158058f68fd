// The model view and the element windows of DFS (14), HHO (18), MTM (19) and MLD (20) through
// the shell's tick at speed 1000, their pages open (offscreen, 1824 x 1026), on a fake clock:
//   with windows:  one tick that finds one more wall second (1000 simulated seconds of plant
//                  steps) with the model view and every element window open
//   MODELVIEW:     the button pressed (a new model view made) and the first tick after it,
//                  which shows all 80 names and values
//   no windows:    the first row's ticks with no window open, for comparison
// Each must stay within a tenth of the 200 ms tick.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QWidget>

#include "ShellHarness.h"   // tests/shell
#include "apps/hybrid/MLD_Callbacks.h"
#include "apps/tank_network/TankNetworkCallbacks.h"

namespace {

struct NetworkApp {
    const char* picture;
    cPlantElement* const* elements;
    const int* nElements;
    kestrel::plant_ui::cModelViewGlue& (*glue)();
    PanelHandle (*panel)();
    PanelCallback onModelView;
};

NetworkApp App(int index)
{
    switch (index) {
    case 14:
        return {"DFS_screen_background03.wmf", theApp.m_DFS.Elements, &theApp.m_DFS.NElements,
                [] () -> kestrel::plant_ui::cModelViewGlue& { return theApp.m_DFS.glue; },
                [] { return theApp.m_DFS.m_hPanel; }, &cTankNetworkCallbacks<&CKestrelApp::m_DFS>::OnModelView};
    case 18:
        return {"HHO_screen_background01.wmf", theApp.m_HHO.Elements, &theApp.m_HHO.NElements,
                [] () -> kestrel::plant_ui::cModelViewGlue& { return theApp.m_HHO.glue; },
                [] { return theApp.m_HHO.m_hPanel; }, &cTankNetworkCallbacks<&CKestrelApp::m_HHO>::OnModelView};
    case 19:
        return {"MTM_screen_background01.wmf", theApp.m_MTM.Elements, &theApp.m_MTM.NElements,
                [] () -> kestrel::plant_ui::cModelViewGlue& { return theApp.m_MTM.glue; },
                [] { return theApp.m_MTM.m_hPanel; }, &cTankNetworkCallbacks<&CKestrelApp::m_MTM>::OnModelView};
    default:
        return {"MLD_screen_background02.wmf", theApp.m_MLD.Elements, &theApp.m_MLD.NElements,
                [] () -> kestrel::plant_ui::cModelViewGlue& { return theApp.m_MLD.Glue(); },
                [] { return theApp.m_MLD.hPanel; }, &mld::Shell::OnModelView};
    }
}

// The application selected, its page at the reference size, at speed 1000 after a first tick.
NetworkApp Open(shelltest::ShellHarness& h, int index)
{
    const NetworkApp app = App(index);
    shelltest::ShellHarness::CopyData(app.picture);
    h.Select(index);
    if (QWidget* page = GetPageWindow(theApp.m_hPage)) {
        page->resize(1824, 1026);
        QCoreApplication::processEvents();
    }
    theApp.m_dSpeed = 1000.0;
    h.Advance(1);
    h.Tick();
    return app;
}

void BM_NetworkTickWithWindows(benchmark::State& state)
{
    shelltest::ShellHarness h;
    const NetworkApp app = Open(h, static_cast<int>(state.range(0)));
    app.onModelView(app.panel(), 0, 1, 0);
    for (int e = 1; e <= *app.nElements; ++e) app.glue().ShowElementDialog(e);
    QCoreApplication::processEvents();
    h.Advance(1);
    h.Tick();
    for (auto _ : state) {
        h.Advance(1);
        h.Tick();
    }
    state.counters["windows"] = *app.nElements + 1;
    app.glue().CloseAllWindows();
}
BENCHMARK(BM_NetworkTickWithWindows)->ArgName("app")->Arg(14)->Arg(18)->Arg(19)->Arg(20)->Unit(benchmark::kMillisecond);

// The same ticks with no window open, for comparison.
void BM_NetworkTickNoWindows(benchmark::State& state)
{
    shelltest::ShellHarness h;
    Open(h, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        h.Advance(1);
        h.Tick();
    }
}
BENCHMARK(BM_NetworkTickNoWindows)->ArgName("app")->Arg(14)->Arg(18)->Arg(19)->Arg(20)->Unit(benchmark::kMillisecond);

void BM_NetworkFirstTickAfterModelView(benchmark::State& state)
{
    shelltest::ShellHarness h;
    const NetworkApp app = Open(h, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        app.onModelView(app.panel(), 0, 1, 0);
        h.Advance(1);
        h.Tick();
        state.PauseTiming();
        // Released: the window closes; what the toolkit does with it afterwards is not timed.
        app.onModelView(app.panel(), 0, 0, 1);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    app.glue().Release();
}
BENCHMARK(BM_NetworkFirstTickAfterModelView)
    ->ArgName("app")
    ->Arg(14)
    ->Arg(18)
    ->Arg(19)
    ->Arg(20)
    ->Unit(benchmark::kMillisecond);

}  // namespace
