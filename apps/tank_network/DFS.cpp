/*
 * Sets up the discrete flow system on the shared tank-network framework by handing
 * cTankNetworkApp::Construct a table of hooks and constants. FirstTime seeds the process values,
 * and Build lays out seven elements joined by six links. The restart hooks reset the rotameter
 * entry and derive the feed line's setpoint from the rotameter reading. Exchange passes set-points
 * between element properties and the cDFS fields through glue, ValueRules puts limits on those
 * properties, and ReadBack copies levels and flows back out. Four level rules with a band of 2.0
 * open and shut solenoids 2 and 3 by levels 1 and 2.
 */
#include "apps/tank_network/DFS.h"

#include "apps/tank_network/TankNetworkPanel.h"
#include "plant/PlantElement.h"

namespace {

// Element numbers start at 1 and follow the order of the elements array in Build; the links,
// tankOfLevel and Element() all refer to elements by these numbers.
enum { kFeed = 1, kTank1, kTank2, kSolenoid1, kSolenoid2, kProduct1, kProduct2 };
// Written into property 3 of a solenoid line's output when the line opens; a shut line gets 0
// there instead.
constexpr double kLineMax = 99999.0;   // "Flow Max" of an open solenoid line

// The hooks receive the base class; this cast assumes the object is a cDFS.
cDFS& App(cTankNetworkApp& a)
{
    return static_cast<cDFS&>(a);
}

void FirstTime(cTankNetworkApp& base)
{
    cDFS& d = App(base);
    d.F1max = d.F2max = d.F3max = 10.0;
    d.L1span = d.L2span = 15.0;
    d.L1 = d.L2 = d.L3 = 5.0;
    d.Fprod1 = d.Fprod2 = 5.0;
    d.Gravity12 = 5.0;
    d.FrotScale = 3000.0;
    d.FrotFull = 3000.0;
    d.Fprod1Meas = d.Fprod1;
    d.Fprod2Meas = d.Fprod2;
    d.S1 = true;
    d.S2 = d.S3 = false;
    d.Frot = 1000.0;
    d.FeedFull = d.F3max;
    // With S3 false the product is 0, so the feed starts shut; with S3 on it would be 1000 / 3000
    // x 10 = 3.333.
    d.Ffeed = d.Frot / d.FrotFull * d.S3 * d.FeedFull;
}

void Build(cTankNetworkApp& base)
{
    cDFS& d = App(base);
    const cNetworkElement elements[] = {
        {.name = "Feed", .tank = false, .head0 = UNDEFINED, .area = UNDEFINED, .level = 0, .levelValue = UNDEFINED},
        {.name = "Tank1", .tank = true, .head0 = 0.0, .area = 400.0, .level = 1, .levelValue = 0.0},
        {.name = "Tank2", .tank = true, .head0 = 0.0, .area = 400.0, .level = 2, .levelValue = 0.0},
        {.name = "Solenoid1", .tank = false, .head0 = -10.0, .area = UNDEFINED, .level = 0, .levelValue = 0.0},
        {.name = "Solenoid2", .tank = false, .head0 = -15.0, .area = UNDEFINED, .level = 0, .levelValue = 0.0},
        {.name = "Product1", .tank = false, .head0 = UNDEFINED, .area = UNDEFINED, .level = 0, .levelValue = UNDEFINED},
        {.name = "Product2", .tank = false, .head0 = UNDEFINED, .area = UNDEFINED, .level = 0, .levelValue = UNDEFINED},
    };
    // The feed link's property 2 is Frotameter_sp / FrotScale x FeedFull, zeroed while S3 is shut;
    // the Tank1-to-Tank2 link adds property 4 = 4.0, the outlet height named in the header.
    const cNetworkLink links[] = {
        {.from = kFeed, .out = 1, .to = kTank1, .in = 1,
         .props = {{2, d.Frotameter_sp / d.FrotScale * d.S3 * d.FeedFull}}},
        {.from = kTank1, .out = 2, .to = kTank2, .in = 1, .props = {{3, 999999.9}, {5, 0.5}, {4, 4.0}}},
        {.from = kTank1, .out = 1, .to = kSolenoid1, .in = 1, .props = {{3, 999999.9}, {5, 0.5}}},
        {.from = kSolenoid1, .out = 1, .to = kProduct1, .in = 1, .props = {{3, kLineMax}}},
        {.from = kTank2, .out = 1, .to = kSolenoid2, .in = 1, .props = {{3, 999999.9}, {5, 0.5}}},
        {.from = kSolenoid2, .out = 1, .to = kProduct2, .in = 1, .props = {{3, kLineMax}}},
    };
    // The element and link counts must match the two arrays above.
    d.BuildNetwork(elements, 7, links, 6);
}

void RestartFirst(cTankNetworkApp& base)
{
    App(base).Frotameter_sp = 1000.0;
}

void RestartLast(cTankNetworkApp& base)
{
    cDFS& d = App(base);
    // F3sp comes from the rotameter reading against its full scale: S3 on, Frot 1000, FrotFull
    // 3000 and F3max 10 give 3.333. With FrotScale now 1000, FeedLineFull is Frotameter_sp / 1000
    // x F3max, so an entry of 1000 gives 10.
    d.F3sp = d.S3 * d.F3max * d.Frot / d.FrotFull;
    d.FrotScale = 1000.0;
}

void FeedLine(cTankNetworkApp& base, cSolenoidLine& out)
{
    cDFS& d = App(base);
    // The feed line is described to the framework by its setpoint, its solenoid and its full flow
    // at the present rotameter entry.
    out = {&d.F3sp, &d.S3, d.FeedLineFull()};
}

// A solenoid line's set-point, exchanged: what its boxes take (SolenoidLineRule: 0 or the
// line's full flow) is taken, and the step's solenoid rule shuts or opens the line by it.
// "Flow Max" follows the solenoid as the step leaves it, so a line opened by typing runs now.
void ExchangeLine(cDFS& d, cPlantElement* e, double& flow, bool open)
{
    double& setpoint = e->OutStrProp[1][2];
    d.glue.Exchange(setpoint, flow);
    // A typed setpoint opens the line when it is positive and shuts it at zero; an untyped one
    // leaves the line following the solenoid.
    const bool opens = d.glue.IsUserEdit(&setpoint) ? flow > 0.0 : open;
    // A bool times kLineMax gives either 0 or 99999.
    e->SetOutStrProp(1, 3, opens * kLineMax);
}

void ValueRules(cTankNetworkApp& base)
{
    cDFS& d = App(base);
    cTankNetworkApp::SolenoidLineRule(*d.Element(kSolenoid1), 1, d.F1max);
    cTankNetworkApp::SolenoidLineRule(*d.Element(kSolenoid2), 1, d.F2max);
    for (int e : {kSolenoid1, kSolenoid2})
        d.Element(e)->SetValueWriter(&d.Element(e)->OutStrProp[1][3]);   // follows the solenoid
    // The feed line's set-point sets the rotameter (whose slider ends at the line's full scale).
    cPlantElement& feed = *d.Element(kFeed);
    // Typed feed setpoints are held within 0 to F3max and may not be left undefined.
    feed.SetValueRule(&feed.OutStrProp[1][2], {.lo = 0.0, .hi = d.F3max, .undefinedAllowed = false});
}

void Exchange(cTankNetworkApp& base)
{
    cDFS& d = App(base);
    ExchangeLine(d, d.Element(kSolenoid1), d.F1sp, d.S1);
    ExchangeLine(d, d.Element(kSolenoid2), d.F2sp, d.S2);
    double& feedSp = d.Element(kFeed)->OutStrProp[1][2];
    // The edit flag is read before glue.Exchange runs on the same setpoint.
    const bool taken = d.glue.IsUserEdit(&feedSp);
    // The rotameter entry sets the feed line's flow as well.
    d.glue.Exchange(feedSp, d.F3sp, &d.Frotameter_sp);
    // When a typed feed setpoint differs from what the rotameter entry gives (FeedLineFull x S3,
    // which is 0 while S3 is shut), the entry is worked back from it: F3sp 5, F3max 10 and
    // FrotScale 1000 give 500.
    if (taken && d.FeedLineFull() * d.S3 != d.F3sp) {
        d.Frotameter_sp = d.F3sp / d.F3max * d.FrotScale;
        d.EntriesChanged = d.ValvesChanged = true;
    }
}

void ReadBack(cTankNetworkApp& base)
{
    cDFS& d = App(base);
    // Tank levels are each tank's property 5; the product flows are property 1 of the product
    // junctions.
    d.L1 = d.Element(kTank1)->GetProp(5);
    d.L2 = d.Element(kTank2)->GetProp(5);
    d.Fprod1Meas = d.Element(kProduct1)->GetProp(1);
    d.Fprod2Meas = d.Element(kProduct2)->GetProp(1);
    // Gravity12 is the flow on Tank1's output 2, the link into Tank2.
    d.Gravity12 = d.Element(kTank1)->GetOutStrProp(2, 1);
    d.Ffeed = d.Element(kFeed)->GetOutStrProp(1, 1);
    // Frot rescales the feed flow to the rotameter's full range: Ffeed 5, FeedFull 10 and FrotFull
    // 3000 give 1500.
    d.Frot = d.Ffeed / d.FeedFull * d.FrotFull;
    d.Fprod1 = d.Fprod1Meas;
    d.Fprod2 = d.Fprod2Meas;
}

// Level 1 drives solenoid 2 and level 2 drives solenoid 3, each opening above and shutting below;
// only two levels have tanks, so the third slot of tankOfLevel is 0.
constinit const cTankNetworkTable kTable = {
    .code = "DFS",
    .title = "DFS : Discrete Flow System",
    .defaults = {.speed = 10.0, .trendSpan = 200.0, .stepInterval = 60.0, .logInterval = 10.0,
                 .trendInterval = 1.0, .step = 0.5, .ioInterval = 3.0},
    .tankOfLevel = {kTank1, kTank2, 0},
    .firstTime = FirstTime,
    .build = Build,
    .restartFirst = RestartFirst,
    .restartLast = RestartLast,
    .feedLine = FeedLine,
    .exchange = Exchange,
    .valueRules = ValueRules,
    .readBack = ReadBack,
    .exchangeIO = DfsExchangeIO,
    .logColumns = DfsLogColumns,
    .panel = DfsPanelTable,
    .newControl = nullptr,
    .band = 2.0,
    .nRules = 4,
    .rules = {{.level = 1, .above = true, .solenoid = 2, .open = true},
              {.level = 1, .above = false, .solenoid = 2, .open = false},
              {.level = 2, .above = true, .solenoid = 3, .open = true},
              {.level = 2, .above = false, .solenoid = 3, .open = false}},
};

} // namespace

void cDFS::Construct()
{
    cTankNetworkApp::Construct(&kTable);
}
