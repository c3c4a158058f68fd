// MLD's trend record with its prediction overlays, and the display refresh.
#include "apps/hybrid/MLD.h"

#include <algorithm>
#include "apps/hybrid/MLD_Callbacks.h"

#include "apps/common/StandardOps.h"
#include "numerics/IntValue.h"
#include "plant/Plant_Block.h"

namespace {

// Resting colour for unlit indicators, also passed to UpdateDisplayTail.
constexpr COLORREF kNormal = RGB(255, 255, 204);

} // namespace

// Fills the 22 trend channels in the order of kTrendLabels: bed A's flows, compositions, amount
// and pressure in 1–9, bed B's in 10–18, the feed compositions in 0 and 19, and the two mode
// channels in 20–21. Prediction overlays may then replace one bed's channels before the record is
// pushed.
void cMLD::UpdateTrends()
{
    const CKestrelApp& app = theApp;
    double* t = TrendValues;
    t[0] = FeedY1;
    t[1] = ValveFlow[1][A];
    t[2] = FlowOut[A][0];
    t[3] = ValveFlow[3][A];
    t[4] = FlowOut[A][1];
    t[5] = yProdEnd[A];
    t[6] = yMid[A];
    t[7] = yFeedEnd[A];
    // Amount in thousands: totals 0 and 4 less SawA[0], the same quantity RuleNextMode tests
    // against 60000. That test is passed at 60 on this channel.
    t[8] = (Totals[A][0] + Totals[A][4] - SawA[0]) / 1000.0;
    // Pressure times 20, as its label 20PA says.
    t[9] = 20.0 * BedP[A];
    t[10] = ValveFlow[1][B];
    t[11] = FlowOut[B][0];
    t[12] = ValveFlow[3][B];
    t[13] = FlowOut[B][1];
    t[14] = yProdEnd[B];
    t[15] = yMid[B];
    t[16] = yFeedEnd[B];
    t[17] = (Totals[A][2] + Totals[A][6] - SawA[1]) / 1000.0;
    t[18] = 20.0 * BedP[B];
    t[19] = FeedY3;
    // Ten times the mode number, so mode 5 plots at 50. The channel drops to 0 while the bed is in
    // auto without a valid plan.
    t[20] = AutoA && !PlanValid[A] ? 0.0 : 10.0 * Mode[A];
    t[21] = AutoB && !PlanValid[B] ? 0.0 : 10.0 * Mode[B];

    if (KalmanPredPlots || LpPredPlots) {
        // Bed A's planned step, interpolated over its duration; an empty record
        // (duration 0) shows its start values rather than dividing by 0.
        const cPredictedStep& r = PredictedStep;
        // Fraction of the planned step elapsed: with T 100 and 25 past t0, a is 0.25, giving 75%
        // start and 25% end. It is not clamped, so past t0+T the line carries on beyond the end
        // values.
        const double a = r.T > 0.0 ? (app.m_dTime - r.t0) / r.T : 0.0;
        auto interpolate = [&](int c) { t[c] = (1.0 - a) * r.start[c] + a * r.end[c]; };
        // Not swapped: bed A's prediction is drawn on bed B's channels. Those channels are zeroed
        // first, so without a valid plan they read 0.
        if (!PredPlotSwap) {
            for (int c : {10, 11, 12, 13, 14, 15, 16, 17, 18, 21})
                t[c] = 0.0;
            if (KalmanPredPlots && PlanValid[A]) {
                // Tank amount scaled so that TankLRef plots at 50.
                t[14] = TankL * 50.0 / TankLRef;
                t[15] = TankY;
                for (int c : {16, 17, 18, 21})
                    interpolate(c);
            } else if (LpPredPlots && PlanValid[A]) {
                for (int c : {10, 11, 14, 15, 16, 17, 18, 21})
                    interpolate(c);
            }
        } else {
            // Swapped: bed B's Kalman estimate is drawn on bed A's channels, which are zeroed
            // first.
            for (int c : {1, 2, 3, 4, 5, 6, 7, 8, 9, 20})
                t[c] = 0.0;
            if (KalmanPredPlots) {
                const cMatrix& X = Xhat[B];
                const unsigned N = unsigned(NCells);
                // The middle cell by Ads2's "N", which the model view may have changed since
                // the last plant interval put it back: kept within the estimate's cells.
                const double n2 = pAds2 ? pAds2->GetSet(1) : double(N);
                // Rounds half of n2 to the nearest cell and keeps it within 1..N. For example, n2
                // 20 gives trunc(10.5) = 10, and n2 0 gives 1.
                const unsigned m = unsigned(std::clamp(TruncatedInt(n2 / 2.0 + 0.5), 1, int(N)));
                // The state at 2N+1 is the divisor for the three compositions. The 1e-10 keeps a
                // zero state from dividing by zero.
                const double D = X.At(2 * N + 1) + 1e-10;
                t[5] = 100.0 * X.At(2 * N - 1) / D;
                t[6] = 100.0 * X.At(2 * m - 1) / D;
                t[7] = 100.0 * X.At(1) / D;
                double ads = 0.0;
                // Sums the even-indexed states 2, 4, …, 2N over all cells.
                for (unsigned i = 1; i <= N; ++i)
                    ads += X.At(2 * i);
                t[8] = ads / 1000.0;
                t[9] = N * X.At(2 * N + 1) / 1800.0;
                t[20] = 0.0;
            }
        }
    }
    PushRecord(hTrendSet, TrendValues, 0);
}

