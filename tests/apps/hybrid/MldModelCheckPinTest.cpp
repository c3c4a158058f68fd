// MLD's model check against the beds themselves: after a controller interval that rebuilt
// the libraries, every block of every mode is what the bed's own element predicts when it
// is put at that mode's operating point.
#include "MldFixture.h"

#include <functional>
#include <string>

#include "../../plant/ColumnSetup.h"   // RelativeDifference

namespace {

// What each valve mode runs with, written out here from the modes' meaning: the valves
// open (1 feed, 2 product, 3 gas in at end N, 4 exhaust), the held pressure and where the
// model is taken (0 Pmin, 1 mid-way, 2 Pmax).
struct ModeSetting {
    bool open[5];
    int phold;
    int pressure;
};
const ModeSetting kModes[8] = {
    {},
    {{false, false, false, false, false}, 0, 1},   // 1 hold
    {{false, false, true, false, false}, 0, 1},    // 2 product out
    {{false, true, false, false, false}, 0, 2},    // 3 feed
    {{false, true, true, false, false}, 1, 2},     // 4 feed with product at held pressure
    {{false, false, false, false, true}, 0, 1},    // 5 blow-down
    {{false, false, false, true, false}, 0, 2},    // 6 gas in at end N
    {{false, false, false, true, true}, 2, 0},     // 7 purge at held pressure
};

enum { kN = 1, kC = 2, kF1 = 4, kY1 = 8, kY3 = 9, kTau = 10, kLin = 11, kPmax = 13, kPhold = 16 };

// The compositions the libraries must have been built for: the feed's, and the tank's at
// the controller interval (its gas is what valve 3 admits).
struct Gas {
    double y1, y3;
};

// Puts the bed's own element at each mode's operating point and compares its powers with the
// library's blocks of every duration. The bed is changed: only at the end of a case.
void ExpectLibraryIsTheBedsPrediction(cMLD& m, int bed, const cMatrix& lib, Gas gas)
{
    CPlantBlock& e = *m.Bed(bed);
    const unsigned n = unsigned(2 * m.NCells + 12);
    ASSERT_EQ(lib.Cols(), n + 1);
    e.SetSet(kN, m.NCells);
    e.SetSet(kY1, gas.y1 / 100.0);
    e.SetSet(kY3, gas.y3 / 100.0);
    e.SetSet(kLin, 1.0);
    for (int mode = 1; mode <= 7; ++mode) {
        const ModeSetting& s = kModes[mode];
        e.SetProp(1, s.pressure == 0 ? m.Pmin : s.pressure == 2 ? m.Pmax : (m.Pmin + m.Pmax) / 2);
        for (int v = 1; v <= 4; ++v)
            e.SetSet(kF1 + v - 1, s.open[v] ? m.ManualFlow[v][bed] : 0.0);
        e.SetSet(kPhold, s.phold);
        e.Simulate(-m.PlantDt);
        ASSERT_FALSE(e.Refused()) << "mode " << mode;
        ASSERT_EQ(e.GetProp(15), mode);
        for (int d = 1; d <= cMLD::kDurations; ++d) {
            const unsigned row = m.BlockRow(mode, d);
            const int k = d * m.DurStep[bed][mode];
            EXPECT_LT(RelativeDifference(lib.SubMatrix(row, row + n - 1, 1, n), e.GetTransitionPower(m.CtlSteps, k)),
                      1e-12)
                << "bed " << bed << " mode " << mode << " duration " << d;
            EXPECT_LT(
                RelativeDifference(lib.SubMatrix(row, row + n - 1, n + 1, n + 1), e.GetForcedResponse(m.CtlSteps, k)),
                1e-12)
                << "bed " << bed << " mode " << mode << " duration " << d;
        }
    }
}

struct LibraryCase {
    const char* name;
    std::function<void(cMLD&)> change;   // after the 300 s run, before the controller interval
    bool staleA, staleB;                 // the beds whose library the change rebuilds
};

// An edit as the element window's Update leaves it: in the element, noted for the next
// plant interval.
void Edit(cMLD& m, CPlantBlock& e, int set, double value)
{
    e.SetSet(set, value);
    m.Glue().NoteUserEdit(&e.Set[set]);
}

class MldModelCheckPin : public MldTest, public ::testing::WithParamInterface<LibraryCase> {};

TEST_P(MldModelCheckPin, EveryBlockIsTheBedsOwnPrediction)
{
    cMLD& m = Select();
    m.ConfigurePlant();   // the elements outlive a selection: start from their defaults
    theApp.m_bFilter = false;   // DEFAULT CYCLE: the beds move through their modes
    RunTo(m, 300.0);
    GetParam().change(m);
    const Gas gas{m.FeedY1, m.TankY};
    m.ControllerInterval();
    const bool stale[2] = {GetParam().staleA, GetParam().staleB};
    ASSERT_EQ(m.ModelsStale[A], stale[A]);
    ASSERT_EQ(m.ModelsStale[B], stale[B]);
    const cMatrix lib[2] = {m.Library(A), m.Library(B)};
    for (int bed : {A, B})
        if (stale[bed])
            ExpectLibraryIsTheBedsPrediction(m, bed, lib[bed], gas);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MldModelCheckPin,
    ::testing::Values(
        // A full rebuild, as a selection's first interval makes one, after the beds have run.
        LibraryCase{"After300s", [](cMLD& m) { m.RebuildA = m.RebuildB = true; }, true, true},
        // Bed B's own constants typed in its window: they differ from bed A's from here on.
        LibraryCase{"BedBcAndTau",
                    [](cMLD& m) {
                        Edit(m, *m.pAds2, kC, 1.7 * m.pAds2->GetSet(kC));
                        Edit(m, *m.pAds2, kTau, 400.0);
                    },
                    false, true},
        // One constant alone typed in a bed's window: each is its models' on its own.
        LibraryCase{"BedATauAlone", [](cMLD& m) { Edit(m, *m.pAds1, kTau, 400.0); }, true, false},
        LibraryCase{"BedBPmaxAlone", [](cMLD& m) { Edit(m, *m.pAds2, kPmax, 1.25 * m.pAds2->GetSet(kPmax)); },
                    false, true},
        // "N" typed into bed A and not yet overwritten by a plant interval, while the tank moves.
        LibraryCase{"N7WaitingInBedA",
                    [](cMLD& m) {
                        m.pAds1->SetSet(kN, 7.0);
                        m.TankY += 3.0;
                    },
                    true, true},
        // The tank's and the feed's compositions move between plant intervals.
        LibraryCase{"TankAndFeedMove",
                    [](cMLD& m) {
                        m.TankY += 2.5;
                        m.FeedY1 -= 4.0;
                    },
                    true, true}),
    [](const ::testing::TestParamInfo<LibraryCase>& info) { return std::string(info.param.name); });

// A bed that refuses its step reports why once; the model check's predictions on a copy of that
// bed, refused for the same reason, say nothing more.
TEST_F(MldTest, AFaultABedReportedIsNotReportedAgainByTheModelCheck)
{
    for (int bed : {A, B}) {
        SCOPED_TRACE(bed == A ? "bed A" : "bed B");
        cMLD& m = Select();
        m.ConfigurePlant();
        theApp.m_bFilter = false;
        RunTo(m, 300.0);
        testing::internal::CaptureStderr();
        Edit(m, *m.Bed(bed), kTau, 0.0);
        RunTo(m, 302.0);   // the plant interval: the bed refuses its step and says why
        const std::string first = testing::internal::GetCapturedStderr();
        EXPECT_EQ(first, "#### INTERNAL CHECK FAILED : Plant_Block : Tau != 0 ####\n");
        testing::internal::CaptureStderr();
        m.ManualFlow[2][bed] += 1.0;   // the bed's models are stale: every mode predicted again
        RunTo(m, 340.0);
        const std::string later = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(m.ModelsStale[bed]) << "the predictions were refused and are tried again";
        EXPECT_EQ(later, "");
        m.Bed(bed)->SetSet(kTau, 1e8);
    }
}

} // namespace
