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
    {.label = "F1    ", .member = &cSCD::F1, .scale = 1, .offset = 0, .slot = -1, .box = {0.685, 0.16, 0.715, 0.18},
     .colour = 14, .width = 3, .cls = kMeasuredValue},
    {.label = "F1sp  ", .member = &cSCD::F1sp, .scale = 1, .offset = 0, .slot = -1, .box = {0.685, 0.18, 0.715, 0.2},
     .colour = 12, .width = 3, .cls = kSetpointValue},
    {.label = "F3    ", .member = &cSCD::F3, .scale = 1, .offset = 0, .slot = -1, .box = {0.463, 0.167, 0.493, 0.187},
     .colour = 10, .width = 3, .cls = kMeasuredValue},
    {.label = "F3sp  ", .member = &cSCD::F3sp, .scale = 1, .offset = 0, .slot = -1, .box = {0.463, 0.187, 0.493, 0.207},
     .colour = 2, .width = 2, .cls = kSetpointValue},
    {.label = "L1    ", .member = &cSCD::L1, .scale = 1, .offset = 0, .slot = -1, .box = {0.72, 0.5, 0.75, 0.52},
     .colour = 11, .width = 2, .cls = kMeasuredValue},
    {.label = "L1sp  ", .member = &cSCD::L1sp, .scale = 1, .offset = 0, .slot = -1, .box = {0.72, 0.52, 0.75, 0.54},
     .colour = 3, .width = 2, .cls = kSetpointValue},
    {.label = "L2    ", .member = &cSCD::L2, .scale = 1, .offset = 0, .slot = -1, .box = {0.725, 0.92, 0.755, 0.94},
     .colour = 13, .width = 2, .cls = kMeasuredValue},
    {.label = "L2sp  ", .member = &cSCD::L2sp, .scale = 1, .offset = 0, .slot = -1, .box = {0.725, 0.94, 0.755, 0.96},
     .colour = 5, .width = 2, .cls = kSetpointValue},
    {.label = "L3    ", .member = &cSCD::L3, .scale = 1, .offset = 0, .slot = -1, .box = {0.435, 0.77, 0.465, 0.79},
     .colour = 12, .width = 3, .cls = kMeasuredValue},
    {.label = "L3sp  ", .member = &cSCD::L3sp, .scale = 1, .offset = 0, .slot = -1, .box = {0.435, 0.79, 0.465, 0.81},
     .colour = 4, .width = 2, .cls = kSetpointValue},
    {.label = "T2    ", .member = &cSCD::T2, .scale = 1, .offset = 0, .slot = -1, .box = {0.765, 0.165, 0.795, 0.185},
     .colour = 6, .width = 3, .cls = kMeasuredValue},
    {.label = "T11   ", .member = &cSCD::T11, .scale = 1, .offset = 0, .slot = -1, .box = {0.715, 0.61, 0.745, 0.63},
     .colour = 7, .width = 3, .cls = kMeasuredValue},
    {.label = "T12   ", .member = &cSCD::T12, .scale = 1, .offset = 0, .slot = -1, .box = {0.505, 0.745, 0.535, 0.765},
     .colour = 8, .width = 3, .cls = kMeasuredValue},
    {.label = "T14   ", .member = &cSCD::T14, .scale = 1, .offset = 0, .slot = -1, .box = {0.852, 0.805, 0.882, 0.825},
     .colour = 16, .width = 3, .cls = kMeasuredValue},
    {.label = "T19   ", .member = &cSCD::T19, .scale = 1, .offset = 0, .slot = -1, .box = {0.775, 0.05, 0.805, 0.07},
     .colour = 17, .width = 3, .cls = kMeasuredValue},
    {.label = "T20   ", .member = &cSCD::T20, .scale = 1, .offset = 0, .slot = -1, .box = {0.955, 0.07, 0.985, 0.09},
     .colour = 18, .width = 3, .cls = kMeasuredValue},
    {.label = "T30   ", .member = &cSCD::T30, .scale = 1, .offset = 0, .slot = -1, .box = {0.955, 0.43, 0.985, 0.45},
     .colour = 19, .width = 3, .cls = kMeasuredValue},
    {.label = "T31   ", .member = &cSCD::T31, .scale = 1, .offset = 0, .slot = -1, .box = {0.964, 0.61, 0.994, 0.63},
     .colour = 1, .width = 3, .cls = kMeasuredValue},
    {.label = "V1    ", .member = &cSCD::V1, .scale = 1, .offset = 0, .slot = -1, .box = {0.677, 0.245, 0.707, 0.265},
     .colour = 9, .width = 3, .cls = kOutputValue},
    {.label = "V2    ", .member = &cSCD::V2, .scale = 1, .offset = 0, .slot = -1, .box = {0.745, 0.245, 0.775, 0.265},
     .colour = 10, .width = 1, .cls = kOutputValue},
    {.label = "V3    ", .member = &cSCD::V3, .scale = 1, .offset = 0, .slot = -1, .box = {0.458, 0.242, 0.488, 0.262},
     .colour = 11, .width = 1, .cls = kOutputValue},
    {.label = "V4    ", .member = &cSCD::V4, .scale = 1, .offset = 0, .slot = -1, .box = {0.96, 0.525, 0.99, 0.545},
     .colour = 12, .width = 1, .cls = kOutputValue},
    {.label = "V5    ", .member = &cSCD::V5, .scale = 1, .offset = 0, .slot = -1, .box = {0.597, 0.242, 0.627, 0.262},
     .colour = 13, .width = 1, .cls = kOutputValue},
    {.label = "Fss   ", .member = &cSCD::Fss, .scale = 1, .offset = 0, .slot = -1, .box = {0.78, 0.395, 0.81, 0.415},
     .colour = 19, .width = 3, .cls = kOutputValue},
    {.label = "V11   ", .member = &cSCD::V11, .scale = 1, .offset = 0, .slot = -1, .box = {0.645, 0.71, 0.675, 0.73},
     .colour = 7, .width = 1, .cls = kOutputValue},
    {.label = "V13   ", .member = &cSCD::V13, .scale = 1, .offset = 0, .slot = -1, .box = {0.5, 0.94, 0.53, 0.96},
     .colour = 19, .width = 1, .cls = kOutputValue},
    {.label = "T12sp ", .member = &cSCD::T12sp, .scale = 1, .offset = 0, .slot = -1,
     .box = {0.505, 0.765, 0.535, 0.785}, .colour = 9, .width = 1, .cls = kSetpointValue},
    {.label = "T14sp ", .member = &cSCD::T14sp, .scale = 1, .offset = 0, .slot = -1,
     .box = {0.852, 0.825, 0.882, 0.845}, .colour = 14, .width = 1, .cls = kSetpointValue},
    {.label = "T19sp ", .member = &cSCD::T19sp, .scale = 1, .offset = 0, .slot = -1, .box = {0.775, 0.07, 0.805, 0.09},
     .colour = 10, .width = 1, .cls = kSetpointValue},
    {.label = "T31sp ", .member = &cSCD::T31sp, .scale = 1, .offset = 0, .slot = -1, .box = {0.964, 0.63, 0.994, 0.65},
     .colour = 12, .width = 1, .cls = kSetpointValue},
    {.label = "", .member = &cSCD::VT31, .scale = 1, .offset = 0, .slot = -1, .box = {0.86, 0.687, 0.89, 0.707},
     .colour = 14, .width = 1, .cls = kOutputValue},   // no legend
};

