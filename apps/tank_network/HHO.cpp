#include "apps/tank_network/HHO.h"

#include "apps/tank_network/TankNetworkPanel.h"
#include "plant/PlantElement.h"

namespace {

// Numbered from 1 in the order of the elements array in Build.
enum { kFeed = 1, kTank1, kTank2, kTank3, kProduct };
// Flow max given to the tank outlets and the product line.
constexpr double kOpen = 9999999.9;

cHHO& App(cTankNetworkApp& a)
{
    return static_cast<cHHO&>(a);
}

void FirstTime(cTankNetworkApp& base)
{
    cHHO& h = App(base);
    h.F1max = 16.045;
    h.F2max = 17.29;
    h.L1max = h.L2max = h.L3max = 12.0;
    h.FrotSliderMax = 10.0;
    // The rotameter line's flow max is the slider's top, 10.
    h.F3max = h.FrotSliderMax;
    h.L1span = 15.7733;
    h.L2span = 15.7378;
    h.L3span = 15.7361;
    h.L1 = h.L2 = h.L3 = 5.0;
    h.Fprod = 5.0;
    h.Gravity23 = 5.0;
    h.Ffeed = 1.0;
    h.Frotameter_sp = h.Ffeed;
    h.FfeedS1 = 1.5;
    h.Feed = h.Ffeed;
    h.FfeedS2 = 2.0;
    h.Gravity12 = 5.0;
    h.Out1 = h.Out2 = h.Out3 = 0.0;
    // With Frotameter_sp at 1.0, the slider starts at 1 / 0.54 - 1.2854, about 0.566.
    h.FrotSlider = cHHO::SliderOf(h.Frotameter_sp);
}

void Build(cTankNetworkApp& base)
{
    cHHO& h = App(base);
    const cNetworkElement elements[] = {
        {.name = "Feed", .tank = false, .head0 = UNDEFINED, .area = UNDEFINED, .level = 0, .levelValue = UNDEFINED},
        {.name = "Tank1", .tank = true, .head0 = 0.0, .area = 65.04, .level = 1, .levelValue = 0.0},
        {.name = "Tank2", .tank = true, .head0 = 0.0, .area = 65.04, .level = 2, .levelValue = 0.0},
        {.name = "Tank3", .tank = true, .head0 = 0.0, .area = 65.04, .level = 3, .levelValue = 0.0},
        {.name = "Product", .tank = false, .head0 = -5.5, .area = UNDEFINED, .level = 0, .levelValue = 0.0},
    };
    const cNetworkLink links[] = {
        {.from = kFeed, .out = 1, .to = kTank1, .in = 1, .props = {{3, h.F3max}}},
        {.from = kFeed, .out = 2, .to = kTank1, .in = 2, .props = {{3, h.F1max}}},
        {.from = kTank1, .out = 1, .to = kTank2, .in = 1, .props = {{3, kOpen}, {5, 1.685}}},
        {.from = kTank2, .out = 1, .to = kTank3, .in = 1, .props = {{3, kOpen}, {5, 1.756}}},
        {.from = kFeed, .out = 3, .to = kTank3, .in = 2, .props = {{3, h.F2max}}},
        {.from = kTank3, .out = 1, .to = kProduct, .in = 1, .props = {{5, 7.896}, {3, kOpen}}},
    };
    h.BuildNetwork(elements, 5, links, 6);
}

void RestartFirst(cTankNetworkApp& base)
{
    cHHO& h = App(base);
    // The setpoint is rebuilt from the slider position, so a restart keeps the slider where it
    // was.
    h.Frotameter_sp = cHHO::FlowOf(h.FrotSlider);
    h.Feed = h.Frotameter_sp;
}

void Exchange(cTankNetworkApp& base)
{
    cHHO& h = App(base);
    cPlantElement* feed = h.Element(kFeed);
    // Property 2 of each feed output is that line's setpoint, paired here with the field for the
    // same line.
    h.glue.Exchange(feed->OutStrProp[2][2], h.F1sp);
    h.glue.Exchange(feed->OutStrProp[1][2], h.Frotameter_sp);
    h.glue.Exchange(feed->OutStrProp[3][2], h.F2sp);
}

void ValueRules(cTankNetworkApp& base)
{
    cHHO& h = App(base);
    cPlantElement& feed = *h.Element(kFeed);
    cTankNetworkApp::SolenoidLineRule(feed, 2, h.F1max);
    cTankNetworkApp::SolenoidLineRule(feed, 3, h.F2max);
    // The rotameter line's set-point is the rotameter's: never negative, at most the slider's top.
    feed.SetValueRule(&feed.OutStrProp[1][2],
                      {.lo = 0.0, .hi = cHHO::FlowOf(h.FrotSliderMax), .undefinedAllowed = false});
}

void ReadBack(cTankNetworkApp& base)
{
    cHHO& h = App(base);
    h.L1 = h.Element(kTank1)->GetProp(5);
    h.L2 = h.Element(kTank2)->GetProp(5);
    h.L3 = h.Element(kTank3)->GetProp(5);
    // Product flow is taken from Tank3's output 1, the link into the product junction.
    h.Fprod = h.Element(kTank3)->GetOutStrProp(1, 1);
    h.Gravity12 = h.Element(kTank1)->GetOutStrProp(1, 1);
    h.Gravity23 = h.Element(kTank2)->GetOutStrProp(1, 1);
    const cPlantElement* feed = h.Element(kFeed);
    h.FfeedS1 = feed->GetOutStrProp(2, 1);
    h.FfeedS2 = feed->GetOutStrProp(3, 1);
    h.Ffeed = feed->GetOutStrProp(1, 1);
    // Feed totals the three feed outputs; the FirstTime values 1.0, 1.5 and 2.0 would give 4.5.
    h.Feed = h.Ffeed + h.FfeedS1 + h.FfeedS2;
    // Keeps the slider in step with a setpoint the exchange may have changed.
    h.FrotSlider = cHHO::SliderOf(h.Frotameter_sp);
}

// Levels 1 and 2 each drive their own solenoid, shutting it above and opening it below; level 3
// shuts solenoid 1 above and opens solenoid 2 below.
constinit const cTankNetworkTable kTable = {
    .code = "HHO",
    .title = "HHO : Hybrid High Order system",
    .defaults = {.speed = 10.0, .trendSpan = 200.0, .stepInterval = 60.0, .logInterval = 10.0,
                 .trendInterval = 1.0, .step = 0.5, .ioInterval = 3.0},
    .tankOfLevel = {kTank1, kTank2, kTank3},
    .firstTime = FirstTime,
    .build = Build,
    .restartFirst = RestartFirst,
    .restartLast = nullptr,
    .feedLine = nullptr,
    .exchange = Exchange,
    .valueRules = ValueRules,
    .readBack = ReadBack,
    .exchangeIO = HhoExchangeIO,
    .logColumns = HhoLogColumns,
    .panel = HhoPanelTable,
    .newControl = nullptr,
    .band = 0.2,
    .nRules = 6,
    .rules = {{.level = 1, .above = true, .solenoid = 1, .open = false},
              {.level = 1, .above = false, .solenoid = 1, .open = true},
              {.level = 2, .above = true, .solenoid = 2, .open = false},
              {.level = 2, .above = false, .solenoid = 2, .open = true},
              {.level = 3, .above = true, .solenoid = 1, .open = false},
              {.level = 3, .above = false, .solenoid = 2, .open = true}},
};

} // namespace

void cHHO::Construct()
{
    cTankNetworkApp::Construct(&kTable);
}
