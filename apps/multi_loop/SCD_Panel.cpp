// SCD: operator station panel, trends, readouts and callbacks.
#include "apps/multi_loop/MultiLoopPanel.h"
#include "apps/multi_loop/SCD.h"
#include "platform/display/Panel.h"
#include "shell/kestrel.h"

namespace {

using Callbacks = cMultiLoopCallbacks<&CKestrelApp::m_SCD, cSCD::kNormalColour>;
using Faceplate = cFaceplateCallbacks<&Callbacks::Group>;

// Trend channels, each with its readout of the trend element over the process picture.
constexpr cTagChannel<cSCD> kChannels[cSCD::kTrendChannels] = {
    {"F1    ", &cSCD::F1, 1, 0, -1, {0.685, 0.16, 0.715, 0.18}, 14, 3, kMeasuredValue},
    {"F1sp  ", &cSCD::F1sp, 1, 0, -1, {0.685, 0.18, 0.715, 0.2}, 12, 3, kSetpointValue},
    {"F3    ", &cSCD::F3, 1, 0, -1, {0.463, 0.167, 0.493, 0.187}, 10, 3, kMeasuredValue},
    {"F3sp  ", &cSCD::F3sp, 1, 0, -1, {0.463, 0.187, 0.493, 0.207}, 2, 2, kSetpointValue},
    {"L1    ", &cSCD::L1, 1, 0, -1, {0.72, 0.5, 0.75, 0.52}, 11, 2, kMeasuredValue},
    {"L1sp  ", &cSCD::L1sp, 1, 0, -1, {0.72, 0.52, 0.75, 0.54}, 3, 2, kSetpointValue},
    {"L2    ", &cSCD::L2, 1, 0, -1, {0.725, 0.92, 0.755, 0.94}, 13, 2, kMeasuredValue},
    {"L2sp  ", &cSCD::L2sp, 1, 0, -1, {0.725, 0.94, 0.755, 0.96}, 5, 2, kSetpointValue},
    {"L3    ", &cSCD::L3, 1, 0, -1, {0.35, 0.77, 0.38, 0.79}, 12, 3, kMeasuredValue},
    {"L3sp  ", &cSCD::L3sp, 1, 0, -1, {0.35, 0.79, 0.38, 0.81}, 4, 2, kSetpointValue},
    {"T2    ", &cSCD::T2, 1, 0, -1, {0.765, 0.165, 0.795, 0.185}, 6, 3, kMeasuredValue},
    {"T11   ", &cSCD::T11, 1, 0, -1, {0.715, 0.61, 0.745, 0.63}, 7, 3, kMeasuredValue},
    {"T12   ", &cSCD::T12, 1, 0, -1, {0.505, 0.745, 0.535, 0.765}, 8, 3, kMeasuredValue},
    {"T14   ", &cSCD::T14, 1, 0, -1, {0.852, 0.805, 0.882, 0.825}, 16, 3, kMeasuredValue},
    {"T19   ", &cSCD::T19, 1, 0, -1, {0.775, 0.05, 0.805, 0.07}, 17, 3, kMeasuredValue},
    {"T20   ", &cSCD::T20, 1, 0, -1, {0.955, 0.07, 0.985, 0.09}, 18, 3, kMeasuredValue},
    {"T30   ", &cSCD::T30, 1, 0, -1, {0.955, 0.43, 0.985, 0.45}, 19, 3, kMeasuredValue},
    {"T31   ", &cSCD::T31, 1, 0, -1, {0.965, 0.61, 0.995, 0.63}, 1, 3, kMeasuredValue},
    {"V1    ", &cSCD::V1, 1, 0, -1, {0.677, 0.245, 0.707, 0.265}, 9, 3, kOutputValue},
    {"V2    ", &cSCD::V2, 1, 0, -1, {0.745, 0.245, 0.775, 0.265}, 10, 1, kOutputValue},
    {"V3    ", &cSCD::V3, 1, 0, -1, {0.458, 0.242, 0.488, 0.262}, 11, 1, kOutputValue},
    {"V4    ", &cSCD::V4, 1, 0, -1, {0.96, 0.525, 0.99, 0.545}, 12, 1, kOutputValue},
    {"V5    ", &cSCD::V5, 1, 0, -1, {0.597, 0.242, 0.627, 0.262}, 13, 1, kOutputValue},
    {"Fss   ", &cSCD::Fss, 1, 0, -1, {0.78, 0.395, 0.81, 0.415}, 19, 3, kOutputValue},
    {"V11   ", &cSCD::V11, 1, 0, -1, {0.645, 0.71, 0.675, 0.73}, 7, 1, kOutputValue},
    {"V13   ", &cSCD::V13, 1, 0, -1, {0.5, 0.94, 0.53, 0.96}, 19, 1, kOutputValue},
    {"T12sp ", &cSCD::T12sp, 1, 0, -1, {0.505, 0.765, 0.535, 0.785}, 9, 1, kSetpointValue},
    {"T14sp ", &cSCD::T14sp, 1, 0, -1, {0.852, 0.825, 0.882, 0.845}, 14, 1, kSetpointValue},
    {"T19sp ", &cSCD::T19sp, 1, 0, -1, {0.775, 0.07, 0.805, 0.09}, 10, 1, kSetpointValue},
    {"T31sp ", &cSCD::T31sp, 1, 0, -1, {0.965, 0.63, 0.995, 0.65}, 12, 1, kSetpointValue},
    {"", &cSCD::VT31, 1, 0, -1, {0.86, 0.687, 0.89, 0.707}, 14, 1, kOutputValue},   // no legend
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
    CreateChannelFrame(panel, dc, kChannels, kTrendRecord, "SCD_04.wmf", kReadoutSlots, 7, m_trendSet, m_readoutSet);
    CreateFaceplate(panel, m_readoutSet, m_group, kScdFaceplate, Faceplate::Set());
    CreateMultiLoopControls(panel, m_readoutSet, ScdLayout(), Callbacks::Set(), m_ids, RGB(255, 102, 255));

    DefineFont(0, "Arial", 9, 0);
    CreateValueReadout(panel, m_readoutSet, 6, {0.703, 0.01, 0.723, 0.04}, 2, 0, false);
    CreateValueReadout(panel, m_readoutSet, 7, {0.728, 0.01, 0.748, 0.04}, 2, 0, false);
    CreateValueReadout(panel, m_readoutSet, 8, {0.754, 0.01, 0.774, 0.04}, 2, 0, false);
    CreateValueReadout(panel, m_readoutSet, 5, {0.734, 0.046, 0.774, 0.076}, 6, 0, false);
    CreateValueReadout(panel, m_readoutSet, 12, {0.724, 0.082, 0.774, 0.112}, 11, 0, false);
}

void cSCD::UpdateTrends()
{
    FillTrendRecord(*this, kChannels, trendRecord);
    PushRecord(m_trendSet, trendRecord, 0);
}

void cSCD::UpdateDisplay()
{
    StartMultiLoopDisplay(m_group, readoutRecord);
    PushRecord(m_readoutSet, readoutRecord, 0);

    // SCD has no LAG, speed or "a/d", and no ENTRY f/b: the PV slider always follows the
    // measurement.
    bool noRedraw = false;
    FinishMultiLoopDisplay(m_group, m_hPanel, m_ids, kNormalColour, false, noRedraw);
}
