#include "plant/Plant_MixSplit.h"

#include <algorithm>
#include <cmath>

namespace {

// Names of the junction's and the tank's values (index 0 unused).
const char* const kSetNames[] = {"", "FtotIN", "FtotINSP", "FtotIN Max", "Head0", "Area"};
const char* const kPropNames[] = {"", "FtotOUT", "FtotOUTSP", "FtotOUT Max", "O/F Level", "Level"};
const char* const kStreamPropNames[] = {"", "Flow", "FlowSP", "Flow Max", "Exit Level", "Conductance"};

// Their ranges, beside them (flows in the rigs' units per second, levels and heads in their
// units of height; each also takes the undefined mark, which the hydraulics read as "not set").
// Flows and set points within ±1e4 (the rigs' pumps give 200 at most, and a set point reaches
// the run logs); a "Max" within ±1e8, as the networks give a line without a limit about 1e7.
constexpr cValueRange kFlowRange{-1e4, 1e4}, kMaxFlowRange{-1e8, 1e8}, kLevelRange{-1e3, 1e3};
constexpr cValueRange kComponentRange{0.0, 1e6};
constexpr cValueRange kAreaRange{1e-4, 1e6};          // a floor: a level balance divides by it
// A vessel's balance divides by its "Area" and moves its "Level" from the number there: for a
// tank both are numbers, never the undefined mark (a tank it took would stand still while its
// flows went on). A level is never below the vessel's bottom. A junction holds no level, and its
// "Area" and "Level" may say "none".
constexpr cValueRange kVesselAreaRange{1e-4, 1e6, false}, kVesselLevelRange{0.0, 1e3, false};
constexpr cValueRange kConductanceRange{0.0, 1e4};
// What Integrate writes and never reads: the flows it shows ("FtotIN", "FtotOUT", a stream's
// "Flow", the solved flows). A number typed there is gone at the next step.
constexpr cValueRange kResultFlowRange{.lo = -1e4, .hi = 1e4, .readOnly = true};
const cValueRange kSetRanges[] = {{}, kResultFlowRange, kFlowRange, kMaxFlowRange, kLevelRange, kAreaRange};
const cValueRange kPropRanges[] = {{}, kResultFlowRange, kFlowRange, kMaxFlowRange, kLevelRange, kLevelRange};
const cValueRange kStreamPropRanges[] = {{}, kResultFlowRange, kFlowRange, kMaxFlowRange, kLevelRange, kConductanceRange};

enum { kFtotIN = 1, kFtotINSP = 2, kFtotINMax = 3, kHead0 = 4, kArea = 5 };
enum { kFtotOUT = 1, kFtotOUTSP = 2, kFtotOUTMax = 3, kOverflowLevel = 4, kLevel = 5 };
enum { kFlow = 1, kFlowSP = 2, kFlowMax = 3, kExitLevel = 4, kConductance = 5 };

// An area divides the level balance: only a positive one counts.
bool HasArea(double area)
{
    return IsDefined(area) && area > 0.0;
}

// The smallest cross-section a vessel is taken to have, m2 (a 1 mm2 tube: nothing that holds
// a level is narrower). A smaller positive "Area" (1e-320 gave a level of inf and 0 on
// alternate steps) is taken as this floor, so every finite flow changes the level by a number.
constexpr double kMinArea = 1e-6;

// The area the balance divides by: the entered one, not below the floor.
double VesselArea(double area)
{
    return std::max(area, kMinArea);
}

// The level below which a draining vessel is empty, m: a nanometre, thinner than any film of
// liquid a level means. The step limit (at most half the head difference per step) halves a
// draining vessel's level every step, so without this floor the level would run down through
// every tiny number to a denormal (5e-324) that half a step no longer lowers, and never read 0.
constexpr double kEmptyLevel = 1e-9;

// The level after a step that raises it by rise: never below 0, and 0 once a fall takes it
// below kEmptyLevel (a level that rises, however little, keeps what flowed in).
double NextLevel(double level, double rise)
{
    const double next = level + rise;
    if (next < kEmptyLevel && next < level)
        return 0.0;
    return std::max(0.0, next);
}

// The largest flow magnitude a stream may be asked for, flow units per second: far beyond
// every line of the networks (open lines are 99,999 to 9,999,999.9), far below where the
// flow program's sums and the balances would overflow.
constexpr double kMaxFlow = 1e9;

// A defined bound or demand held at kMaxFlow (values at or below the undefined mark stay).
void LimitFlow(double& v)
{
    if (IsDefined(v) && v > kMaxFlow)
        v = kMaxFlow;
}

} // namespace

