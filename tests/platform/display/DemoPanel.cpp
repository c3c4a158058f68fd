/*
 * Builds a demonstration page and feeds it made-up data: a trend chart with legend and readouts,
 * shell sliders, switches, faceplate sliders, an entry field, buttons and lamps over a page
 * picture. Build must run first with the page's PanelHandle and DrawContext. It records into
 * Handles the panel, the trend data set, the readout data sets, the series and the lamp button
 * ids. Feed then pushes n trend records, advancing the shared time counter h.t, and calls Tick.
 * Tick pushes one 30-value record to each readout set and alternates the lamp colours from the
 * same h.t. Every control gets the Noop callback, so user input changes only what is drawn.
 */
#include "DemoPanel.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/display/Chart.h"
#include "platform/display/Panel.h"

namespace demo_panel {

namespace {

// Accepts every event and does nothing.
int Noop(PanelHandle, int, std::intptr_t, int) { return 1; }

// A deterministic value for a channel at time t, so repeated runs draw the same trends.
double Signal(int channel, long long t)
{
    // The offset is spread from 15 to 84.3 by channel; for example, channel 1 gives 15 + 70 × 0.37
    // = 40.9.
    const double base = 15.0 + 70.0 * ((channel * 37) % 100) / 100.0;
    const double slow = 12.0 * std::sin(t / (90.0 + 13.0 * channel) + channel);
    // The slow swing of 12 and the fast ripple of 2.5 have periods that grow with the channel
    // number, so channels drift apart.
    const double fast = 2.5 * std::sin(t / (7.0 + channel));
    // Integer division: t/240 counts 240-tick windows, and in one window of every three, staggered
    // by channel, the value rises by 6.
    const double step = (t / 240 + channel) % 3 == 0 ? 6.0 : 0.0;   // setpoint-like steps
    return base + slow + fast + step;
}

}  // namespace

void Build(PanelHandle p, DrawContext dc, const Options& o, Handles* h)
{
    h->panel = p;
    h->channels = o.channels;
    // Channel names repeat modulo 20 when there are more than 20 channels.
    static const char* names[] = {"F0", "V1", "V2", "A", "L", "Asp", "Lsp", "F1", "F2", "T1",
                                  "T2", "P1", "P2", "L2", "L3", "Q1", "Q2", "X1", "X2", "X3"};
    // Labels are consecutive zeroed 16-character blocks; copying at most 15 leaves each block
    // terminated.
    std::vector<char> labels(std::size_t(o.channels) * 16, '\0');
    for (int c = 0; c < o.channels; ++c) std::strncpy(&labels[std::size_t(c) * 16], names[c % 20], 15);
    h->trend = CreateDataSet("", o.channels, "", labels.data(), 200);
    std::vector<int> colours(std::size_t(o.channels)), styles(std::size_t(o.channels), 0),
        widths(std::size_t(o.channels));
    // The first seven channels take these colour indices; the rest take c % 20.
    static const int pid[] = {10, 9, 13, 12, 14, 3, 5};
    for (int c = 0; c < o.channels; ++c) {
        colours[std::size_t(c)] = c < 7 ? pid[c] : c % 20;
        // The first five channels are drawn wider (3) than the rest (2).
        widths[std::size_t(c)] = c < 5 ? 3 : 2;
    }
    // Static, so the array handed to readouts by pointer still exists after Build returns.
    static int flags[30];
    for (int& f : flags) f = 1;
    // One set for the fixed readouts, plus one per 30 load-test readouts, rounded up: 45 extras
    // give 1 + 74/30 = 3 sets.
    const int nSets = 1 + (o.extraReadouts + 29) / 30;
    for (int k = 0; k < nSets; ++k) h->readoutSets.push_back(CreateDataSet("", 30, "", nullptr, 0));
    const DataSetHandle ro = h->readoutSets[0];

    LoadPagePicture(p, dc, 0.0, 0.0, 1.0, 1.0, o.picture);
    SetPlotArea(p, dc, 0.032, 0.01, 0.32, 0.85, 0);
    double tick = 14400;
    const double L[] = {10, 20, 30, 60, 120, 300, 600, 1200, 1800, 3000, 3600, 5400, 7200, 10800, 14400};
    // Takes the lower step of the first pair whose midpoint exceeds span/4.5. For span 3600, the
    // limit is 800; the midpoint of 600 and 1200 is 900, so tick is 600. If no midpoint exceeds
    // the limit, tick stays 14400.
    for (int i = 1; i < 15; ++i)
        if ((L[i - 1] + L[i]) / 2 > o.span / 4.5) { tick = L[i - 1]; break; }
    // Time runs from 0 to span on x, and values run from 0 to 100 on y.
    SetChartBounds(p, 0.0, 0.0, o.span, 100.0);
    SetChartOrigin(p, 0.0, 0.0);
    // Each DefineFont comes before the items it styles, so moving creation calls across these
    // definitions changes their fonts.
    DefineFont(0, "Arial", 9, 0);
    SetChartGrid(p, dc, 0, 1, 15);
    const int ts = CreateTimeScale(p, tick, 1, 3, 1, 0);
    const int cl = CreateTimeLabels(p, ts, 6, 1, 0, 14, 25, 0, 0, 0, 0, 0);
    const int vs = CreateValueScale(p, dc, 10.0, 1, 1);
    CreateTrendChart(p, dc, ts, vs, 0.0, 0.0, o.span, 100.0, -1, 0, 1, 0);
    SetChartGrid(p, dc, 2, 0, 8);
    ShowScale(p, ts, 0, 1);
    ShowScale(p, vs, 0, 1);
    DefineFont(0, "Arial", 11, 1);
    DefineFont(0, "Arial", 9, 0);
    SetScaleFont(p, dc, vs, 1, 0, 0, 0, 0);
    DefineFont(2, "Arial", 15, 1);
    h->series = CreateSeries(p, h->trend, o.interval, 0.99, 1, 0, styles.data(), widths.data(), colours.data());
    AttachTimeLabels(p, cl, h->series);
    const int options[5] = {1, 0, 0, 0, 0};
    CreateTrendPlot(p, h->trend, 5, 1, options, 0, 0, 0);
    DefineFont(0, "Arial", 8, 0);
    // With more than 10 channels, the readout column and legend start higher, at 0.38, to leave
    // room for more rows.
    const double colTop = o.channels > 10 ? 0.38 : 0.6;
    CreateReadout(p, h->trend, -1, 0.322, colTop, 0.358, 0.85, -1, 0, nullptr, 0, 0, 12, 2, h->series, 3);
    CreateLegendBox(p, 0.358, colTop, 0.406, 0.85, -1, 0, 15, 0, 0, 0, h->series, 1);
    DefineFont(4, "Arial", 11, 1);

    // Shell-facing sliders with their readouts.
    DefineFont(0, "Arial", 9, 1);
    // One shell slider row: vertical position, range, step, a further creation value, start value,
    // readout slot in ro, readout width and decimals.
    struct S { double y; double lo, hi, res, div, init; int slot, width, dec; };
    // The first slider starts at o.span, which may lie outside its 10 to 10800 range if span does.
    const S sliders[] = {{0.883, 10, 10800, 1, 20, o.span, 9, 6, 0}, {0.908, 1, 1000, 0.1, 2, 10, 4, 5, 1},
                         {0.933, 1, 1000, 1, 10, 10, 20, 6, 0}, {0.958, 1, 1000, 1, 10, 10, 10, 6, 0}};
    for (const auto& s : sliders) {
        CreateSlider(p, Noop, 0.263, s.y, 0.378, s.y + 0.03, RGB(0, 255, 0), s.lo, s.hi, s.res, s.div, s.init);
        // The readout sits just left of its slider and shows the given slot of the first readout
        // set.
        CreateReadout(p, ro, s.slot, 0.228, s.y, 0.263, s.y + 0.03, -1, 0, nullptr, 7, 1, s.width, s.dec, 0, 3);
    }
    // Source switch side by side, AUTO/MANUAL, a stacked three-way mode switch.
    DefineFont(0, "Arial", 8, 0);
    const char src[3][16] = {"MODEL f/b", "ENTRY f/b", "PLANT f/b"};
    const int source = CreateSwitch(p, Noop, 0, 0.765, 0.16, 0.905, 0.2, RGB(204, 204, 255), 3, 1, src[0], 0);
    // Selects position 0 and colours it, the same pattern the switch tests check.
    SetControlState(p, source, 0);
    SetControlColour(p, source, RGB(255, 255, 0), 0);
    const char am[2][16] = {"AUTO", "MANUAL"};
    const int autoMan = CreateSwitch(p, Noop, 0, 0.765, 0.06, 0.865, 0.1, RGB(255, 204, 0), 2, 1, am[0], 0);
    SetControlState(p, autoMan, 0);
    SetControlColour(p, autoMan, RGB(255, 153, 102), 0);
    DefineFont(0, "Arial", 7, 0);
    const char mode[3][16] = {"AUTO L", "AUTO R", "MANUAL"};
    const int modeSw = CreateSwitch(p, Noop, 0, 0.62, 0.85, 0.65, 0.92, RGB(221, 221, 221), 3, 0, mode[0], 0);
    SetControlState(p, modeSw, 1);
    SetControlColour(p, modeSw, RGB(153, 102, 255), 1);
    const char valve[3][16] = {"VA2:1", "VA2:0", "VA2:P"};
    const int vsw = CreateSwitch(p, Noop, 0, 0.735, 0.44, 0.76, 0.493, RGB(255, 255, 204), 3, 0, valve[0], 0);
    SetControlState(p, vsw, 2);
    SetControlColour(p, vsw, RGB(153, 204, 255), 2);

    // Faceplate: vertical sliders (end1 on top) with readouts below them, inside the process
    // area's frame (its right edge at 0.916).
    DefineFont(0, "Arial", 7, 0);
    // Faceplate sliders run from top (end1) down to 0 (end2); slot is each slider's readout in ro.
    struct F { double x; COLORREF c; double top, res, div, init; int slot; };
    const F face[] = {{0.765, RGB(255, 0, 0), 1, 0.01, 0.1, 0.62, 14}, {0.796, RGB(255, 255, 0), 1, 0.01, 0.1, 0.55, 15},
                      {0.827, RGB(221, 221, 221), 1, 0.01, 0.1, 0.4, 13}, {0.858, RGB(49, 174, 213), 5, 0.01, 0.1, 1.2, 16},
                      {0.889, RGB(201, 164, 61), 300, 1, 10, 120, 17}};
    for (const auto& f : face) {
        CreateSlider(p, Noop, f.x, 0.77, f.x + 0.02, 0.87, f.c, f.top, 0.0, f.res, f.div, f.init);
        CreateReadout(p, ro, f.slot, f.x - 0.005, 0.872, f.x + 0.025, 0.894, -1, 0, nullptr, 7, 1, 5, 2, 0, 3);
    }
    // Process slider beside the picture.
    DefineFont(0, "Arial", 10, 0);
    // End1 is 100 and end2 is 0, as in the faceplate sliders.
    CreateSlider(p, Noop, 0.45, 0.27, 0.465, 0.4, RGB(0, 255, 0), 100.0, 0.0, 1.0, 10.0, 65.0);
    DefineFont(4, "Arial", 11, 1);
    CreateEntry(p, Noop, 0.445, 0.42, 0.495, 0.445, RGB(225, 47, 17), 60.0, 1);

    // Clock and run readouts.
    DefineFont(0, "Arial", 9, 0);
    // Three boxes for slots 6, 7 and 8, which Tick fills with hours, minutes and seconds.
    const double clock[][4] = {{0.923, 0.01, 0.943, 0.04}, {0.948, 0.01, 0.968, 0.04}, {0.974, 0.01, 0.994, 0.04}};
    for (int k = 0; k < 3; ++k)
        CreateReadout(p, ro, 6 + k, clock[k][0], clock[k][1], clock[k][2], clock[k][3], -1, 0, nullptr, 7, 1, 2, 0, 0, 3);
    CreateReadout(p, ro, 5, 0.954, 0.046, 0.994, 0.076, -1, 0, nullptr, 7, 1, 6, 0, 0, 3);
    CreateReadout(p, ro, 12, 0.944, 0.082, 0.994, 0.112, -1, 0, nullptr, 7, 1, 11, 0, 0, 3);

    // Buttons.
    DefineFont(0, "Arial", 8, 0);
    CreateButton(p, Noop, 0, 0, 0.923, 0.122, 0.994, 0.182, RGB(234, 234, 234), "RESET", 0);
    CreateButton(p, Noop, 0, 0, 0.923, 0.188, 0.994, 0.248, RGB(255, 0, 0), "EXIT", 0);
    const int stepMode = CreateButton(p, Noop, 1, 0, 0.923, 0.32, 0.994, 0.36, RGB(204, 204, 255), "Step Mode", 0);
    // Per the toggle convention, setting 0 shows Step Mode pressed.
    SetControlState(p, stepMode, 0);
    SetControlColour(p, stepMode, RGB(255, 0, 0), 0);
    CreateButton(p, Noop, 0, 0, 0.923, 0.37, 0.994, 0.42, RGB(0, 255, 0), "STEP", 0);
    // Lamp-like buttons (n = 3, last argument 1), recoloured on every Tick.
    const int ad1 = CreateButton(p, Noop, 1, 3, 0.935, 0.45, 0.96, 0.48, RGB(254, 160, 225), "a/d", 1);
    const int ad2 = CreateButton(p, Noop, 1, 3, 0.965, 0.45, 0.99, 0.48, RGB(254, 160, 225), "a/d", 1);
    SetControlColour(p, ad2, RGB(255, 0, 255), 0);
    const int ns = CreateButton(p, Noop, 1, 3, 0.923, 0.5, 0.994, 0.54, RGB(153, 255, 102), "No Solution", 1);
    DefineFont(10, "Arial", 8, 0);
    const int lag = CreateButton(p, Noop, 1, 0, 0.379, 0.91, 0.403, 0.94, RGB(204, 204, 255), "LAG", 0);
    DefineFont(0, "Arial", 8, 0);
    const int log = CreateButton(p, Noop, 1, 0, 0.379, 0.94, 0.403, 0.97, RGB(204, 204, 255), "LOG", 0);
    SetControlState(p, log, 0);
    SetControlColour(p, log, RGB(255, 255, 0), 0);
    CreateButton(p, Noop, 1, 0, 0.325, colTop - 0.05, 0.375, colTop - 0.01,
                 RGB(204, 204, 255), "NO FILTER", 0);
    // Ids whose colour Tick alternates.
    h->lamps = {ad1, ad2, ns, lag};

    // Value boxes over the picture: measured, setpoint and output classes; text readouts.
    DefineFont(0, "Arial", 8, 1);
    struct V { int ch; double x, y; int cls; };
    const V boxes[] = {{0, 0.47, 0.26, 1}, {5, 0.47, 0.28, 4}, {1, 0.47, 0.215, 2}, {4, 0.68, 0.43, 1},
                       {6, 0.68, 0.45, 4}, {2, 0.70, 0.80, 2}, {3, 0.70, 0.90, 1}};
    for (const auto& b : boxes) {
        // Boxes for channels the trend set lacks are skipped.
        if (b.ch >= o.channels) continue;
        // A local copy, because the readout takes the class by address.
        int cls = b.cls;
        CreateReadout(p, h->trend, b.ch, b.x, b.y, b.x + 0.03, b.y + 0.02, -1, 0, &cls, 17, 1, 6, 2, 0, 0);
    }
    DefineFont(1, "Arial", 9, 0);
    CreateReadout(p, ro, 21, 0.705, 0.62, 0, 0, -1, 0, flags, 19, 1, 6, 2, 0, 0);
    CreateReadout(p, ro, 22, 0.705, 0.64, 0, 0, -1, 0, flags, 7, 1, 6, 2, 0, 0);
    DefineFont(0, "Arial", 8, 0);
    const int styles2[] = {12, 14, 16, 10, 13};
    for (int k = 0; k < 5; ++k)
        CreateReadout(p, ro, 23 + k, 0.85, 0.58 + 0.03 * k, 0.9, 0.605 + 0.03 * k, -1, 0, nullptr, styles2[k], 1, 6, 2, 0, 3);

    // Load-test readouts laid out in a grid over the picture's lower left part, clear of the
    // picture's other boxes.
    DefineFont(0, "Arial", 8, 0);
    // Ten per row, with slot k % 30 in set 1 + k/30. For example, k = 37 goes to set 2, slot 7, at
    // x = 0.609 and y = 0.572.
    for (int k = 0; k < o.extraReadouts; ++k) {
        const DataSetHandle set = h->readoutSets[std::size_t(1 + k / 30)];
        const double x = 0.42 + 0.027 * (k % 10), y = 0.5 + 0.024 * (k / 10);
        CreateReadout(p, set, k % 30, x, y, x + 0.025, y + 0.02, -1, 0, flags, 7, 1, 6, 2, 0, 3);
    }
}

void Feed(Handles& h, int n)
{
    std::vector<double> rec(std::size_t(h.channels));
    // Each record is one time step; h.t advances with each, so Tick sees the time after the last
    // record.
    for (int k = 0; k < n; ++k, ++h.t) {
        for (int c = 0; c < h.channels; ++c) rec[std::size_t(c)] = Signal(c, h.t);
        PushRecord(h.trend, rec.data(), 0);
    }
    Tick(h);
}

void Tick(Handles& h)
{
    // Thirty values, one per channel of each readout set.
    double v[30];
    for (std::size_t s = 0; s < h.readoutSets.size(); ++s) {
        // Each set scales the signals by a further 10%, so otherwise identical readouts differ
        // between sets.
        for (int k = 0; k < 30; ++k) v[k] = Signal(k, h.t) * (1 + 0.1 * double(s));
        v[4] = 10.0;
        v[5] = double(h.t);
        // Hours run from 14 to 23: t = 3600 gives 15.
        v[6] = 14 + double((h.t / 3600) % 10);
        // Minutes start at 25: t = 2100 gives (25 + 35) % 60 = 0.
        v[7] = double((25 + h.t / 60) % 60);
        v[8] = double(h.t % 60);
        v[9] = 600;
        v[10] = 10;
        v[12] = 1234567;
        v[13] = 40.2;
        v[14] = 62.35;
        v[15] = 55.0;
        v[16] = 1.2;
        v[17] = 120;
        v[20] = 10;
        PushRecord(h.readoutSets[s], v, 0);
    }
    // Each lamp switches colour every 5 time units, and neighbouring lamps are out of phase
    // because k is added.
    for (std::size_t k = 0; k < h.lamps.size(); ++k)
        SetControlColour(h.panel, h.lamps[k], (h.t / 5 + static_cast<long long>(k)) % 2 ? RGB(255, 0, 255) : RGB(254, 160, 225), 0);
}

}  // namespace demo_panel
