// The MLD panel's callbacks as the display library calls them: the state after each, the
// colours they leave, the windows they open and close.
#include <functional>

#include "MldPanelFixture.h"

namespace {

using namespace mld;

// The flags the callbacks change, as one comparable record.
struct Flags {
    bool valve[13];
    bool autoA, autoB, combined, kalmanA, kalmanB, kalmanPlots, lpPlots, swap, entries, valves;
    // The defaulted comparison (C++20) compares every member, the valve array element by element,
    // so one comparison covers all the flags a callback might touch.
    bool operator==(const Flags&) const = default;
    // Only column 0 of each Valve row is copied, so a callback that changes another column of a
    // valve goes unseen by these comparisons.
    static Flags Of(const cMLD& m)
    {
        Flags f{};
        for (int k = 0; k < 13; ++k) f.valve[k] = m.Valve[k][0];
        f.autoA = m.AutoA;
        f.autoB = m.AutoB;
        f.combined = m.Combined;
        f.kalmanA = m.KalmanA;
        f.kalmanB = m.KalmanB;
        f.kalmanPlots = m.KalmanPredPlots;
        f.lpPlots = m.LpPredPlots;
        f.swap = m.PredPlotSwap;
        f.entries = m.EntriesChanged;
        f.valves = m.ValvesChanged;
        return f;
    }
};

// Both request flags are cleared before each action, so the expected record starts with them false
// and a case sees only the requests its own callback raises.
void ClearRequests()
{
    theApp.m_MLD.EntriesChanged = false;
    theApp.m_MLD.ValvesChanged = false;
}

struct SwitchCase {
    const char* name;
    PanelCallback callback;
    // A case with kNoId gets id 0 and has no colour checked.
    PanelId id;                          // kNoId: a switch whose id the panel does not keep
    std::function<void(cMLD&)> before;   // the state the switch is moved from
    // The position handed to the callback, e.g. 0, 1 or 2 for the three-way valves VA2 and VB4.
    int position;
    // Applied to a copy of the flags before the move; any flag the callback changes beyond these
    // makes the record comparison fail.
    std::function<void(Flags&)> expect;  // the flags after, from the flags before
    COLORREF colour;                     // of the new position
};

TEST_F(MldPanelTest, SwitchesSetTheirFlagsAndRaiseOnlyTheirRequests)
{
    // Colours for open (green), shut (red) and held (hold); the bed switches use their own colours
    // given per case.
    const COLORREF green = RGB(50, 255, 50), red = RGB(255, 50, 50), hold = RGB(153, 204, 255);
    const SwitchCase cases[] = {
        {"VA2:P to VA2:1 clears :P", &cMLD::OnValveA2, kIdVA2,
         [](cMLD& m) { m.Valve[cMLD::VA2][0] = false; m.Valve[cMLD::VA2P][0] = true; }, 0,
         [](Flags& f) { f.valve[cMLD::VA2] = true; f.valve[cMLD::VA2P] = false; f.valves = true; }, green},
        {"VA2:P to VA2:0 clears both", &cMLD::OnValveA2, kIdVA2,
         [](cMLD& m) { m.Valve[cMLD::VA2][0] = false; m.Valve[cMLD::VA2P][0] = true; }, 1,
         [](Flags& f) { f.valve[cMLD::VA2] = false; f.valve[cMLD::VA2P] = false; f.valves = true; }, red},
        {"VB4:1 to VB4:P", &cMLD::OnValveB4, kIdVB4, [](cMLD& m) { m.Valve[cMLD::VB4][0] = true; }, 2,
         [](Flags& f) { f.valve[cMLD::VB4] = false; f.valve[cMLD::VB4P] = true; f.valves = true; }, hold},
        {"VA1 opened", &cMLD::OnValveA1, kIdVA1, [](cMLD& m) { m.Valve[cMLD::VA1][0] = false; }, 0,
         [](Flags& f) { f.valve[cMLD::VA1] = true; f.valves = true; }, green},
        {"VB3 shut", &cMLD::OnValveB3, kIdVB3, [](cMLD& m) { m.Valve[cMLD::VB3][0] = true; }, 1,
         [](Flags& f) { f.valve[cMLD::VB3] = false; f.valves = true; }, red},
        {"VAB opened", &cMLD::OnValveAB, kIdVAB, [](cMLD& m) { m.Valve[cMLD::VAB][0] = false; }, 0,
         [](Flags& f) { f.valve[cMLD::VAB] = true; f.valves = true; }, green},
        {"A+B combined clears both autos", &cMLD::OnCombineBeds, kIdCombine,
         [](cMLD& m) { m.AutoA = m.AutoB = true; m.Combined = false; }, 0,
         [](Flags& f) { f.combined = true; f.autoA = f.autoB = false; f.valves = true; }, RGB(0, 204, 255)},
        {"A auto clears combined", &cMLD::OnAutoManualA, kIdAutoA, [](cMLD& m) { m.AutoA = false; m.Combined = true; }, 0,
         [](Flags& f) { f.autoA = true; f.combined = false; f.valves = true; }, RGB(102, 255, 51)},
        {"B manual keeps combined", &cMLD::OnAutoManualB, kIdAutoB, [](cMLD& m) { m.AutoB = true; m.Combined = true; }, 1,
         [](Flags& f) { f.autoB = false; f.valves = true; }, RGB(255, 153, 51)},
        {"A direct", &cMLD::OnEstimatorA, kNoId, [](cMLD& m) { m.KalmanA = true; }, 1,
         [](Flags& f) { f.kalmanA = false; }, 0},
        {"B Kalman", &cMLD::OnEstimatorB, kNoId, [](cMLD& m) { m.KalmanB = false; }, 0,
         [](Flags& f) { f.kalmanB = true; }, 0},
        {"normal plots after LP preds", &cMLD::OnPredictionPlots, kNoId, [](cMLD& m) { m.LpPredPlots = true; }, 2,
         [](Flags& f) { f.lpPlots = f.kalmanPlots = false; }, 0},
        {"KALMAN preds", &cMLD::OnPredictionPlots, kNoId, [](cMLD& m) { m.LpPredPlots = true; }, 0,
         [](Flags& f) { f.kalmanPlots = true; f.lpPlots = false; }, 0},
        {"Bpred->Aplot", &cMLD::OnPredictionPlotBed, kNoId, [](cMLD& m) { m.PredPlotSwap = false; }, 1,
         [](Flags& f) { f.swap = true; }, 0},
        {"Apred->Bplot", &cMLD::OnPredictionPlotBed, kNoId, [](cMLD& m) { m.PredPlotSwap = true; }, 0,
         [](Flags& f) { f.swap = false; }, 0},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.name);
        cMLD& m = App();
        // The starting state is set first and the requests cleared after it, so whatever setting
        // up the case raised is not counted.
        c.before(m);
        ClearRequests();
        Flags expected = Flags::Of(m);
        c.expect(expected);
        const int id = c.id == kNoId ? 0 : Id(c.id);
        // Move returns the position the switch had before, which tells which colour must be
        // checked as given back.
        const int previous = Move(c.callback, id, c.position);
        const Flags after = Flags::Of(m);
        EXPECT_TRUE(after == expected);
        if (c.id != kNoId) {
            EXPECT_EQ(Colour(id, c.position), c.colour);
            // When the switch really moved, its old position must be back to kNormal; a position
            // that stays selected keeps its colour.
            if (previous != c.position) {
                EXPECT_EQ(Colour(id, previous), kNormal);
            }
        }
    }
}