CPlantMixSplit::CPlantMixSplit()
{
    JunctionDefaults();
}

void CPlantMixSplit::InitDefaults()
{
    JunctionDefaults();
}

void CPlantMixSplit::JunctionDefaults()
{
    IsJunction = true;
    IsEmpty = false;
    SetName("Junction");
    for (int i = 1; i <= kMaxValues; ++i) {
        SetSetName(i, i <= kArea ? kSetNames[i] : "C IN");
        SetPropName(i, i <= kLevel ? kPropNames[i] : "C(Inside)");
        Set[i] = Prop[i] = UNDEFINED;
    }
    for (int s = 1; s <= kMaxStreams; ++s) {
        SetOutStrName(s, "OutStream");
        for (int j = 1; j <= kMaxValues; ++j) {
            SetOutStrPropName(s, j, j <= kConductance ? kStreamPropNames[j] : "C");
            OutStrProp[s][j] = UNDEFINED;
        }
    }
}

cValueRange CPlantMixSplit::SetRange(int i) const
{
    if (i == kArea && !IsJunction)
        return kVesselAreaRange;
    return i >= 1 && i <= kArea ? kSetRanges[i] : kComponentRange;
}

cValueRange CPlantMixSplit::PropRange(int i) const
{
    if (i == kLevel && !IsJunction)
        return kVesselLevelRange;
    return i >= 1 && i <= kLevel ? kPropRanges[i] : kComponentRange;
}

cValueRange CPlantMixSplit::OutStrPropRange(int, int j) const
{
    return j >= 1 && j <= kConductance ? kStreamPropRanges[j] : kComponentRange;
}

// ---------------------------------------------------------------- flow limits

void CPlantMixSplit::ApplyRestrictions(int s)
{
    const double xl = OutStrProp[s][kExitLevel];
    const double level = Prop[kLevel];
    if (IsDefined(xl) && IsDefined(level) && level < xl)
        FlowHi[s] = 0.0;  // no outflow while the level is below the outlet
    const double destLevel = OutElem[s]->Prop[kLevel];
    if (IsDefined(destLevel) && destLevel < 0.0)
        FlowLo[s] = 0.0;
}

void CPlantMixSplit::ClampDemand(int s, double q)
{
    double d = std::min(q, FlowHi[s]);
    if (d < FlowLo[s])
        d = FlowLo[s];
    FlowDemand[s] = d;
}

void CPlantMixSplit::HeadDrivenStream(int s, double dt, bool limited)
{
    const cPlantElement& dst = *OutElem[s];
    const double cd = OutStrProp[s][kConductance];
    const double xl = OutStrProp[s][kExitLevel];
    const double h0 = Set[kHead0], level = Prop[kLevel], area = Set[kArea];
    const double hs = h0 + level;
    const double hd = dst.Set[kHead0] + dst.Prop[kLevel];

    double a = 99999.0;
    if (HasArea(area) && !IsJunction)
        a = VesselArea(area);
    if (HasArea(dst.Set[kArea]) && dst.Set[kArea] < a && !dst.IsJunction)
        a = VesselArea(dst.Set[kArea]);
    const double dh = hs > hd ? std::min(hs - hd, level) : std::min(hd - hs, dst.Prop[kLevel]);
    double qeq = 0.5 * dh * a / dt;
    double q = hs < hd ? -std::min(cd * std::sqrt(hd - hs), qeq) : std::min(cd * std::sqrt(hs - hd), qeq);
    if (IsDefined(xl)) {
        if (hs < hd)
            q = -std::min(cd * std::sqrt(std::max(0.0, hd - (h0 + xl))), qeq);
        if (level > xl && hs > hd && HasArea(area)) {
            qeq = std::min(qeq, (level - xl) * 0.5 * VesselArea(area) / dt);
            q = std::min(q, qeq);
        }
    }

    if (limited) {
        FlowHi[s] = OutStrProp[s][kFlowMax];
        FlowLo[s] = -OutStrProp[s][kFlowMax];
    } else {
        FlowHi[s] = std::fabs(qeq);
        FlowLo[s] = -std::fabs(qeq);
    }
    ApplyRestrictions(s);
    ClampDemand(s, q);
    const double sp = OutStrProp[s][kFlowSP];
    if (!limited && IsDefined(sp) && sp == 0.0)
        FlowDemand[s] = 0.0;
    FlowMode[s] = kModeHead;
}

