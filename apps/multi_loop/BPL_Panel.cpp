// BPL: panel, trends, readouts and callbacks.
#include <cstdint>

#include "apps/multi_loop/BPL.h"
#include "apps/multi_loop/MultiLoopFaceplate.h"
#include "apps/single_loop/StandardOps.h"
#include "apps/single_loop/StandardPanel.h"
#include "platform/display/Chart.h"
#include "platform/display/Panel.h"
#include "shell/kestrel.h"

namespace {

cMultiLoopPid& Group() { return theApp.m_BPL.m_group; }

using Std = cStandardCallbacks<&CKestrelApp::m_BPL, cBPL::kNormalColour>;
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
    double cBPL::*member;
    double scale, offset;   // channel = member x scale + offset
    int slot;               // value box: -1 the trend element, else this readout slot (unscaled member)
    cRect box;
    int colour, width, flag;
};

constexpr cChannel kChannels[cBPL::kTrendChannels] = {
    {"F_bfw         ", &cBPL::Fbfw, 1, 0, -1, {0.875, 0.415, 0.905, 0.435}, 2, 3, kMeasured},
    {"F_bfw_SP      ", &cBPL::Fbfwsp, 1, 0, -1, {0.875, 0.435, 0.905, 0.455}, 3, 1, kSetpoint},
    {"F_fuel        ", &cBPL::Ffuel, 1, 0, -1, {0.475, 0.8, 0.505, 0.82}, 4, 3, kMeasured},
    {"F_fuel_SP     ", &cBPL::Ffuelsp, 1, 0, -1, {0.475, 0.82, 0.505, 0.84}, 5, 1, kSetpoint},
    {"F_air         ", &cBPL::Fair, 1, 0, -1, {0.615, 0.645, 0.645, 0.665}, 1, 3, kMeasured},
    {"F_air_SP      ", &cBPL::Fair_sp, 1, 0, -1, {0.615, 0.665, 0.645, 0.685}, 8, 1, kSetpoint},
    {"L_boiler      ", &cBPL::Lboiler, 1, 0, -1, {0.87, 0.18, 0.9, 0.2}, 9, 3, kMeasured},
    {"L_boiler_SP   ", &cBPL::Lblr_sp, 1, 0, -1, {0.87, 0.2, 0.9, 0.22}, 3, 1, kSetpoint},
    {"P_boiler      ", &cBPL::Pboiler, 1, 0, -1, {0.5, 0.13, 0.53, 0.15}, 12, 3, kMeasured},
    {"P_boiler_SP   ", &cBPL::Pblr_sp, 1, 0, -1, {0.5, 0.15, 0.53, 0.17}, 4, 1, kSetpoint},
    {"F_bfw_TRIM+50 ", &cBPL::F_bfw_TRIM, 1, 50, 25, {0.845, 0.31, 0.875, 0.33}, 2, 2, kMeasured},
    {"F_air_TRIM+50 ", &cBPL::F_air_TRIM, 1, 50, 26, {0.61, 0.415, 0.64, 0.435}, 1, 2, kMeasured},
    {"%O2    *10    ", &cBPL::Ao2, 10, 0, 21, {0.595, 0.29, 0.625, 0.31}, 14, 3, kMeasured},
    {"%O2_SP *10    ", &cBPL::Ao2_sp, 10, 0, 22, {0.595, 0.31, 0.625, 0.33}, 12, 1, kSetpoint},
    {"Air/Fuel   *10", &cBPL::Rairfuel, 10, 0, 23, {0.53, 0.365, 0.56, 0.385}, 15, 3, kMeasured},
    {"Air/Fuel_SP*10", &cBPL::Rairfuel_sp, 10, 0, 24, {0.53, 0.385, 0.56, 0.405}, 19, 1, kSetpoint},
    {"F_air_TOP     ", &cBPL::F_air_TOP, 1, 0, -1, {0.56, 0.525, 0.59, 0.545}, 3, 2, kSetpoint},
    {"F_air_BOT     ", &cBPL::F_air_BOT, 1, 0, -1, {0.56, 0.61, 0.59, 0.63}, 5, 2, kSetpoint},
    {"V_bfw         ", &cBPL::Vbfw, 1, 0, -1, {0.895, 0.55, 0.925, 0.57}, 3, 1, kOutput},
    {"V_fuel        ", &cBPL::Vfuel, 1, 0, -1, {0.5, 0.94, 0.53, 0.96}, 6, 1, kOutput},
    {"V_air         ", &cBPL::Vair, 1, 0, -1, {0.595, 0.78, 0.625, 0.8}, 7, 1, kOutput},
    {"F_steam       ", &cBPL::Fsteam, 1, 0, -1, {0.95, 0.125, 0.98, 0.145}, 19, 2, kOutput},
};