// The shell-facing controls SCD has: trend span, log interval, RESET, EXIT, LOG, NO FILTER.
cStandardLayout ScdLayout()
{
    // Builds the standard-control layout for SCD. Each rectangle has four fractions, in the same
    // form as the channel boxes above. Every control that SCD lacks is marked not present rather
    // than left out.
    cStandardLayout l;
    l.normalColour = cSCD::kNormalColour;
    l.trendSpan.rect = {0.233, 0.903, 0.348, 0.933};
    // The slider's upper end is copied from the application's SCD object when this layout is
    // built. That value is 10800 s as declared, and Start sets it to 10800 again on a first start.
    // A later change to maxTrendSpan reaches the slider only through a newly built layout.
    l.trendSpan.end2 = theApp.m_SCD.maxTrendSpan;
    l.trendSpan.readout = {0.198, 0.903, 0.233, 0.933};
    // SCD has no speed, step-interval, source, step, step-mode or lag control, in line with the
    // UpdateDisplay note that it has no LAG or speed.
    l.speed.present = false;
    l.logInterval.rect = {0.233, 0.953, 0.348, 0.983};
    l.logInterval.readout = {0.198, 0.953, 0.233, 0.983};
    l.stepInterval.present = false;
    l.source.present = false;
    l.nLoops = 0;
    l.clockReadouts = false;   // created below in their own font
    // The bottom row clear of the picture's bottom edge.
    l.reset = {true, {0.89, 0.938, 0.94, 0.988}, RGB(234, 234, 234)};
    // EXIT is red, RESET light grey, and LOG and NO FILTER use the panel's normal colour. LOG sits
    // left of RESET in the same bottom row.
    l.exit = {true, {0.945, 0.938, 0.994, 0.988}, RGB(255, 0, 0)};
    l.step.present = false;
    l.stepMode.present = false;
    l.lag.present = false;
    l.log = {true, {0.835, 0.938, 0.885, 0.988}, kNormalColour};
    // NO FILTER sits over the picture, not in the bottom row. While it is on, ExchangeIO treats
    // the exchange as raw: F3 is set to 0 instead of being filtered.
    l.noFilter = {true, {0.33, 0.68, 0.383, 0.73}, kNormalColour};
    return l;
}

} // namespace