void CPlantMixSplit::BoundaryStream(int k, double maxValue, double setpoint)
{
    if (IsDefined(maxValue)) {
        FlowLo[k] = maxValue >= 0.0 ? 0.0 : maxValue;
        FlowHi[k] = std::fabs(maxValue);
    }
    if (IsDefined(setpoint)) {
        double d = setpoint;
        if (IsDefined(FlowLo[k]) && d < FlowLo[k])
            d = FlowLo[k];
        if (IsDefined(FlowHi[k]) && d > FlowHi[k])
            d = FlowHi[k];
        FlowDemand[k] = d;
        FlowMode[k] = kModeSetpoint;
    } else {
        FlowMode[k] = kModeFree;
    }
}

void CPlantMixSplit::CalcFlowLimits(double dt)
{
    for (int k = 0; k < kFlowSlots; ++k)
        FlowMode[k] = FlowHi[k] = FlowLo[k] = FlowDemand[k] = FlowActual[k] = UNDEFINED;

    const double level = Prop[kLevel];
    // A stream is settled by the first pass whose conditions it meets.
    auto open = [this](int s) { return OutElem[s] && !IsDefined(FlowMode[s]); };

    if (IsDefined(Set[kHead0]) && NoutStr > 0) {
        for (int pass = 1; pass <= 2; ++pass) {
            for (int s = 1; s <= NoutStr; ++s) {
                if (!open(s))
                    continue;
                const cPlantElement& dst = *OutElem[s];
                const double fm = OutStrProp[s][kFlowMax];
                const bool limit = pass == 1 ? fm > 0.0 : !IsDefined(fm);
                if (limit && IsDefined(dst.Set[kHead0]) && OutStrProp[s][kConductance] >= 0.0 &&
                    IsDefined(level) && IsDefined(dst.Prop[kLevel]))
                    HeadDrivenStream(s, dt, pass == 1);
            }
        }
    }

    // Pass 3: pump of capacity -"Flow Max" at speed "Conductance".
    for (int s = 1; s <= NoutStr; ++s) {
        const double fm = OutStrProp[s][kFlowMax], cd = OutStrProp[s][kConductance];
        if (!open(s) || !(IsDefined(fm) && fm < 0.0 && IsDefined(cd)))
            continue;
        const double cap = -fm;
        const double u = std::clamp(cd, -1.0, 1.0);
        FlowHi[s] = cap;
        FlowLo[s] = -cap;
        ApplyRestrictions(s);
        ClampDemand(s, u * cap);
        FlowMode[s] = kModePump;
    }

    // Pass 4: fixed rate -"Conductance".
    for (int s = 1; s <= NoutStr; ++s) {
        const double fm = OutStrProp[s][kFlowMax], cd = OutStrProp[s][kConductance];
        if (!open(s) || !(!IsDefined(fm) && IsDefined(cd) && cd <= 0.0))
            continue;
        const double r = -cd;
        FlowHi[s] = r;
        FlowLo[s] = 0.0;
        ApplyRestrictions(s);
        ClampDemand(s, r);
        const double sp = OutStrProp[s][kFlowSP];
        if (IsDefined(sp) && sp == 0.0)
            FlowDemand[s] = 0.0;
        FlowMode[s] = kModePump;
    }

    // Pass 5: set-point or free.
    for (int s = 1; s <= NoutStr; ++s) {
        if (!open(s))
            continue;
        const double fm = OutStrProp[s][kFlowMax];
        if (IsDefined(fm)) {
            FlowLo[s] = fm < 0.0 ? fm : 0.0;
            FlowHi[s] = fm < 0.0 ? 0.0 : fm;
        }
        ApplyRestrictions(s);
        BoundaryStream(s, UNDEFINED, OutStrProp[s][kFlowSP]);
    }

    if (NinStr == 0)
        BoundaryStream(0, Set[kFtotINMax], Set[kFtotINSP]);
    if (NoutStr == 0) {
        BoundaryStream(1, Prop[kFtotOUTMax], UNDEFINED);
        // A sink vessel overflows only once its level reaches "O/F Level".
        if (IsDefined(level) && IsDefined(Prop[kOverflowLevel]) && level < Prop[kOverflowLevel])
            FlowHi[1] = 0.0;
        BoundaryStream(1, UNDEFINED, Prop[kFtotOUTSP]);
    }

    if (IsDefined(level))
        IsEmpty = !IsJunction && level <= 0.0;

    // What reaches the flow program is a flow, whatever was entered or received (a "FlowSP"
    // or "Flow Max" of 1e308, a conductance that multiplies a head into infinity).
    for (int k = 0; k < kFlowSlots; ++k) {
        LimitFlow(FlowHi[k]);
        LimitFlow(FlowLo[k]);
        LimitFlow(FlowDemand[k]);
    }
}