// Fills the six readout sets from the current state and pushes each one. It then refreshes
// sliders, switches and indicators according to the PanelRefresh, ValvesChanged and
// ValveStatesChanged flags, and lastly runs pending model-view window requests.
void cMLD::UpdateDisplay()
{
    const CKestrelApp& app = theApp;
    double* s1 = DisplayValues[0];
    FillShellReadouts(s1);
    s1[11] = ValveFlow[2][A];
    s1[13] = ValveFlow[4][A];
    s1[14] = ValveFlow[2][B];
    s1[15] = ValveFlow[4][B];
    s1[16] = TotAds[A];
    s1[17] = TotAds[B];
    s1[18] = yMid[A];
    s1[19] = yMid[B];
    for (int v = 1; v <= 4; ++v) {
        s1[20 + v] = ManualFlow[v][A];
        s1[24 + v] = ManualFlow[v][B];
    }
    s1[29] = BedPSpare[A];
    s1[30] = BedPSpare[B];

    double* s2 = DisplayValues[1];
    s2[0] = app.m_dTrendRangeReq;
    // Slots 1–8 hold bed A's eight totals and slots 9–16 bed B's, in the order the Amounts text
    // list pairs them.
    for (int k = 0; k < 8; ++k) {
        s2[1 + k] = Totals[A][k];
        s2[9 + k] = Totals[B][k];
    }
    s2[17] = GasTot[A][0];
    s2[18] = GasTot[A][1];
    s2[19] = GasTot[B][0];
    s2[20] = GasTot[B][1];
    // Stored in reverse: bed A's DecisionInfo 2, 1, 0 land in slots 21–23 and bed B's in 24–26.
    for (int b = A; b <= B; ++b)
        for (int k = 0; k < 3; ++k)
            s2[21 + 3 * b + k] = DecisionInfo[b][2 - k];

    double* s3 = DisplayValues[2];
    s3[0] = NoPlan[B];

    double* s4 = DisplayValues[3];
    s4[0] = NoPlan[A];
    for (int p = 0; p <= 5; ++p)
        s4[1 + p] = Plan[A][p];
    for (int k = 1; k <= 8; ++k)
        s4[20 + k] = PlanEndValues[k];

    double* s5 = DisplayValues[4];
    // Only the default-cycle modes have counters on the panel. Slots 1–4 hold the current visit
    // and slots 5–8 the previous one.
    const int cycleModes[4] = {3, 4, 5, 7};
    for (int k = 0; k < 4; ++k) {
        s5[1 + k] = ModeCount[A][cycleModes[k]];
        s5[5 + k] = ModeCountPrev[A][cycleModes[k]];
    }
    s5[21] = TankYsp;
    s5[22] = TankLsp;
    s5[23] = Rate;
    s5[24] = TankY;
    s5[25] = TankL;

    double* s6 = DisplayValues[5];
    for (int j = 1; j <= 4; ++j)
        for (int k = 1; k <= 4; ++k)
            s6[4 * (j - 1) + k] = DurHistory[j][k];

    PushRecord(hReadoutSet1, s1, 0);
    PushRecord(hReadoutSet2, s2, 0);
    PushRecord(hReadoutSet5, s5, 0);
    PushRecord(hReadoutSet4, s4, 0);
    PushRecord(hReadoutSet3, s3, 0);
    PushRecord(hReadoutSet6, s6, 0);

    // The A1 and B1 sliders follow ManualFlow only on a full refresh or after ValvesChanged, so a
    // user dragging them is not overridden each cycle.
    if (PanelRefresh || ValvesChanged) {
        SetSliderValue(hPanel, idFlowA1, ManualFlow[1][A]);
        SetSliderValue(hPanel, idFlowB1, ManualFlow[1][B]);
    }
    if (ValvesChanged) {
        const struct {
            int id;
            bool on;
            COLORREF onColour, offColour;
        } switches[3] = {{idAutoA, AutoA, RGB(102, 255, 51), RGB(255, 153, 51)},
                         {idAutoB, AutoB, RGB(102, 255, 51), RGB(255, 153, 51)},
                         {idCombine, Combined, RGB(0, 204, 255), RGB(255, 153, 204)}};
        for (const auto& s : switches) {
            // Position 0 is the on label of each switch (auto or combined), matching the order of
            // its label block.
            SetControlState(hPanel, s.id, s.on ? 0 : 1);
            SetControlColour(hPanel, s.id, s.on ? s.onColour : s.offColour, s.on ? 0 : 1);
        }
    }
    if (PanelRefresh)
        SetSliderValue(hPanel, idFeedY1, FeedY1);
    // Cleared only after both the sliders and the switches have used it.
    ValvesChanged = false;

    if (ValveStatesChanged) {
        mld::ShowValveSwitches(*this);
        ValveStatesChanged = false;
    }

    // PO of bed A, OC of bed A, PO of bed B, OC of bed B.
    const bool lit[4] = {Indicator[2], Indicator[0], Indicator[3], Indicator[1]};
    const COLORREF litColour[4] = {RGB(51, 204, 255), RGB(207, 253, 9), RGB(51, 204, 255), RGB(207, 253, 9)};
    for (int k = 0; k < 4; ++k)
        SetControlColour(hPanel, idIndicator[k], lit[k] ? litColour[k] : kNormal, 0);

    UpdateDisplayTail({hPanel, idSpeed, nullptr, nullptr, 0, idLag, idLog, kNormal, idDefaultCycle}, PanelRefresh);

    ModelViewGlue->ExecuteWindowRequests();
}
