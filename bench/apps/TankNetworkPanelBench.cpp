// The tank-network panels offscreen through the shell (fake clock): a full repaint of each
// panel at the reference page size (1824 x 1026), its picture and a trend over the first-time
// span; it must fit one 60 Hz frame. (Ticks with the model view and the element windows open:
// bench_apps, NetworkWindowsBench.cpp.)
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QImage>
#include <QWidget>

#include "ShellHarness.h"   // tests/shell
#include "shell/kestrel.h"

namespace {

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

} // namespace

BENCHMARK_MAIN();
