// SCD: operator station panel, trends, readouts and callbacks.
#include <cstdint>

#include "apps/multi_loop/MultiLoopFaceplate.h"
#include "apps/multi_loop/SCD.h"
#include "apps/single_loop/StandardOps.h"
#include "apps/single_loop/StandardPanel.h"
#include "platform/display/Chart.h"
#include "platform/display/Panel.h"
#include "shell/kestrel.h"

namespace {

cMultiLoopPid& Group() { return theApp.m_SCD.m_group; }

using Std = cStandardCallbacks<&CKestrelApp::m_SCD, cSCD::kNormalColour>;
using Faceplate = cFaceplateCallbacks<&Group>;

// RESET: the standard one, then the faceplate is set again from the loop's state.
int OnReset(PanelHandle panel, int id, std::intptr_t state, int previous)
{
    Std::OnReset(panel, id, state, previous);
    Group().faceplateRefresh = true;
    return 1;
}

// Readout classes of the tag readouts: measured value, output, setpoint.
constexpr int kMeasured = 1, kOutput = 2, kSetpoint = 4;

// Trend channels, each with its readout over the process picture.
struct cChannel {
    const char* legend;
    double cSCD::*member;
    cRect box;
    int cls, colour, width;
};

constexpr cChannel kChannels[cSCD::kTrendChannels] = {
    {"F1    ", &cSCD::F1, {0.685, 0.16, 0.715, 0.18}, kMeasured, 14, 3},
    {"F1sp  ", &cSCD::F1sp, {0.685, 0.18, 0.715, 0.2}, kSetpoint, 12, 3},
    {"F3    ", &cSCD::F3, {0.463, 0.167, 0.493, 0.187}, kMeasured, 10, 3},
    {"F3sp  ", &cSCD::F3sp, {0.463, 0.187, 0.493, 0.207}, kSetpoint, 2, 2},
    {"L1    ", &cSCD::L1, {0.72, 0.5, 0.75, 0.52}, kMeasured, 11, 2},
    {"L1sp  ", &cSCD::L1sp, {0.72, 0.52, 0.75, 0.54}, kSetpoint, 3, 2},
    {"L2    ", &cSCD::L2, {0.725, 0.92, 0.755, 0.94}, kMeasured, 13, 2},
    {"L2sp  ", &cSCD::L2sp, {0.725, 0.94, 0.755, 0.96}, kSetpoint, 5, 2},
    {"L3    ", &cSCD::L3, {0.35, 0.77, 0.38, 0.79}, kMeasured, 12, 3},
    {"L3sp  ", &cSCD::L3sp, {0.35, 0.79, 0.38, 0.81}, kSetpoint, 4, 2},
    {"T2    ", &cSCD::T2, {0.765, 0.165, 0.795, 0.185}, kMeasured, 6, 3},
    {"T11   ", &cSCD::T11, {0.715, 0.61, 0.745, 0.63}, kMeasured, 7, 3},
    {"T12   ", &cSCD::T12, {0.505, 0.745, 0.535, 0.765}, kMeasured, 8, 3},
    {"T14   ", &cSCD::T14, {0.852, 0.805, 0.882, 0.825}, kMeasured, 16, 3},
    {"T19   ", &cSCD::T19, {0.775, 0.05, 0.805, 0.07}, kMeasured, 17, 3},
    {"T20   ", &cSCD::T20, {0.955, 0.07, 0.985, 0.09}, kMeasured, 18, 3},
    {"T30   ", &cSCD::T30, {0.955, 0.43, 0.985, 0.45}, kMeasured, 19, 3},
    {"T31   ", &cSCD::T31, {0.965, 0.61, 0.995, 0.63}, kMeasured, 1, 3},
    {"V1    ", &cSCD::V1, {0.677, 0.245, 0.707, 0.265}, kOutput, 9, 3},
    {"V2    ", &cSCD::V2, {0.745, 0.245, 0.775, 0.265}, kOutput, 10, 1},
    {"V3    ", &cSCD::V3, {0.458, 0.242, 0.488, 0.262}, kOutput, 11, 1},
    {"V4    ", &cSCD::V4, {0.96, 0.525, 0.99, 0.545}, kOutput, 12, 1},
    {"V5    ", &cSCD::V5, {0.597, 0.242, 0.627, 0.262}, kOutput, 13, 1},
    {"Fss   ", &cSCD::Fss, {0.78, 0.395, 0.81, 0.415}, kOutput, 19, 3},
    {"V11   ", &cSCD::V11, {0.645, 0.71, 0.675, 0.73}, kOutput, 7, 1},
    {"V13   ", &cSCD::V13, {0.5, 0.94, 0.53, 0.96}, kOutput, 19, 1},
    {"T12sp ", &cSCD::T12sp, {0.505, 0.765, 0.535, 0.785}, kSetpoint, 9, 1},
    {"T14sp ", &cSCD::T14sp, {0.852, 0.825, 0.882, 0.845}, kSetpoint, 14, 1},
    {"T19sp ", &cSCD::T19sp, {0.775, 0.07, 0.805, 0.09}, kSetpoint, 10, 1},
    {"T31sp ", &cSCD::T31sp, {0.965, 0.63, 0.995, 0.65}, kSetpoint, 12, 1},
    {"", &cSCD::VT31, {0.86, 0.687, 0.89, 0.707}, kOutput, 14, 1},   // no legend
};

// The shell-facing controls SCD has: trend span, log interval, RESET, EXIT, LOG, NO FILTER.
cStandardLayout ScdLayout()
{
    cStandardLayout l;
    l.normalColour = cSCD::kNormalColour;
    l.trendSpan.rect = {0.233, 0.903, 0.348, 0.933};
    l.trendSpan.end2 = theApp.m_SCD.maxTrendSpan;
    l.trendSpan.readout = {0.198, 0.903, 0.233, 0.933};
    l.speed.present = false;
    l.logInterval.rect = {0.233, 0.953, 0.348, 0.983};
    l.logInterval.readout = {0.198, 0.953, 0.233, 0.983};
    l.stepInterval.present = false;
    l.source.present = false;
    l.nLoops = 0;
    l.clockReadouts = false;   // created below in their own font
    l.reset = {true, {0.89, 0.945, 0.94, 0.995}, RGB(234, 234, 234)};
    l.exit = {true, {0.945, 0.945, 0.995, 0.995}, RGB(255, 0, 0)};
    l.step.present = false;
    l.stepMode.present = false;
    l.lag.present = false;
    l.log = {true, {0.835, 0.945, 0.885, 0.995}, kNormalColour};
    l.noFilter = {true, {0.33, 0.68, 0.383, 0.73}, kNormalColour};
    return l;
}

} // namespace

