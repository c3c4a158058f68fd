// Display costs of a tick at the highest speed and of a full repaint of a loaded page.
//   tick:    ~2,000 trend records, 150 readouts and 20 lamp colours (no drawing happens here)
//   repaint: 1824 x 1026 page with its picture, a 20-channel trend filling 10,800 s,
//            150 readouts and the standard controls
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <benchmark/benchmark.h>

#include "DemoPanel.h"
#include "platform/display/Chart.h"
#include "platform/display/DisplayTest.h"
#include "platform/display/Panel.h"

namespace {

struct Region : RegionCallbackObject {
    demo_panel::Options options;
    demo_panel::Handles handles;
    void OnBuildPanel(RegionHandle region, DrawContext dc) override { demo_panel::Build(region, dc, options, &handles); }
};

struct Page : PageCallbackObject {
    Region region;
    RegionHandle handle = 0;
    RegionHandle OnCreate(PageHandle page) override
    {
        handle = CreateRegion(nullptr, page, 0.0, 0.0, 1.0, 1.0, 8, 0, 0, &region);
        return handle;
    }
};

// The loaded page: 20 channels over 10,800 s at 1 s, 150 readouts (the frame's and 120 more).
struct Loaded {
    Page object;
    PageHandle page = 0;
    Loaded()
    {
        QDir::setCurrent(QStringLiteral(KESTREL_DATA_DIR));
        object.region.options.channels = 20;
        object.region.options.span = 10800;
        object.region.options.extraReadouts = 120;
        page = CreatePageWindow("PAGE0", nullptr, "bench", 0, 2, 8, 0x82C70000u, 2, 0, 0, 1824, 1026, &object);
        display_test::ForceFirstPaint(page);
        demo_panel::Feed(object.region.handles, 10800 + 10);
    }
    ~Loaded() { ClosePage(page); }
};

void BM_TickUpdates(benchmark::State& state)
{
    Loaded l;
    auto& h = l.object.region.handles;
    // 2,000 records, the readout sets behind 150 readouts, 20 lamp colours: what one tick at
    // the highest speed hands the display.
    std::vector<int> lamps;
    for (int k = 0; k < 20; ++k) lamps.push_back(h.lamps[std::size_t(k) % h.lamps.size()]);
    std::vector<double> rec(20, 50.0);
    for (auto _ : state) {
        for (int k = 0; k < 2000; ++k) {
            rec[std::size_t(k % 20)] = k * 0.01;
            PushRecord(h.trend, rec.data(), 0);
        }
        demo_panel::Tick(h);
        for (std::size_t k = 0; k < lamps.size(); ++k)
            SetControlColour(h.panel, lamps[k], (k + std::size_t(state.iterations())) % 2 ? RGB(255, 0, 0) : RGB(204, 204, 255), 0);
    }
    state.counters["records"] = 2000;
}
BENCHMARK(BM_TickUpdates)->Unit(benchmark::kMicrosecond);

void BM_FullRepaint(benchmark::State& state)
{
    Loaded l;
    QWidget* region = display_test::RegionWidget(l.object.handle);
    QImage target(region->size(), QImage::Format_ARGB32_Premultiplied);
    auto& h = l.object.region.handles;
    display_test::RenderRegion(l.object.handle);   // picture cached at this size, as after the first paint
    for (auto _ : state) {
        demo_panel::Feed(h, 1);   // new data every frame, as in a running tick
        display_test::RenderRegionInto(l.object.handle, &target);
        benchmark::DoNotOptimize(target.bits());
    }
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond);

void BM_FirstPaintWithPicture(benchmark::State& state)
{
    // A resize renders the picture into the page's cache once.
    Loaded l;
    QWidget* page = display_test::PageWidget(l.page);
    int k = 0;
    for (auto _ : state) {
        page->resize(k++ % 2 ? 1824 : 1823, 1026);
        benchmark::DoNotOptimize(display_test::RenderRegion(l.object.handle).bits());
    }
}
BENCHMARK(BM_FirstPaintWithPicture)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
