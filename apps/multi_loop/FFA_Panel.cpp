// FFA: panel, trends, readouts and callbacks.
#include <cstdint>

#include "apps/multi_loop/FFA.h"
#include "apps/multi_loop/MultiLoopFaceplate.h"
#include "apps/single_loop/StandardOps.h"
#include "apps/single_loop/StandardPanel.h"
#include "platform/display/Chart.h"
#include "platform/display/Panel.h"
#include "shell/kestrel.h"

namespace {

cMultiLoopPid& Group() { return theApp.m_FFA.m_group; }

using Std = cStandardCallbacks<&CKestrelApp::m_FFA, cFFA::kNormalColour>;
using Faceplate = cFaceplateCallbacks<&Group>;

// RESET: the standard one, then the faceplate is set again from the loop's state.
int OnReset(PanelHandle panel, int id, std::intptr_t state, int previous)
{
    Std::OnReset(panel, id, state, previous);
    Group().faceplateRefresh = true;
    return 1;
}

// ---- trend channels and their value boxes over the picture ----
// Readout classes of the value boxes: measured value, setpoint, output.
constexpr int kMeasured = 1, kSetpoint = 4, kOutput = 2;

struct cChannel {
    const char* label;
    double cFFA::*member;   // plotted
    double scale;           // channel = member x scale
    int slot;               // value box: -1 the trend element, else this readout slot
    cRect box;
    int colour, width, flag;
};

// The boxes of the ratios show them unscaled; those of the two valve demands show the
// demands before the select (slots 23, 24), while the chart plots them after it.
constexpr cChannel kChannels[cFFA::kTrendChannels] = {
    {"T_proc   ", &cFFA::Tproc, 1, -1, {0.57, 0.92, 0.6, 0.94}, 12, 3, kMeasured},
    {"T_proc_SP", &cFFA::Tproc_sp, 1, -1, {0.57, 0.94, 0.6, 0.96}, 4, 1, kSetpoint},
    {"P_fuel   ", &cFFA::Pfuel, 1, -1, {0.745, 0.75, 0.775, 0.77}, 14, 3, kMeasured},
    {"P_fuel_SP", &cFFA::Pfuel_sp, 1, -1, {0.745, 0.77, 0.775, 0.79}, 2, 1, kSetpoint},
    {"F_air    ", &cFFA::Fair, 1, -1, {0.9, 0.75, 0.93, 0.77}, 9, 3, kMeasured},
    {"F_air_SP ", &cFFA::Fair_sp, 1, -1, {0.9, 0.77, 0.93, 0.79}, 1, 1, kSetpoint},
    {"F_fuel   ", &cFFA::Ffuel, 1, -1, {0.555, 0.755, 0.585, 0.775}, 11, 3, kMeasured},
    {"F_fuel_SP", &cFFA::Ffuelsp, 1, -1, {0.555, 0.775, 0.585, 0.795}, 3, 1, kSetpoint},
    {"Fuel_reqd", &cFFA::Fuel_reqd, 1, -1, {0.58, 0.84, 0.61, 0.86}, 14, 1, kMeasured},
    {"Fuel_poss", &cFFA::Fuel_poss, 1, -1, {0.65, 0.755, 0.68, 0.775}, 5, 1, kMeasured},
    {"Fuel_high", &cFFA::Fuel_high, 1, -1, {0.76, 0.91, 0.79, 0.93}, 7, 1, kMeasured},
    {"A/F   *10", &cFFA::Rairfuel, 10, 21, {0.939, 0.805, 0.969, 0.825}, 15, 3, kMeasured},
    {"A/F_SP*10", &cFFA::Rairfuel_sp, 10, 22, {0.939, 0.825, 0.969, 0.845}, 19, 1, kSetpoint},
    {"V_fuel_P ", &cFFA::V_fuel_P, 1, 24, {0.59, 0.695, 0.62, 0.715}, 12, 1, kOutput},
    {"V_fuel_F ", &cFFA::V_fuel_F, 1, 23, {0.55, 0.7, 0.58, 0.72}, 15, 1, kOutput},
    {"V_fuel   ", &cFFA::Vfuel, 1, -1, {0.56, 0.55, 0.59, 0.57}, 19, 1, kOutput},
    {"V_air    ", &cFFA::Vair, 1, -1, {0.87, 0.63, 0.9, 0.65}, 8, 1, kOutput},
    {"F_proc   ", &cFFA::Fproc, 1, -1, {0.535, 0.36, 0.565, 0.38}, 6, 1, kOutput},
};

// ---- the standard controls' places on the FFA panel ----
cStandardLayout FfaLayout()
{
    cStandardLayout l;
    l.normalColour = cFFA::kNormalColour;
    l.trendSpan.end2 = theApp.m_FFA.trendSpanMax;
    l.source = {true, {0.33, 0.75, 0.39, 0.84}, kNormalColour};
    l.sourceLayout = 0;
    l.nLoops = 0;
    l.clockHour = {0.758, 0.01, 0.778, 0.04};
    l.clockMinute = {0.783, 0.01, 0.803, 0.04};
    l.clockSecond = {0.809, 0.01, 0.829, 0.04};
    l.clockTime = {0.789, 0.046, 0.829, 0.076};
    l.clockRun = {0.779, 0.082, 0.829, 0.112};
    l.lag = {true, {0.945, 0.025, 0.995, 0.06}, kNormalColour};
    l.log = {true, {0.945, 0.07, 0.995, 0.105}, kNormalColour};
    l.reset = {true, {0.945, 0.115, 0.995, 0.15}, RGB(255, 255, 255)};
    l.exit = {true, {0.945, 0.16, 0.995, 0.195}, RGB(255, 0, 0)};
    l.step = {true, {0.385, 0.94, 0.445, 0.99}, RGB(0, 255, 0)};
    l.stepMode = {true, {0.385, 0.89, 0.445, 0.93}, kNormalColour};
    l.noFilter = {true, {0.33, 0.68, 0.383, 0.73}, kNormalColour};
    return l;
}

// A readout's class for CreateReadout: an array covering every slot of the readout set.
struct cClassFlags {
    int v[cFFA::kReadoutSlots];
    const int* Set(int cls)
    {
        for (int& x : v) x = cls;
        return v;
    }
};

void ValueBox(PanelHandle panel, DataSetHandle set, int index, const cRect& r, const int* flags)
{
    CreateReadout(panel, set, index, r.x1, r.y1, r.x2, r.y2, -1, 0, flags, 17, 1, 6, 2, 0, 0);
}

} // namespace