// ---------------------------------------------------------------- integration

void CPlantMixSplit::Integrate(double dt)
{
    // Shown flows.
    if (NinStr == 0)
        Set[kFtotIN] = FlowActual[0];
    if (NoutStr == 0)
        Prop[kFtotOUT] = FlowActual[1];
    for (int s = 1; s <= NoutStr; ++s)
        if (OutElem[s])
            OutStrProp[s][kFlow] = FlowActual[s];

    // Totals by direction.
    double in = 0.0, out = 0.0;
    auto inward = [&](double f) { (f >= 0.0 ? in : out) += std::fabs(f); };
    auto outward = [&](double f) { (f >= 0.0 ? out : in) += std::fabs(f); };
    for (int i = 1; i <= NinStr; ++i)
        if (InElem[i])
            inward(InElem[i]->FlowActual[InElemOutIdx[i]]);
    if (NinStr == 0)
        inward(FlowActual[0]);
    for (int s = 1; s <= NoutStr; ++s)
        if (OutElem[s])
            outward(FlowActual[s]);
    if (NoutStr == 0)
        outward(FlowActual[1]);
    if (NinStr > 0)
        Set[kFtotIN] = in;
    if (NoutStr > 0)
        Prop[kFtotOUT] = out;

    const double level = Prop[kLevel], area = Set[kArea];
    if (NProp == 5) {
        if (IsDefined(level) && HasArea(area) && !IsJunction)
            Prop[kLevel] = NextLevel(level, dt * (in - out) / VesselArea(area));
    } else if (NProp > 5) {
        BalanceComponents(dt, in, out);
    }
    RefreshDialog();
}

void CPlantMixSplit::BalanceComponents(double dt, double in, double out)
{
    const int last = std::min(NProp, kMaxValues);
    double m[kMaxValues + 1] = {};
    for (int i = 1; i <= NinStr; ++i) {
        const cPlantElement* src = InElem[i];
        if (!src)
            continue;
        const int o = InElemOutIdx[i];
        const double f = src->FlowActual[o];
        if (f >= 0.0)
            for (int k = 6; k <= last; ++k)
                m[k] += f * src->OutStrProp[o][k];
    }
    if (NinStr == 0 && FlowActual[0] >= 0.0)
        for (int k = 6; k <= last; ++k)
            m[k] += FlowActual[0] * Set[k];
    for (int s = 1; s <= NoutStr; ++s) {
        const cPlantElement* dst = OutElem[s];
        if (!dst)
            continue;
        const double f = FlowActual[s];
        if (f < 0.0)
            for (int k = 6; k <= last; ++k)
                m[k] += -f * dst->Prop[k];
    }
    if (NoutStr == 0 && FlowActual[1] < 0.0)
        for (int k = 6; k <= last; ++k)
            m[k] += -FlowActual[1] * Prop[k];

    const double l0 = Prop[kLevel], area = Set[kArea];
    if (IsDefined(l0) && HasArea(area)) {
        const double a = VesselArea(area);
        const double l = IsJunction ? l0 : NextLevel(l0, dt * (in - out) / a);
        Prop[kLevel] = l;
        // A hold-up too small to carry the mix (its quotient not a number) keeps it, as an
        // empty vessel does.
        if (l > 0.0)
            for (int k = 6; k <= last; ++k) {
                const double c = (l0 * a * Prop[k] + dt * (m[k] - out * Prop[k])) / (l * a);
                if (std::isfinite(c))
                    Prop[k] = c;
            }
    } else if (in != 0.0) {
        // No hold-up: the flow-weighted mix of what flows in.
        for (int k = 6; k <= last; ++k)
            Prop[k] = m[k] / in;
    }
}

// ---------------------------------------------------------------- dialog

const char* CPlantMixSplit::DialogCaption() const
{
    return DialogTemplate == kJunctionTemplate ? "Junction" : "Tank";
}

void CPlantMixSplit::ShowDialog(int index)
{
    OpenDialog("Element ", index, DialogCaption());
}

void CPlantMixSplit::CloseDialog()
{
    if (Dialog() && DialogOpen)
        Dialog()->Close();
    DialogOpen = false;
}

void CPlantMixSplit::CloseDialogWindow()
{
    if (Dialog() && DialogOpen)
        Dialog()->CloseWindow();
    DialogOpen = false;
}

void CPlantMixSplit::RefreshDialog()
{
    if (DialogOpen && !DialogUpdating && Dialog())
        Dialog()->Refresh();
}