// The two air demands shown beside the limits (readout slots 27 and 28).
struct cDemandBox {
    int slot;
    cRect box;
};
constexpr cDemandBox kDemandBoxes[] = {
    {27, {0.56, 0.44, 0.59, 0.46}},
    {28, {0.61, 0.49, 0.64, 0.51}},
};

// ---- the standard controls' places on the BPL panel ----
cStandardLayout BplLayout()
{
    cStandardLayout l;
    l.normalColour = cBPL::kNormalColour;
    l.trendSpan.end2 = theApp.m_BPL.trendSpanMax;
    l.source = {true, {0.33, 0.75, 0.39, 0.84}, kNormalColour};
    l.sourceLayout = 0;
    l.nLoops = 0;
    l.clockHour = {0.733, 0.01, 0.753, 0.04};
    l.clockMinute = {0.758, 0.01, 0.778, 0.04};
    l.clockSecond = {0.784, 0.01, 0.804, 0.04};
    l.clockTime = {0.764, 0.046, 0.804, 0.076};
    l.clockRun = {0.754, 0.082, 0.804, 0.112};
    l.reset = {true, {0.945, 0.915, 0.995, 0.95}, RGB(255, 255, 255)};
    l.exit = {true, {0.945, 0.96, 0.995, 0.995}, RGB(255, 0, 0)};
    l.step = {true, {0.385, 0.94, 0.445, 0.99}, RGB(0, 255, 0)};
    l.stepMode = {true, {0.385, 0.89, 0.445, 0.93}, kNormalColour};
    l.lag = {true, {0.945, 0.825, 0.995, 0.86}, kNormalColour};
    l.log = {true, {0.945, 0.87, 0.995, 0.905}, kNormalColour};
    l.noFilter = {true, {0.33, 0.68, 0.383, 0.73}, kNormalColour};
    return l;
}

// A readout's class for CreateReadout: an array covering every slot of the readout set.
struct cClassFlags {
    int v[cBPL::kReadoutSlots];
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

void cBPL::CreatePanel(PanelHandle panel, DrawContext dc)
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
    cTrendFrame frame{kTrendChannels, labels, colours, styles, widths, "BPL_02.wmf", kReadoutSlots};
    frame.plotArea = {0.032, 0.01, 0.32, 0.86};
    frame.valueColumn = {0.322, 0.01, 0.358, 0.65};
    frame.legend = {0.358, 0.01, 0.406, 0.65};
    CreateStandardPanel(panel, dc, frame, m_trendSet, m_readoutSet);

    // Value boxes over the picture: the trend element, or the readout slot of a scaled channel.
    cClassFlags flags;
    DefineFont(0, "Arial", 8, 1);
    for (const cChannel& ch : kChannels) {
        const int* f = flags.Set(ch.flag);
        if (ch.slot < 0)
            ValueBox(panel, m_trendSet, static_cast<int>(&ch - kChannels), ch.box, f);
        else
            ValueBox(panel, m_readoutSet, ch.slot, ch.box, f);
    }