void cFFA::CreatePanel(PanelHandle panel, DrawContext dc)
{
    m_hPanel = panel;

    const char* labels[kTrendChannels];
    int colours[kTrendChannels], styles[kTrendChannels], widths[kTrendChannels];
    for (int c = 0; c < kTrendChannels; ++c) {
        labels[c] = kChannels[c].label;
        colours[c] = kChannels[c].colour;
        styles[c] = 0;
        widths[c] = kChannels[c].width;
    }
    cTrendFrame frame{kTrendChannels, labels, colours, styles, widths, "FFA_04.wmf", kReadoutSlots};
    frame.plotArea = {0.032, 0.01, 0.32, 0.86};
    frame.valueColumn = {0.322, 0.01, 0.358, 0.65};
    frame.legend = {0.358, 0.01, 0.406, 0.65};
    CreateStandardPanel(panel, dc, frame, m_trendSet, m_readoutSet);

    cClassFlags flags;
    DefineFont(0, "Arial", 8, 1);
    for (const cChannel& ch : kChannels) {
        const int* f = flags.Set(ch.flag);
        if (ch.slot < 0)
            ValueBox(panel, m_trendSet, static_cast<int>(&ch - kChannels), ch.box, f);
        else
            ValueBox(panel, m_readoutSet, ch.slot, ch.box, f);
    }

    CreateFaceplate(panel, m_readoutSet, m_group, kFfaFaceplate, Faceplate::Set());

    DefineFont(0, "Arial", 10, 0);
    const cSliderRow process[] = {
        {{0.975, 0.825, 0.99, 0.955}, RGB(0, 255, 0), Rairfuel_max, 0.0, 0.01, 0.2, Rairfuel_sp,
         &OnSetValue<&CKestrelApp::m_FFA, &cFFA::Rairfuel_sp>, -1, {}, 0, 0, false, &idRatioSP},
        {{0.485, 0.3, 0.5, 0.43}, RGB(0, 255, 0), span, 0.0, 1.0, 10.0, Fproc,
         &OnSetValue<&CKestrelApp::m_FFA, &cFFA::Fproc>, -1, {}, 0, 0, false, &idProcessFlow},
    };
    CreateSliderGroup(panel, m_readoutSet, process, sizeof process / sizeof process[0]);

    cStandardCallbackSet callbacks = Std::Set();
    callbacks.reset = &OnReset;
    DefineFont(0, "Arial", 10, 0);
    CreateStandardControls(panel, m_readoutSet, FfaLayout(), callbacks, nullptr, nullptr, m_ids);
    if (!theApp.m_bFilter)
        SetControlColour(panel, m_ids.noFilter, RGB(255, 0, 255), 0);
}

void cFFA::UpdateTrends()
{
    for (int c = 0; c < kTrendChannels; ++c) {
        const cChannel& ch = kChannels[c];
        trendRecord[c] = this->*ch.member * ch.scale;
    }
    PushRecord(m_trendSet, trendRecord, 0);
}

void cFFA::UpdateDisplay()
{
    m_group.RefreshFaceplateValues();

    double* r = readoutRecord;
    FillShellReadouts(r);
    m_group.FillFaceplateReadouts(r);
    r[21] = Rairfuel;
    r[22] = Rairfuel_sp;
    r[23] = V_fuel_F_pre;
    r[24] = V_fuel_P_pre;
    PushRecord(m_readoutSet, r, 0);

    // After a restart the process sliders show the restart values.
    if (redrawAll) {
        SetSliderValue(m_hPanel, idRatioSP, Rairfuel_sp);
        SetSliderValue(m_hPanel, idProcessFlow, Fproc);
    }
    // LAG colour and LOG release; the source switch alone sets the speed under PLANT f/b.
    cDisplayTail tail{m_hPanel, 0, nullptr, nullptr, 0, m_ids.lag, m_ids.log, kNormalColour};
    tail.pinPlantSpeed = false;
    UpdateDisplayTail(tail, redrawAll);

    m_group.RefreshFaceplate(theApp.m_bEntryFb, ClockNow());
}
