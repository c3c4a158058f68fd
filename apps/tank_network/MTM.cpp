/*
 * Fills the table of hooks that the shared tank-network application calls for the MTM plant. The
 * hooks supply the first-time values, the six-element, seven-link network, the restart values, the
 * binding of three line values to element properties and their value rules, the read-back of
 * levels and flows after a plant step, and the integer-program run for New Control. Every hook
 * receives the base cTankNetworkApp and casts it to cMTM, so it may only run on a cMTM object.
 * Construct hands kTable to the base, and every element number used by the hooks is one of the
 * constants below.
 */
#include "apps/tank_network/MTM.h"

#include "apps/tank_network/TankNetworkPanel.h"
#include "plant/PlantElement.h"

namespace {

// Element numbers counted from 1 in the order Build lists its elements, so reordering that list
// changes which element each name reaches.
enum { kFeed1 = 1, kFeed2, kProduct, kOverflow, kPrimary, kSecondary };

cMTM& App(cTankNetworkApp& a)
{
    // Unchecked downcast, valid only because these functions are reached through kTable, which
    // only cMTM::Construct installs.
    return static_cast<cMTM&>(a);
}

void FirstTime(cTankNetworkApp& base)
{
    cMTM& m = App(base);
    // Full flows of the two solenoid lines; the value rules, panel sliders and I/O exchange use
    // them as the open flow and the output span.
    m.F1max = m.F2max = 10.0;
    m.L1span = m.L2span = m.L3span = 15.0;
    m.SplitMax = 1.0;
    m.L1 = m.L2 = m.L3 = 5.0;
    m.Fprod = 5.0;
    // FOverflow shows the integer program's status, so it starts at 0 until the first New Control
    // run.
    m.FOverflow = m.LPx = m.LPy = 0.0;
    m.Ffeed1 = 1.5;
    m.Ffeed2 = 5.0;
    m.FbypassT2 = 2.0;
    m.FsplitT1 = 1.0;
    m.Fprimary = 5.0;
}

void Build(cTankNetworkApp& base)
{
    cMTM& m = App(base);
    // UNDEFINED leaves a set value or level untouched; a level of 1 or 2 makes the tank start from
    // the application's L1 or L2 instead of levelValue.
    const cNetworkElement elements[] = {
        {.name = "Feed1", .tank = false, .head0 = UNDEFINED, .area = UNDEFINED, .level = 0, .levelValue = UNDEFINED},
        {.name = "Feed2", .tank = false, .head0 = UNDEFINED, .area = UNDEFINED, .level = 0, .levelValue = UNDEFINED},
        {.name = "Product", .tank = false, .head0 = 0.0, .area = UNDEFINED, .level = 0, .levelValue = 0.0},
        {.name = "Overflow", .tank = false, .head0 = 10.0, .area = UNDEFINED, .level = 0, .levelValue = 0.0},
        {.name = "Primary Tank", .tank = true, .head0 = 0.0, .area = 20.0, .level = 1, .levelValue = 0.0},
        {.name = "Secondary Tank", .tank = true, .head0 = 0.0, .area = 20.0, .level = 2, .levelValue = 0.0},
    };
    // Each link joins output out of from to input in of to; props are (stream property index,
    // value) pairs written on the sender's output, index 2 being the flow setpoint that
    // SolenoidLineRule bounds and index 5 on Feed2's output 1 the split valve opening.
    const cNetworkLink links[] = {
        {.from = kFeed1, .out = 1, .to = kPrimary, .in = 1, .props = {{2, m.Ffeed1}, {3, 5.0}}},
        {.from = kFeed2, .out = 1, .to = kPrimary, .in = 2, .props = {{3, -5.0}, {5, 0.5}}},   // a pump of capacity 5
        {.from = kFeed2, .out = 2, .to = kSecondary, .in = 1, .props = {{2, m.FbypassT2}, {3, 5.0}}},
        {.from = kPrimary, .out = 1, .to = kSecondary, .in = 2, .props = {{3, 10.0}, {5, 5.0}}},
        {.from = kSecondary, .out = 1, .to = kProduct, .in = 1, .props = {{3, 10.0}, {5, 5.0}}},
        {.from = kSecondary, .out = 2, .to = kOverflow, .in = 1, .props = {{5, 8.0}, {3, 10.0}, {4, 10.0}}},
        {.from = kPrimary, .out = 2, .to = kOverflow, .in = 2, .props = {{5, 8.0}, {3, 10.0}, {4, 10.0}}},
    };
    // The counts must match the two arrays; BuildNetwork also stops at kMaxElements.
    m.BuildNetwork(elements, 6, links, 7);
}

void RestartFirst(cTankNetworkApp& base)
{
    // Valve_SplitT1 is a reference to dist, so this opens the split valve halfway for the DMC's
    // disturbance input too.
    App(base).Valve_SplitT1 = 0.5;
}

void RestartLast(cTankNetworkApp& base)
{
    // Runs after the base restart has set the solenoid lines, restoring the split valve's full
    // scale.
    App(base).SplitMax = 1.0;
}

void Exchange(cTankNetworkApp& base)
{
    cMTM& m = App(base);
    // Binds element properties to application values: Feed1's output 1 flow setpoint to Feed1sp,
    // Feed2's output 1 property 5 to the split valve, Feed2's output 2 flow setpoint to
    // BypassT2sp.
    m.glue.Exchange(m.Element(kFeed1)->OutStrProp[1][2], m.Feed1sp);
    m.glue.Exchange(m.Element(kFeed2)->OutStrProp[1][5], m.Valve_SplitT1);
    m.glue.Exchange(m.Element(kFeed2)->OutStrProp[2][2], m.BypassT2sp);
}

void ValueRules(cTankNetworkApp& base)
{
    cMTM& m = App(base);
    cTankNetworkApp::SolenoidLineRule(*m.Element(kFeed1), 1, m.F1max);
    cTankNetworkApp::SolenoidLineRule(*m.Element(kFeed2), 2, m.F2max);
    // The split line's conductance is the split valve's opening, 0 to its full scale.
    cPlantElement& feed2 = *m.Element(kFeed2);
    // Unlike the solenoid lines this rule is not endsOnly, so any opening from 0 to SplitMax is
    // kept.
    feed2.SetValueRule(&feed2.OutStrProp[1][5], {.lo = 0.0, .hi = m.SplitMax, .undefinedAllowed = false});
}

void ReadBack(cTankNetworkApp& base)
{
    cMTM& m = App(base);
    // Property 5 is the tank level; the base calls readBack only after a model-feedback plant
    // step.
    m.L1 = m.Element(kPrimary)->GetProp(5);
    m.L2 = m.Element(kSecondary)->GetProp(5);
    m.Fprod = m.Element(kSecondary)->GetOutStrProp(1, 1);
    m.Ffeed1 = m.Element(kFeed1)->GetSet(1);
    m.Ffeed2 = m.Element(kFeed2)->GetSet(1);
    m.FbypassT2 = m.Element(kFeed2)->GetOutStrProp(2, 1);
    m.FsplitT1 = m.Element(kFeed2)->GetOutStrProp(1, 1);
    m.Fprimary = m.Element(kPrimary)->GetOutStrProp(1, 1);
    // The integer program's status code is shown as a flow value, so 98 means not run and 0
    // optimal.
    m.FOverflow = m.LPStatus;
    m.LPx = m.LPSolution[0];
    m.LPy = m.LPSolution[1];
}

void NewControlRun(cTankNetworkApp& base)
{
    // Having a newControl hook means the base's on/off rules never run for MTM.
    App(base).RunIntegerProgram();
}

// feedLine is null, so only the two solenoid lines exist; tankOfLevel gives no tank for L3, and
// nRules is 0 with no rules.
constinit const cTankNetworkTable kTable = {
    .code = "MTM",
    .title = "MTM : Modular Tank Model",
    .defaults = {.speed = 10.0, .trendSpan = 400.0, .stepInterval = 60.0, .logInterval = 10.0,
                 .trendInterval = 1.0, .step = 0.5, .ioInterval = 3.0},
    .tankOfLevel = {kPrimary, kSecondary, 0},
    .firstTime = FirstTime,
    .build = Build,
    .restartFirst = RestartFirst,
    .restartLast = RestartLast,
    .feedLine = nullptr,
    .exchange = Exchange,
    .valueRules = ValueRules,
    .readBack = ReadBack,
    .exchangeIO = MtmExchangeIO,
    .logColumns = MtmLogColumns,
    .panel = MtmPanelTable,
    .newControl = NewControlRun,
    .band = 0.0,
    .nRules = 0,
    .rules = {},
};

} // namespace

void cMTM::Construct()
{
    // Must run before Start, which reads the table through m_table.
    cTankNetworkApp::Construct(&kTable);
}