// m_trendSet and m_readoutSet are handed to CreateChannelFrame before the faceplate, the standard
// controls and the five extra readouts take m_readoutSet. The channel frame must therefore be
// created first.
void cSCD::CreatePanel(PanelHandle panel, DrawContext dc)
{
    // Kept for UpdateDisplay, which hands the panel to FinishMultiLoopDisplay on every refresh.
    m_hPanel = panel;

    // 31 channels in a set of 32; the last stays empty.
    CreateChannelFrame(panel, dc, kChannels, kTrendRecord, "SCD_04.wmf", kReadoutSlots, 7, m_trendSet, m_readoutSet);
    // The single faceplate works on m_group. Whichever of the 18 loops is called up is shown here,
    // with the cascade and exclusion rules that Start loaded into the group.
    CreateFaceplate(panel, m_readoutSet, m_group, kScdFaceplate, Faceplate::Set());
    CreateMultiLoopControls(panel, m_readoutSet, ScdLayout(), Callbacks::Set(), m_ids, RGB(255, 102, 255));

    // Font 0 is for the readouts below. The layout set clockReadouts to false, so these are made
    // here instead of by the standard controls.
    DefineFont(0, "Arial", 9, 0);
    // Readout slots 6, 7 and 8 sit side by side along the top edge. Slot 5 and slot 12 are wider
    // and sit underneath them.
    CreateValueReadout(panel, m_readoutSet, 6, {0.703, 0.01, 0.723, 0.04}, 2, 0, false);
    CreateValueReadout(panel, m_readoutSet, 7, {0.728, 0.01, 0.748, 0.04}, 2, 0, false);
    CreateValueReadout(panel, m_readoutSet, 8, {0.754, 0.01, 0.774, 0.04}, 2, 0, false);
    CreateValueReadout(panel, m_readoutSet, 5, {0.734, 0.046, 0.774, 0.076}, 6, 0, false);
    CreateValueReadout(panel, m_readoutSet, 12, {0.724, 0.082, 0.774, 0.112}, 11, 0, false);
}

void cSCD::UpdateTrends()
{
    // Each channel's member of this object is copied into trendRecord according to its scale and
    // offset. The record is then pushed into the trend set as one sample.
    FillTrendRecord(*this, kChannels, trendRecord);
    PushRecord(m_trendSet, trendRecord, 0);
}

void cSCD::UpdateDisplay()
{
    // Fills readoutRecord from the group's faceplate and loop state. The push on the next line
    // must follow this, or the readouts would show the previous refresh.
    StartMultiLoopDisplay(m_group, readoutRecord);
    PushRecord(m_readoutSet, readoutRecord, 0);

    // SCD has no LAG, speed or "a/d", and no ENTRY f/b: the PV slider always follows the
    // measurement.
    bool noRedraw = false;
    // Gets the panel handle stored by CreatePanel, the same standard-control IDs that
    // CreateMultiLoopControls was given, and the normal colour. Because the PV slider always
    // follows the measurement, no entry feedback is kept here.
    FinishMultiLoopDisplay(m_group, m_hPanel, m_ids, kNormalColour, false, noRedraw);
}
