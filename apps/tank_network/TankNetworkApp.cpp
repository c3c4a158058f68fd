#include "apps/tank_network/TankNetworkApp.h"

#include <algorithm>
#include <cstdio>

#include "apps/common/StandardOps.h"
#include "apps/tank_network/NetworkFlow.h"
#include "numerics/Simplex.h"
#include "plant/InternalCheck.h"
#include "plant/Plant_MixSplit.h"
#include "plant/Plant_Tank.h"
#include "platform/messages/LaterMessage.h"
#include "shell/kestrel.h"

namespace {

constexpr double kUnsetError = -9999.0;   // first entry of Yerr before the first DMC run in DMC mode
constexpr double kShut = 1e-10;           // a line flow at or below this is a shut line
constexpr double kDriftFilter = 0.95;
constexpr int kFineConstant = 1;          // the DMC's fine model only serves G'WG here

// Default step responses, [output L1, L2][input 1, 2][step 1..10].
constexpr double kStepResp[2][2][10] = {
    {{-0.186, -0.317, -0.416, -0.47, -0.502, -0.516, -0.523, -0.525, -0.526, -0.526},
     {-0.036, -0.059, -0.074, -0.081, -0.086, -0.088, -0.09, -0.092, -0.092, -0.092}},
    {{-0.026, -0.044, -0.056, -0.067, -0.078, -0.086, -0.093, -0.098, -0.101, -0.101},
     {0.157, 0.265, 0.366, 0.45, 0.519, 0.569, 0.614, 0.66, 0.694, 0.718}},
};

// Value indexes of the elements.
constexpr int kSetHead0 = 4, kSetArea = 5, kPropLevel = 5;

} // namespace

cTankNetworkApp::cTankNetworkApp()
    : tDMC(dmc.dTLastDmc), DMCPeriod(dmc.dT),
      glue({.elements = Elements,
            .nElements = &NElements,
            .displayState = ElementDisplayState,
            .modelViewOpen = &theApp.m_bModelViewOpen,
            .entriesChanged = &EntriesChanged})
{
}

cTankNetworkApp::~cTankNetworkApp()
{
    for (int n = 1; n <= NElements; ++n) {
        delete Elements[n];
        Elements[n] = nullptr;
    }
}

void cTankNetworkApp::Construct(const cTankNetworkTable* table)
{
    m_table = table;
    m_pTitle = table->title;
    cPlantElement::ResetElementCount();
    theApp.m_bModelViewOpen = false;
}

void cTankNetworkApp::PrintHeader(FILE* log)
{
    cLogColumn c[kMaxLogColumns];
    WriteLogHeader(log, c, m_table->logColumns(*this, c));
}

void cTankNetworkApp::PrintLine(FILE* log)
{
    cLogColumn c[kMaxLogColumns];
    WriteLogLine(log, c, m_table->logColumns(*this, c));
}

void cTankNetworkApp::Destroy()
{
    dmc.Free();
    Yramp.Free();
    Ydrift.Free();
    Yerr.Free();
}

