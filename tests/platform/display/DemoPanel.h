#pragma once
// A demonstration instrument panel in the shape of the applications' standard panel: the demo
// picture, a trend chart with its value column and legend, sliders, switches, buttons, lamps
// and readouts. Used by the screenshot test and the display benchmarks.
#include <vector>

#include "platform/display/DisplayTypes.h"

namespace demo_panel {

struct Options {
    int channels = 7;            // trend channels
    double span = 600;           // trend span, seconds
    double interval = 1;         // trend sample interval, seconds
    int extraReadouts = 0;       // further boxed readouts over the picture (for load tests)
    const char* picture = "DEMO.wmf";
};

struct Handles {
    PanelHandle panel = 0;
    DataSetHandle trend = 0;
    std::vector<DataSetHandle> readoutSets;   // sets of 30 values each
    std::vector<int> lamps;                   // buttons recoloured every tick
    int series = 0;
    int channels = 0;
    long long t = 0;                           // records pushed so far
};

void Build(PanelHandle panel, DrawContext dc, const Options& options, Handles* out);
// Pushes n trend records (smooth process-like signals) and one refresh of every readout set.
void Feed(Handles& h, int n);
// One display tick: readout sets and lamp colours (no trend records).
void Tick(Handles& h);

}  // namespace demo_panel