    CreateFaceplate(panel, m_readoutSet, m_group, kBplFaceplate, Faceplate::Set());

    DefineFont(0, "Arial", 10, 0);
    const cSliderRow process[] = {
        {{0.45, 0.27, 0.465, 0.4}, RGB(0, 255, 0), Rairfuel_max, 0.0, 0.01, 0.2, Rairfuel_sp,
         &OnSetValue<&CKestrelApp::m_BPL, &cBPL::Rairfuel_sp>, -1, {}, 0, 0, false, &idRatioSP},
        {{0.45, 0.43, 0.465, 0.56}, RGB(0, 255, 0), F_air_limitMax, 0.0, 1.0, 10.0, F_air_TOP,
         &OnSetValue<&CKestrelApp::m_BPL, &cBPL::F_air_TOP>, -1, {}, 0, 0, false, &idAirTop},
        {{0.45, 0.58, 0.465, 0.71}, RGB(0, 255, 0), F_air_limitMax, 0.0, 1.0, 10.0, F_air_BOT,
         &OnSetValue<&CKestrelApp::m_BPL, &cBPL::F_air_BOT>, -1, {}, 0, 0, false, &idAirBottom},
        {{0.97, 0.175, 0.985, 0.305}, RGB(0, 255, 0), spanFlow, 0.0, 1.0, 10.0, Fsteam,
         &OnSetValue<&CKestrelApp::m_BPL, &cBPL::Fsteam>, -1, {}, 0, 0, false, &idSteam},
    };
    CreateSliderGroup(panel, m_readoutSet, process, sizeof process / sizeof process[0]);

    DefineFont(0, "Arial", 8, 1);
    for (const cDemandBox& d : kDemandBoxes)
        ValueBox(panel, m_readoutSet, d.slot, d.box, flags.Set(kMeasured));

    cStandardCallbackSet callbacks = Std::Set();
    callbacks.reset = &OnReset;
    DefineFont(0, "Arial", 10, 0);
    CreateStandardControls(panel, m_readoutSet, BplLayout(), callbacks, nullptr, nullptr, m_ids);
    if (!theApp.m_bFilter)
        SetControlColour(panel, m_ids.noFilter, RGB(255, 0, 255), 0);
}

void cBPL::UpdateTrends()
{
    for (int c = 0; c < kTrendChannels; ++c) {
        const cChannel& ch = kChannels[c];
        trendRecord[c] = this->*ch.member * ch.scale + ch.offset;
    }
    PushRecord(m_trendSet, trendRecord, 0);
}

void cBPL::UpdateDisplay()
{
    m_group.RefreshFaceplateValues();

    double* r = readoutRecord;
    FillShellReadouts(r);
    m_group.FillFaceplateReadouts(r);
    r[21] = Ao2;
    r[22] = Ao2_sp;
    r[23] = Rairfuel;
    r[24] = Rairfuel_sp;
    r[25] = F_bfw_TRIM;
    r[26] = F_air_TRIM;
    r[27] = Rairfuel_sp * Ffuel;
    r[28] = Rairfuel_sp * Ffuel + F_air_TRIM;
    PushRecord(m_readoutSet, r, 0);

    // After a restart the process sliders show the restart values.
    if (redrawAll) {
        SetSliderValue(m_hPanel, idRatioSP, Rairfuel_sp);
        SetSliderValue(m_hPanel, idAirTop, F_air_TOP);
        SetSliderValue(m_hPanel, idAirBottom, F_air_BOT);
        SetSliderValue(m_hPanel, idSteam, Fsteam);
    }
    // LAG colour and LOG release; the source switch alone sets the speed under PLANT f/b.
    cDisplayTail tail{m_hPanel, 0, nullptr, nullptr, 0, m_ids.lag, m_ids.log, kNormalColour};
    tail.pinPlantSpeed = false;
    UpdateDisplayTail(tail, redrawAll);

    m_group.RefreshFaceplate(theApp.m_bEntryFb, ClockNow());
}