void cTankNetworkApp::Start(bool rebuildOnly, bool firstTime)
{
    CKestrelApp& a = theApp;
    const cTankNetworkTable& t = *m_table;
    TuningInUse = {Wy1, Wy2, Wu1, Wu2, M, Alpha};
    PlantDt = 1.0;
    pidClock.T = 2.0;
    newControlClock.T = 60.0;
    nDV = 1;
    if (dmc.nP == 0 || !rebuildOnly)
        dmc.Setup(kP, kNmv, nDV, kNcv, 60.0, kFineConstant, 4);
    Mh = std::clamp(TuningInUse.M, 1, kP);
    dmc.nM = Mh;

    if (!rebuildOnly) {
        if (firstTime) {
            StartFirstTime(t.defaults, hTrendSet, hReadoutSet1);
            hReadoutSet2 = 0;
            a.m_dTrendRange = a.m_dTrendRangeReq = 12.0;
            a.m_dTrendRangeStamp = 0.0;
            PIDResync = DMCResync = NewControlResync = false;
            Constrained = LPOff = NoSolution = false;
            ActiveIndex = 0;
            LPCorrection = 0.0;
            AUTO = false;
            MANUAL = true;
            DMC = LC1 = LC2 = false;
            NewControl = true;
            t.firstTime(*this);

            Wy1 = 100.0;
            Wy2 = 0.0;
            Wu1 = 100.0;
            Wu2 = 999.0;
            M = 1;
            Alpha = 1.0;
            for (int j = 0; j < 2; ++j) {
                MVlo[j] = 0.0;
                CVlo[j] = 0.0;
                MVhi[j] = 10.0;
                CVhi[j] = 15.0;
                MVramp[j] = 2.0;
            }
            RatioTol = 100.0;
            std::copy(&kStepResp[0][0][0], &kStepResp[0][0][0] + 40, &StepResp[0][0][0]);
            const double kc[2] = {-2.0, 4.0};
            for (int j = 0; j < 2; ++j) {
                Kc[j] = kc[j];
                Ti[j] = 100.0;
                Td[j] = 0.1;
                Tf[j] = 0.1;
                DiffErr[j] = true;
            }

            std::fill(std::begin(ElementDisplayState), std::end(ElementDisplayState), -1);
            // Built once; every later selection gives back the network as it was built, so
            // nothing typed or grown into an element in an earlier selection survives it.
            if (NElements == 0) {
                t.build(*this);
                NormaliseValueCounts();
                builtValues.Take(Elements, NElements);
            } else {
                builtValues.PutBack(Elements, NElements);
            }
            glue.DropUserEdits();   // nothing typed in an earlier selection reaches this one
            std::fill(ElementDisplayState + 1, ElementDisplayState + 1 + NElements, 0);
        }
        StartRestart(t.defaults);
        pidClock.tc = 0.0;
        newControlClock.tc = 0.0;
        dmc.ResetHistories();
        Yerr.Create(kP * kNcv, 1);
        FlowFailures = 0;

        t.restartFirst(*this);
        L1sp = L2sp = L3sp = 7.0;
        L1 = L2 = L3 = 7.0;
        S1 = S2 = false;
        // The manipulated lines follow their shut solenoids; the table adds the feed line.
        mv[0] = S1 * F1max;
        mv[1] = S2 * F2max;
        if (t.restartLast)
            t.restartLast(*this);
        // The nominal flows scale the DMC's LP; the restart's flow setpoints are 0
        // (solenoids shut), so the full line flows stand in for them.
        F1nom = F1max;
        F2nom = F2max;
        PanelRefresh = true;
        TrendSpanMax = 180.0;
        if (!firstTime)
            PutRestartValuesIntoElements();
        t.valueRules(*this);
        // Under ENTRY and PLANT f/b every plant step writes the measured levels into their tanks.
        for (int k = 1; k <= 3; ++k)
            if (cPlantElement* e = Element(t.tankOfLevel[k - 1]))
                e->SetValueWriter(&e->Prop[kPropLevel], {.flag = &theApp.m_bModelFb, .writesWhen = false, .why = [] {
                                      return theApp.m_bEntryFb ? "the level is measured under ENTRY f/b"
                                                               : "the level is measured under PLANT f/b";
                                  }});
    }
    StartDmcModel();
    pid.Apply({Kc, Ti, Td, Tf, DiffErr}, pidClock.T);
}

void cTankNetworkApp::PutRestartValuesIntoElements()
{
    // The restart's values replace the edits of the values exchanged (an edit waiting in the
    // model view, or written by a window and not yet taken, would come back over them at the
    // next plant step); an edit of anything else, such as a tank's level, waits for that step.
    glue.Restart([this] { m_table->exchange(*this); });
}

void cTankNetworkApp::StartDmcModel()
{
    // S: column k + 2(j - 1) the response of L_k to input j; the disturbance's
    // columns (5, 6) are input 2's response scaled; 7 and 8 stay 0.
    dmc.mStepData.Create(kN, 2 * nDV + 6);
    for (unsigned i = 1; i <= kN; ++i) {
        for (unsigned k = 1; k <= 2; ++k)
            for (unsigned j = 1; j <= 2; ++j)
                dmc.mStepData.At(i, k + 2 * (j - 1)) = StepResp[k - 1][j - 1][i - 1];
        dmc.mStepData.At(i, 5) = 0.1 * StepResp[0][1][i - 1];
        dmc.mStepData.At(i, 6) = -0.3 * StepResp[1][1][i - 1];
    }
    const double weights[2] = {TuningInUse.Wy1, TuningInUse.Wy2};
    const double suppressions[2] = {TuningInUse.Wu1, TuningInUse.Wu2};
    dmc.BuildModel(weights, suppressions);
    dmc.mY.Create(kP * kNcv, 1);
    dmc.mYsp.Create(kP * kNcv, 1);
    Ydrift.Create(kP * kNcv, 1);
    Yramp.Create(kP * kNcv, 1);
}

