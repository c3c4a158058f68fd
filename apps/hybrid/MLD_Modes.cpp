// Valve modes, the valve interlock and bed A's decision instant.
#include "apps/hybrid/MLD.h"

#include "apps/hybrid/MldModes.h"
#include "shell/kestrel.h"

namespace {

using V = cMLD::ValveSetting;

// One row of the interlock: turning `on` on turns the others off and may set a
// bed's pressure-hold code.
struct cInterlockRow {
    V on;
    V off[4];
    int nOff;
    int bed;      // -1: no pressure hold
    int phold;
};

constexpr cInterlockRow kInterlock[] = {
    {.on = V::VA1, .off = {V::VA3, V::VA4, V::VA4P}, .nOff = 3, .bed = -1, .phold = 0},
    {.on = V::VA2, .off = {V::VA3, V::VA4, V::VA4P}, .nOff = 3, .bed = -1, .phold = 0},
    {.on = V::VA3, .off = {V::VA1, V::VA2, V::VAB, V::VA2P}, .nOff = 4, .bed = -1, .phold = 0},
    {.on = V::VA4, .off = {V::VA1, V::VA2, V::VA2P}, .nOff = 3, .bed = -1, .phold = 0},
    {.on = V::VB1, .off = {V::VB3, V::VB4, V::VB4P}, .nOff = 3, .bed = -1, .phold = 0},
    {.on = V::VB2, .off = {V::VB3, V::VB4, V::VB4P}, .nOff = 3, .bed = -1, .phold = 0},
    {.on = V::VB3, .off = {V::VB1, V::VB2, V::VB2P, V::VAB}, .nOff = 4, .bed = -1, .phold = 0},
    {.on = V::VB4, .off = {V::VB1, V::VB2, V::VB2P}, .nOff = 3, .bed = -1, .phold = 0},
    {.on = V::VA2P, .off = {V::VA2, V::VA3, V::VA4, V::VA4P}, .nOff = 4, .bed = cMLD::A, .phold = 1},
    {.on = V::VA4P, .off = {V::VA4, V::VA1, V::VA2, V::VA2P}, .nOff = 4, .bed = cMLD::A, .phold = 2},
    {.on = V::VB2P, .off = {V::VB2, V::VB3, V::VB4, V::VB4P}, .nOff = 4, .bed = cMLD::B, .phold = 1},
    {.on = V::VB4P, .off = {V::VB4, V::VB1, V::VB2, V::VB2P}, .nOff = 4, .bed = cMLD::B, .phold = 2},
};

} // namespace

// Reconciles each valve's commanded state (slot 0) with its last applied state (slot 1), walking
// kInterlock in table order. When two valves that exclude each other are both newly turned on in
// one pass, the earlier row wins: it clears the later valve's command before that row is reached,
// so the later row sees no change. A valve that a later row turns off after its own row has been
// visited keeps its old slot 1 until the next call.
void cMLD::ValveInterlock()
{
    for (const cInterlockRow& r : kInterlock) {
        bool* s = Valve[r.on];
        // An unchanged valve is skipped, so the rest of the row acts only on a transition.
        if (s[0] == s[1])
            continue;
        // Only a turn-on forces the listed valves off and sets a hold code. A turn-off is just
        // recorded below.
        if (s[0]) {
            for (int k = 0; k < r.nOff; ++k)
                Valve[r.off[k]][0] = false;
            if (r.bed >= 0)
                Phold[r.bed] = r.phold;
        }
        // Set on any transition, on or off. UpdateDisplay redraws the valve switches when it sees
        // this flag and then clears it.
        ValveStatesChanged = true;
        s[1] = s[0];
    }
    // The hold codes are finally taken from the commanded P valves: 2P gives 1, otherwise 4P gives
    // 2, otherwise 0. For example, VA2P and VA4P both on gives 1.
    Phold[A] = Valve[VA2P][0] ? 1.0 : Valve[VA4P][0] ? 2.0 : 0.0;
    Phold[B] = Valve[VB2P][0] ? 1.0 : Valve[VB4P][0] ? 2.0 : 0.0;
}

// Writes a mode-table entry onto bed A's commands only, in slot 0; ValveInterlock applies them
// later. Valves 2 and 4 each come in a plain and a P form, and the mode's phold picks which one
// opens. For example, valve[4] set with phold 2 gives VA4 off and VA4P on, while phold 0 or 1
// gives VA4 on.
void cMLD::ApplyModeCommand(int cmd)
{
    // A command that is not a valve mode leaves every valve as it was.
    if (!IsValveMode(cmd))
        return;
    const cValveMode& m = kValveModes[cmd];
    Valve[VA1][0] = m.valve[1];
    Valve[VA2][0] = m.valve[2] && m.phold != 1;
    Valve[VA2P][0] = m.valve[2] && m.phold == 1;
    Valve[VA3][0] = m.valve[3];
    Valve[VA4][0] = m.valve[4] && m.phold != 2;
    Valve[VA4P][0] = m.valve[4] && m.phold == 2;
}

// Bed A's default cycle runs 3, 4, 5, 7 and back to 3, and modes 1 and 6 enter at 3 while mode 2
// enters at 5. The tests are chained, so one call can pass several steps. For example, mode 1
// becomes 3, and then 4 in the same call if BedP[A] is already above 0.95 × Pmax.
int cMLD::RuleNextMode() const
{
    int m = Mode[A];
    if (m == 1 || m == 6)
        m = 3;
    else if (m == 2)
        m = 5;
    if (m == 3 && BedP[A] > 0.95 * Pmax)
        m = 4;
    // Mode 4 ends once totals 0 and 4 together exceed SawA[0] by more than 60000. Mode 7 below
    // uses totals 2 and 6 against SawA[1].
    if (m == 4 && Totals[A][0] + Totals[A][4] - SawA[0] > 60000.0)
        m = 5;
    if (m == 5 && BedP[A] < 1.2 * Pmin)
        m = 7;
    if (m == 7 && Totals[A][2] + Totals[A][6] - SawA[1] > 10000.0)
        m = 3;
    return m;
}

void cMLD::DecisionA()
{
    NarrowFirstRange();
    if (!AutoA)
        PlanValid[A] = false;
    else
        PlanAndDecide();

    // In auto, PlanAndDecide runs first, so it can set ModeCommand[A] before the command is read
    // here.
    int cmd = ModeCommand[A];
    // With bed A in manual and the input filter off (DEFAULT CYCLE pressed), the rule cycle
    // replaces the command.
    if (!AutoA && !theApp.m_bFilter)
        cmd = RuleNextMode();
    if (!IsValveMode(cmd))
        return;
    // Mode counters are kept only while NoPlan[A] is nonzero. On a change, the old count is saved
    // as the previous visit's and the new mode starts at 1/DurStep. Otherwise the count grows by
    // CtlSteps/DurStep each call; for example, CtlSteps 2 and DurStep 10 add 0.2.
    if (NoPlan[A] != 0) {
        const int old = Mode[A];
        if (IsValveMode(old) && cmd != old) {
            ModeCountPrev[A][old] = ModeCount[A][old];
            ModeCount[A][old] = 0.0;
            ModeCount[A][cmd] = 1.0 / DurStep[A][cmd];
        } else if (IsValveMode(old)) {
            ModeCount[A][old] += double(CtlSteps) / DurStep[A][old];
        }
    }
    ApplyModeCommand(cmd);
}
