// The tank-network panels offscreen through the shell (fake clock):
//   repaint: a full repaint of each panel at the reference page size (1824 x 1026), its
//            picture and a trend over the first-time span; it must fit one 60 Hz frame
//   burst:   one tick that finds one more wall second at speed 1000 (1000 plant steps, each
//            refreshing the model view and the element windows) with the model view and two
//            element windows open; it must stay within a tenth of the 200 ms tick
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QImage>
#include <QWidget>

#include "ShellHarness.h"   // tests/shell
#include "apps/tank_network/TankNetworkCallbacks.h"

namespace {

cTankNetworkApp& App(int index)
{
    return index == 14 ? static_cast<cTankNetworkApp&>(theApp.m_DFS)
           : index == 18 ? static_cast<cTankNetworkApp&>(theApp.m_HHO)
                         : theApp.m_MTM;
}

void Open(shelltest::ShellHarness& h, int index)
{
    for (const char* picture :
         {"DFS_screen_background03.wmf", "HHO_screen_background01.wmf", "MTM_screen_background01.wmf"})
        shelltest::ShellHarness::CopyData(picture);
    h.Select(index);
    if (QWidget* page = GetPageWindow(theApp.m_hPage)) {
        page->resize(1824, 1026);
        QCoreApplication::processEvents();
    }
}

void BM_TankPanelRepaint(benchmark::State& state)
{
    shelltest::ShellHarness h;
    const int index = static_cast<int>(state.range(0));
    Open(h, index);
    theApp.m_dSpeed = 10.0;
    h.RunSeconds(20, 1);   // 200 s of trend
    QImage page;
    for (auto _ : state)
        page = display_test::RenderPage(theApp.m_hPage);
    state.counters["width"] = page.width();
}
BENCHMARK(BM_TankPanelRepaint)->ArgName("app")->Arg(14)->Arg(18)->Arg(19)->Unit(benchmark::kMillisecond);

void BM_TankPanelBurstWithWindows(benchmark::State& state)
{
    shelltest::ShellHarness h;
    const int index = static_cast<int>(state.range(0));
    Open(h, index);
    cTankNetworkApp& a = App(index);
    a.glue.OpenModelView();
    theApp.m_bModelViewOpen = true;
    a.glue.ShowElementDialog(2);
    a.glue.ShowElementDialog(3);
    theApp.m_dSpeed = 1000.0;
    h.Tick();
    for (auto _ : state) {
        h.Advance(1);
        h.Tick();
    }
    a.glue.CloseAllWindows();
    a.glue.Release();
}
BENCHMARK(BM_TankPanelBurstWithWindows)->ArgName("app")->Arg(14)->Arg(18)->Arg(19)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