void cTankNetworkApp::Step()
{
    CKestrelApp& a = theApp;
    const cTankNetworkTable& t = *m_table;

    if (a.m_bResync && !PIDResync && !DMCResync && !NewControlResync)
        PIDResync = DMCResync = NewControlResync = true;

    if (pid.Changed({Kc, Ti, Td, Tf, DiffErr}))
        Start(true, false);

    if (a.m_bFirstStep || M != TuningPrev.M) {
        // The LP's move costs follow the horizon setting before the model is resized.
        dmc.nM = std::clamp(M, 1, kP);
        const double u0[2] = {F1nom, F2nom};
        dmc.InitCost(u0);
    }
    const cDmcTuning now{Wy1, Wy2, Wu1, Wu2, M, Alpha};
    if (!(now == TuningPrev)) {
        TuningPrev = now;
        Start(true, false);
    }

    if (a.m_bFirstStep) {
        const double u[3] = {mv[0], mv[1], dist};
        dmc.StartMoves(u);
        Yerr.Create(kP * kNcv, 1);
        Yerr.Fill(kUnsetError);
        a.m_bFirstStep = false;
    }

    while (pidClock.Due(a.m_dTime, PIDResync))
        RunPid();
    while (dmc.ControllerSampleDue(a.m_dTime, DMCResync))
        RunDmc();
    while (newControlClock.Due(a.m_dTime, NewControlResync)) {
        if (t.newControl)
            t.newControl(*this);
        else
            RunOnOffRules();
    }

    ApplySolenoidRule();

    while (a.m_dTime - a.m_dModelTime >= PlantDt) {
        a.m_dModelTime += PlantDt;
        PlantStep();
    }

    if (!PIDResync && !DMCResync && !NewControlResync)
        a.m_bResync = false;
}

void cTankNetworkApp::RunPid()
{
    const cPidBinding io[2] = {
        {.loop = &pid.loops[0], .autoMode = AUTO && LC1, .setpoint = L1sp, .measurement = L1, .output = &mv[0],
         .span = F1max},
        {.loop = &pid.loops[1], .autoMode = AUTO && LC2, .setpoint = L2sp, .measurement = L2, .output = &mv[1],
         .span = F2max},
    };
    RunPidPass(io, 2);
}

void cTankNetworkApp::UpdateModelError()
{
    const cMatrix e = dmc.mY - dmc.mSnow * dmc.mHist;
    const unsigned rows = kP * kNcv;
    if (Yerr.Rows() != rows || Yerr.At(1) == kUnsetError) {
        Yerr = e;
        Ydrift.Create(rows, 1);
        return;
    }
    for (unsigned r = 1; r <= rows; ++r)
        Ydrift.At(r) = kDriftFilter * Ydrift.At(r) + (1.0 - kDriftFilter) * (e.At(r) - Yerr.At(r));
    for (unsigned i = 1; i <= kP; ++i)
        for (unsigned j = 1; j <= kNcv; ++j)
            Yramp.At(kNcv * (i - 1) + j) = i * Ydrift.At(j);
    Yerr = e;
}

void cTankNetworkApp::RunDmc()
{
    const double u[3] = {mv[0], mv[1], dist};
    dmc.PushCoarseMoves(u);
    if (!(AUTO && DMC))
        return;

    const double y[2] = {L1, L2}, ysp[2] = {L1sp, L2sp};
    dmc.FillOutputs(y, ysp);
    UpdateModelError();
    dmc.FillMoveLimits(u, MVlo, MVhi, MVramp);
    dmc.FillOutputLimits(CVlo, CVhi);
    const double u0[2] = {F1nom, F2nom};
    dmc.FillRatio(u0, RatioTol / 100.0);
    dmc.bLpOff = LPOff;
    dmc.dAlpha = Alpha;
    const bool ok = dmc.ConstrainedDMC(kDmcFull);
    NoSolution = dmc.bNoSolution;
    ActiveIndex = dmc.nLpActiveIndex;
    Constrained = false;
    if (!ok)
        return;
    mv[0] = dmc.mUPrev.At(1) + dmc.mDULP.At(1);
    mv[1] = dmc.mUPrev.At(2) + dmc.mDULP.At(2);
    dmc.NoteLpCorrection(u0);
    LPCorrection = dmc.dLpCorrection;
    Constrained = dmc.bLpCorrected;
}

void cTankNetworkApp::RunOnOffRules()
{
    const cTankNetworkTable& t = *m_table;
    if (!(NewControl && AUTO))
        return;
    const double setpoint[3] = {L1sp, L2sp, L3sp};
    for (int i = 0; i < t.nRules; ++i) {
        const cOnOffRule& r = t.rules[i];
        const double level = Level(r.level), sp = setpoint[r.level - 1];
        if (r.above ? level > sp + t.band : level < sp - t.band)
            Solenoid(r.solenoid) = r.open;
    }
}

int cTankNetworkApp::SolenoidLines(cSolenoidLine* out)
{
    out[0] = {&mv[0], &S1, F1max};
    out[1] = {&mv[1], &S2, F2max};
    if (!m_table->feedLine)
        return 2;
    m_table->feedLine(*this, out[2]);
    return 3;
}