void cSCD::CreatePanel(PanelHandle panel, DrawContext dc)
{
    m_hPanel = panel;

    // 31 channels in a set of 32; the last stays empty.
    const char* legends[kTrendRecord];
    int colours[kTrendRecord], styles[kTrendRecord], widths[kTrendRecord];
    for (int c = 0; c < kTrendRecord; ++c) {
        const bool used = c < kTrendChannels;
        legends[c] = used ? kChannels[c].legend : "";
        colours[c] = used ? kChannels[c].colour : 0;
        styles[c] = 0;
        widths[c] = used ? kChannels[c].width : 1;
    }
    cTrendFrame frame{kTrendRecord, legends, colours, styles, widths, "SCD_04.wmf", kReadoutSlots};
    frame.plotArea = {0.032, 0.01, 0.32, 0.86};
    frame.valueColumn = {0.322, 0.01, 0.358, 0.65};
    frame.legend = {0.358, 0.01, 0.406, 0.65};
    frame.columnFontPoints = 7;
    CreateStandardPanel(panel, dc, frame, m_trendSet, m_readoutSet);

    // The tag readouts over the picture; the class int is rewritten before each one.
    DefineFont(0, "Arial", 8, 1);
    int cls = 0;
    for (int c = 0; c < kTrendChannels; ++c) {
        const cChannel& ch = kChannels[c];
        cls = ch.cls;
        CreateReadout(panel, m_trendSet, c, ch.box.x1, ch.box.y1, ch.box.x2, ch.box.y2, -1, 0, &cls, 17, 1, 6, 2, 0,
                      0);
    }

    CreateFaceplate(panel, m_readoutSet, m_group, kScdFaceplate, Faceplate::Set());

    cStandardCallbackSet callbacks = Std::Set();
    callbacks.reset = &OnReset;
    DefineFont(0, "Arial", 10, 0);
    CreateStandardControls(panel, m_readoutSet, ScdLayout(), callbacks, nullptr, nullptr, m_ids);

    DefineFont(0, "Arial", 9, 0);
    CreateValueReadout(panel, m_readoutSet, 6, {0.703, 0.01, 0.723, 0.04}, 2, 0, false);
    CreateValueReadout(panel, m_readoutSet, 7, {0.728, 0.01, 0.748, 0.04}, 2, 0, false);
    CreateValueReadout(panel, m_readoutSet, 8, {0.754, 0.01, 0.774, 0.04}, 2, 0, false);
    CreateValueReadout(panel, m_readoutSet, 5, {0.734, 0.046, 0.774, 0.076}, 6, 0, false);
    CreateValueReadout(panel, m_readoutSet, 12, {0.724, 0.082, 0.774, 0.112}, 11, 0, false);
}

void cSCD::UpdateTrends()
{
    for (int c = 0; c < kTrendChannels; ++c)
        trendRecord[c] = this->*kChannels[c].member;
    PushRecord(m_trendSet, trendRecord, 0);
}

void cSCD::UpdateDisplay()
{
    m_group.RefreshFaceplateValues();

    double* r = readoutRecord;
    FillShellReadouts(r);
    m_group.FillFaceplateReadouts(r);
    PushRecord(m_readoutSet, r, 0);

    // LOG shown released once the timer has closed the log; SCD has no LAG, speed or "a/d".
    bool noRedraw = false;
    cDisplayTail tail{m_hPanel, 0, nullptr, nullptr, 0, 0, m_ids.log, kNormalColour};
    tail.pinPlantSpeed = false;
    UpdateDisplayTail(tail, noRedraw);

    // No ENTRY f/b on this panel: the PV slider always follows the measurement.
    m_group.RefreshFaceplate(false, ClockNow());
}