TEST_F(MldPanelTest, EntryGaugesAndTankSlidersStoreTheirValueAndRaiseEntriesChanged)
{
    // Pairs a callback with the member it is expected to write.
    struct Entry {
        PanelCallback callback;
        double* member;
    };
    cMLD& m = App();
    const Entry entries[] = {
        {&cMLD::OnSetFlowA1, &m.ManualFlow[1][cMLD::A]}, {&cMLD::OnSetFlowB1, &m.ManualFlow[1][cMLD::B]},
        {&cMLD::OnSetFlowA2, &m.ManualFlow[2][cMLD::A]}, {&cMLD::OnSetFlowB2, &m.ManualFlow[2][cMLD::B]},
        {&cMLD::OnSetFlowA3, &m.ManualFlow[3][cMLD::A]}, {&cMLD::OnSetFlowB3, &m.ManualFlow[3][cMLD::B]},
        {&cMLD::OnSetFlowA4, &m.ManualFlow[4][cMLD::A]}, {&cMLD::OnSetFlowB4, &m.ManualFlow[4][cMLD::B]},
        {&cMLD::OnSetFeedY1, &m.FeedY1}, {&cMLD::OnSetFeedY3, &m.FeedY3}, {&cMLD::OnSetTCSP, &m.TankYsp}, {&cMLD::OnSetTLSP, &m.TankLsp},
        {&cMLD::OnSetRate, &m.Rate}};
    // Each entry gets a distinct value (12.5, 13.5, 14.5, ...), so a value left in a member by an
    // earlier entry cannot pass for this one.
    double value = 12.5;
    for (const Entry& e : entries) {
        ClearRequests();
        const Flags before = Flags::Of(m);
        // The value's address travels in the integer data argument, as the display library hands
        // entry data to callbacks.
        e.callback(Panel(), 0, reinterpret_cast<std::intptr_t>(&value), 0);
        EXPECT_EQ(*e.member, value);
        Flags expected = before;
        // Storing an entry must raise EntriesChanged and nothing else, ValvesChanged included.
        expected.entries = true;
        const Flags after = Flags::Of(m);
        EXPECT_TRUE(after == expected) << value;
        value += 1.0;
    }
    // The shell's sliders too.
    ClearRequests();
    double speed = 20.0;
    // The shell's own speed callback sets the shell's speed and still raises the MLD's
    // EntriesChanged.
    mld::Shell::OnSetSpeed(Panel(), Id(kIdSpeed), reinterpret_cast<std::intptr_t>(&speed), 0);
    EXPECT_EQ(theApp.m_dSpeed, 20.0);
    EXPECT_TRUE(m.EntriesChanged);
}

TEST_F(MldPanelTest, IndicatorPressesOnlyRecolourFromTheirFlags)
{
    cMLD& m = App();
    // The flag is set before the presses, so the colour checked below comes from the flag and not
    // from the press.
    m.Indicator[2] = true;   // PO of bed A
    ClearRequests();
    const Flags before = Flags::Of(m);
    cMLD::OnIndicatorA1(Panel(), Id(kIdPoA), 1, 0);
    cMLD::OnIndicatorA2(Panel(), Id(kIdOcA), 1, 0);
    const Flags after = Flags::Of(m);
    // Pressing an indicator changes no flag and raises no request.
    EXPECT_TRUE(after == before);
    EXPECT_TRUE(m.Indicator[2]);
    EXPECT_FALSE(m.Indicator[0]);
    // PO of bed A shows its colour because its flag is set; OC of bed A stays normal with its flag
    // clear.
    EXPECT_EQ(Colour(Id(kIdPoA), 0), RGB(51, 204, 255));
    EXPECT_EQ(Colour(Id(kIdOcA), 0), kNormal);
}

}  // namespace