void cTankNetworkApp::SolenoidLineRule(cPlantElement& e, int stream, double full)
{
    constexpr int kFlowSP = 2;
    // Every step sets the line to 0 or its full flow from its solenoid: a number between would
    // be dropped, and the undefined mark would read as a shut line.
    e.SetValueRule(&e.OutStrProp[stream][kFlowSP], {.lo = 0.0, .hi = full, .undefinedAllowed = false, .endsOnly = true});
}

void cTankNetworkApp::ApplySolenoidRule()
{
    cSolenoidLine lines[3];
    const int n = SolenoidLines(lines);
    for (int i = 0; i < n; ++i) {
        const double target = *lines[i].open ? lines[i].full : 0.0;
        if (*lines[i].flow != target) {
            *lines[i].flow = target;
            EntriesChanged = ValvesChanged = true;
        }
    }
}

void cTankNetworkApp::ApplyFlowToSolenoidRule()
{
    cSolenoidLine lines[3];
    const int n = SolenoidLines(lines);
    for (int i = 0; i < n; ++i) {
        cSolenoidLine& l = lines[i];
        if (*l.flow <= kShut) {
            if (*l.flow != 0.0 || *l.open) {
                *l.flow = 0.0;
                *l.open = false;
                EntriesChanged = ValvesChanged = true;
            }
        } else if (*l.flow != l.full || !*l.open) {
            *l.flow = l.full;
            *l.open = true;
            EntriesChanged = ValvesChanged = true;
        }
    }
}

void cTankNetworkApp::PlantStep()
{
    const CKestrelApp& a = theApp;
    const cTankNetworkTable& t = *m_table;
    const bool edited = glue.BeginPlantStep();   // the windows' edits into the elements, before they integrate
    t.exchange(*this);
    ApplyFlowToSolenoidRule();

    if (!a.m_bModelFb) {
        // The tank takes the measured level within its range (an empty rig's transmitter reads
        // below the bottom); L1..L3 keep the measured number for the panel, trend and run log.
        for (int k = 1; k <= 3; ++k)
            if (cPlantElement* e = Element(t.tankOfLevel[k - 1]))
                e->SetPropWithinRange(kPropLevel, Level(k));
    } else {
        for (int n = 1; n <= NElements; ++n)
            Elements[n]->CalcFlowLimits(PlantDt);
        SolveNetworkFlows();
        for (int n = 1; n <= NElements; ++n)
            Elements[n]->Integrate(PlantDt);
        t.readBack(*this);
    }
    glue.PlantStepRefresh();

    if (edited)
        PanelRefresh = true;
}

void cTankNetworkApp::SolveNetworkFlows()
{
    const int result = NetworkSolver()(Elements, NElements, m_table->code);
    if (result == cSimplex::kOptimal)
        return;
    if (FlowFailures++ == 0) {
        char text[200];
        std::snprintf(text, sizeof text,
                      "%s: the network flows have no solution (simplex result %d) at t = %.0f s; "
                      "the flows are held at 0 while this lasts.",
                      m_table->code, result, theApp.m_dTime);
        // Inside a plant step: a box opened here would hold the plant under it and drop its time.
        kestrel::dialogs::SayAfterThisEvent(text);
    }
}

void cTankNetworkApp::BuildNetwork(const cNetworkElement* elements, int nElements, const cNetworkLink* links,
                                   int nLinks)
{
    cPlantElement::ResetElementCount();
    for (int i = 0; i < nElements && i < kMaxElements; ++i) {
        const cNetworkElement& d = elements[i];
        cPlantElement* e = d.tank ? static_cast<cPlantElement*>(new CPlantTank) : new CPlantMixSplit;
        Elements[cPlantElement::GetElementCount()] = e;
        e->SetName(d.name);
        if (IsDefined(d.head0))
            e->SetSet(kSetHead0, d.head0);
        if (IsDefined(d.area))
            e->SetSet(kSetArea, d.area);
        const double level = d.level > 0 ? Level(d.level) : d.levelValue;
        if (IsDefined(level))
            e->SetPropWithinRange(kPropLevel, level);
    }
    NElements = cPlantElement::GetElementCount();
    for (int i = 0; i < nLinks; ++i) {
        const cNetworkLink& l = links[i];
        cPlantElement* from = Element(l.from);
        cPlantElement* to = Element(l.to);
        if (!InternalCheck(from && to, m_table->code, "link between elements of the network"))
            continue;
        to->ConnectInput(l.in, from, l.out);
        for (const cStreamProp& p : l.props)
            if (p.index > 0)
                from->SetOutStrProp(l.out, p.index, p.value);
    }
}

void cTankNetworkApp::NormaliseValueCounts()
{
    ::NormaliseValueCounts(Elements, NElements);
}
