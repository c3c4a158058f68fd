#include "apps/hybrid/MLD.h"

#include <algorithm>
#include <cmath>

#include "numerics/IntValue.h"
#include "plant/Plant_Block.h"
#include "plant/ui/ModelViewGlue.h"
#include "shell/RunControl.h"
#include "shell/kestrel.h"

namespace {

const cShellDefaults kDefaults{.speed = 40.0, .trendSpan = 3600.0, .stepInterval = 60.0, .logInterval = 10.0,
                               .trendInterval = 1.0, .step = 0.5, .ioInterval = 3.0};

// Value indexes of the adsorber elements.
enum SetIndex { kSetN = 1, kSetC, kSetK, kSetF1, kSetF2, kSetF3, kSetF4, kSetY1, kSetY3, kSetTau, kSetLin,
                kSetPmin, kSetPmax, kSetYmax, kSetNstep, kSetPhold };
enum PropIndex { kPropP = 1, kPropTotAds, kPropF2a, kPropF4a, kPropW1tot, kPropTotAgas = 13, kPropTotNgas,
                 kPropMode, kPropSaw1, kPropSaw3, kPropTPred };
enum CellValue { kCellFu = 1, kCellFd, kCellY, kCellW, kCellYs };

const char* const kSetNames[] = {"", "N", "c", "k", "F1", "F2", "F3", "F4", "y1", "y3", "Tau", "Lin",
                                 "Pmin", "Pmax", "ymax", "Nstep", "Phold"};
const char* const kPropNames[] = {"", "P", "TotAds", "F2a", "F4a", "w1tot", "w2tot", "w3tot", "w4tot",
                                  "W1tot", "W2tot", "W3tot", "W4tot", "TotAgas", "TotNgas", "Mode",
                                  "w1W1saw", "w3W3saw", "t_pred"};
const char* const kCellNames[] = {"", "Fu", "Fd", "y", "w", "ys"};

constexpr double kGasPerPressure = 600.0 * 3.0;   // a bed holds this much gas per unit of pressure
constexpr double kTankFloor = 1e-10;

// An end element: "N" = 0 passes its values through.
void ConfigureEnd(CPlantBlock& e, const char* name)
{
    e.ClearNames();
    e.SetName(name);
    e.SetSetName(kSetN, "N");
    e.BuildEnd();
}

} // namespace

// ---------------------------------------------------------------- lifecycle

void cMLD::Construct()
{
    for (cMatrix* m : {&ModelsA, &ModelsB, &Ident})
        m->Create(0, 0);
    for (int b = A; b <= B; ++b)
        for (cMatrix* m : {&Xhat[b], &Ymeas[b], &Qk[b], &Rk[b], &Kgain[b], &Ck[b], &Pk[b]})
            m->Create(0, 0);
    pszTitle = "MLD : Mixed Logical Dynamical large systems";
    // Made before the count starts again: no number of the network is theirs.
    for (CPlantBlock*& copy : ModelBed)
        if (!copy)
            copy = new CPlantBlock;
    cPlantElement::ResetElementCount();
    ModelViewGlue = std::make_unique<kestrel::plant_ui::cModelViewGlue>(kestrel::plant_ui::cModelViewBinding{
        .elements = Elements,
        .nElements = &NElements,
        .displayState = ElementDisplayState,
        .modelViewOpen = &theApp.m_bModelViewOpen,
        .entriesChanged = &EntriesChanged,
        .namedOnly = true});
    SetModelViewOpen(false);
    ValveStatesChanged = true;
    std::fill(std::begin(Elements), std::end(Elements), nullptr);
}

void cMLD::Destroy()
{
    if (ModelViewGlue) {
        ModelViewGlue->Release();
        ModelViewGlue.reset();
    }
    for (int b = B; b >= A; --b)
        for (cMatrix* m : {&Pk[b], &Ck[b], &Kgain[b], &Rk[b], &Qk[b], &Ymeas[b], &Xhat[b]})
            m->Free();
    for (cMatrix* m : {&Ident, &ModelsB, &ModelsA})
        m->Free();
    // The object owns its elements; the program ends without them.
    for (int e = 1; e <= NElements; ++e) {
        if (Elements[e]) {
            Elements[e]->ReleaseDialog();
            delete Elements[e];
        }
        Elements[e] = nullptr;
    }
    NElements = 0;
    pExog = pAds1 = pAds2 = pDest = nullptr;
    for (CPlantBlock*& copy : ModelBed) {
        delete copy;
        copy = nullptr;
    }
}

void cMLD::Start(bool rebuildOnly, bool firstTime)
{
    CKestrelApp& a = theApp;
    PlantDt = 2.0;
    CtlSteps = 5;
    CtlInterval = CtlSteps * PlantDt;
    if (rebuildOnly)
        return;

    if (firstTime) {
        StartFirstTime(kDefaults);
        a.m_dTrendRange = a.m_dTrendRangeReq = 100.0;
        a.m_dTrendRangeStamp = 0.0;
        CtlResync = false;
        hTrendSet = hReadoutSet1 = hReadoutSet2 = hReadoutSet3 = hReadoutSet4 = hReadoutSet5 = hReadoutSet6 = 0;

        AutoA = AutoB = Combined = false;
        PredPlotSwap = KalmanPredPlots = LpPredPlots = false;
        std::fill(std::begin(Indicator), std::end(Indicator), false);

        AdsK = 0.3;
        AdsC = 0.05;
        Pmin = 1.0;
        Pmax = 4.5;
        Pmid = (Pmin + Pmax) / 2.0;
        for (int b = A; b <= B; ++b) {
            const double flows[5] = {0.0, 60.0, 40.0, 30.0, 40.0};
            for (int v = 1; v <= 4; ++v)
                ManualFlow[v][b] = flows[v];
        }
        FeedY1 = 79.0;
        FeedY3 = 5.0;
        NCells = 9;
        for (int b = A; b <= B; ++b) {
            yProdEnd[b] = yFeedEnd[b] = yMid[b] = BedPSpare[b] = 0.0;
            BedP[b] = Pmin;
            TotAds[b] = BedP[b] * kGasPerPressure * FeedY1 / 100.0 / AdsC;
            std::fill(std::begin(Totals[b]), std::end(Totals[b]), 4000.0);
        }
        PrevW2[0] = Totals[A][1];
        PrevW2[1] = Totals[A][5];
        SawA[0] = Totals[A][0] + Totals[A][4];
        SawA[1] = Totals[A][2] + Totals[A][6];
        SawB[0] = Totals[B][0] + Totals[B][4];
        SawB[1] = Totals[B][2] + Totals[B][6];

        for (auto& v : Valve)
            v[0] = v[1] = false;
        Phold[A] = Phold[B] = 0.0;

        Lin[A] = true;
        Lin[B] = false;
        PlanValid[A] = PlanValid[B] = false;
        NoPlan[A] = NoPlan[B] = 99;
        for (auto& d : DecisionInfo)
            std::fill(std::begin(d), std::end(d), 99);
        std::fill(std::begin(IoSpan), std::end(IoSpan), 100.0);
        RebuildA = RebuildB = true;
        ModelsStale[A] = ModelsStale[B] = true;
        Mode[A] = Mode[B] = 1;
        Countdown[A] = Countdown[B] = 0;

        NModes = 7;
        NGlobal = 12;
        NState = NGlobal + 2 * NCells;
        const unsigned rows = unsigned(NModes * kDurations * NState), cols = unsigned(NState + 1);
        ModelsA.Create(rows, cols, 0.0);
        ModelsB.Create(rows, cols, 0.0);
        // Empty libraries: no mode has a model to raise blocks from until the next check.
        for (int b = A; b <= B; ++b)
            for (int m = 0; m < 8; ++m) {
                ModePowers[b][m] = cReducedPowers{};
                BlocksBuilt[b][m] = 0;
            }

        for (int b = A; b <= B; ++b)
            for (int m = 1; m <= 7; ++m)
                ModeCount[b][m] = ModeCountPrev[b][m] = 0.0;
        std::fill(std::begin(Plan[B]), std::end(Plan[B]), 0);
        for (auto& h : DurHistory)
            std::fill(std::begin(h), std::end(h), 0);

        const int durA[8] = {0, 5, 2, 3, 8, 10, 2, 3}, durB[8] = {0, 5, 2, 2, 10, 10, 2, 2};
        std::copy(durA, durA + 8, DurStep[A]);
        std::copy(durB, durB + 8, DurStep[B]);

        RateRef = 100.0;
        TankLRef = 10000.0;
        TankLsp = TankLRef;
        TankL = TankLsp;
        Rate = RateRef;
        TankY = 20.0;
        TankYsp = 10.0;
        tPred = 0.0;
        for (int v = 1; v <= 4; ++v)
            ShadowFlow[v][A] = ShadowFlow[v][B] = -99.0;
        ShadowY1 = ShadowY3 = -99.0;

        const unsigned n = unsigned(NState);
        GasPerCell0 = BedP[A] * kGasPerPressure / NCells;
        for (int b = A; b <= B; ++b) {
            Xhat[b].Create(n, 1, 0.0);
            Ymeas[b].Create(3, 1, 0.0);
            Qk[b].Create(n, n, 0.0);
            Pk[b].Create(n, n, 0.0);
            Rk[b].Create(3, 3, 0.0);
            Ck[b].Create(3, n, 0.0);
            for (int i = 1; i <= NCells; ++i) {
                Xhat[b].At(2 * i - 1) = FeedY1 * GasPerCell0 / 100.0;
                Xhat[b].At(2 * i) = TotAds[b] / NCells;
            }
            Xhat[b].At(2 * NCells + 1) = GasPerCell0;
            Ck[b].At(1, 1) = 1.0;
            Ck[b].At(2, 2 * NCells - 1) = 1.0;
            Ck[b].At(3, 2 * NCells + 1) = 1.0;
            for (unsigned i = 1; i <= 3; ++i)
                Rk[b].At(i, i) = -99.0;
            for (unsigned i = 1; i <= unsigned(2 * NCells); ++i)
                Qk[b].At(i, i) = 0.1;
            for (unsigned i = 1; i <= n; ++i)
                Pk[b].At(i, i) = 0.1;
            Kgain[b].Create(n, 3, 0.0);
        }
        Ident.Identity(n);
        KalmanA = KalmanB = false;

        std::fill(std::begin(ElementDisplayState) + 1, std::end(ElementDisplayState), -1);
        // Built once; every later selection first gives back every element's values as built,
        // so nothing typed or grown into the beds, the feed or the product survives it.
        const bool build = NElements == 0;
        if (build)
            BuildPlant();
        else
            builtValues.PutBack(Elements, NElements);
        ConfigurePlant();
        if (build) {
            ConnectPlant();
            builtValues.Take(Elements, NElements);
        }
        // Nothing typed in an earlier selection reaches this one.
        if (ModelViewGlue) ModelViewGlue->DropUserEdits();
    }

    // RESET restarts the clocks and the controller, but no element and none of the values the
    // plant intervals exchange with them: an edit the user confirmed waits for the next interval.
    StartRestart(kDefaults);
    tCtl = 0.0;
    RebuildB = true;
    PanelRefresh = true;
    TrendSpanMax = 7200.0;
}

void cMLD::BuildPlant()
{
    cPlantElement::ResetElementCount();
    CPlantBlock** owners[4] = {&pExog, &pAds1, &pAds2, &pDest};
    for (CPlantBlock** p : owners) {
        *p = new CPlantBlock;
        Elements[cPlantElement::GetElementCount()] = *p;
    }
}

void cMLD::ConfigurePlant()
{
    ConfigureEnd(*pExog, "Exog");
    ConfigureEnd(*pDest, "Dest");
    for (int b = A; b <= B; ++b) {
        CPlantBlock& e = *Bed(b);
        e.ClearNames();
        e.SetName(b == A ? "Ads1" : "Ads2");
        const double set[17] = {0.0, double(NCells), AdsC, AdsK, ValveFlow[1][b], ValveFlow[2][b],
                                ValveFlow[3][b], ValveFlow[4][b], FeedY1 / 100.0, FeedY3 / 100.0, 1e8,
                                Lin[b] ? 1.0 : 0.0, Pmin, Pmax, 100.0, 1.0, Phold[b]};
        for (int i = 1; i <= 16; ++i) {
            e.SetSetName(i, kSetNames[i]);
            e.SetSet(i, set[i]);
        }
        for (int i = 1; i <= 18; ++i)
            e.SetPropName(i, kPropNames[i]);
        e.SetProp(kPropP, BedP[b]);
        e.SetProp(kPropTotAds, TotAds[b]);
        for (int k = 0; k < 8; ++k)
            e.SetProp(kPropW1tot + k, Totals[b][k]);
        e.SetProp(kPropSaw1, 0.0);
        e.SetProp(kPropSaw3, 0.0);
        e.SetProp(kPropTPred, 0.0);
        // What every plant interval writes from the panel and the valves (WriteBed), and y3,
        // which every controller interval sets from the product tank: a number typed there
        // would last one interval, so the boxes show these read-only.
        for (int i : {int(kSetN), int(kSetF1), int(kSetF2), int(kSetF3), int(kSetF4), int(kSetY3), int(kSetLin),
                      int(kSetPhold)})
            e.SetValueWriter(&e.Set[i]);
        for (int i : {int(kPropP), int(kPropSaw1), int(kPropSaw3)})
            e.SetValueWriter(&e.Prop[i]);
        const int n = TruncatedInt(e.GetSet(kSetN));
        for (int s = 1; s <= n; ++s) {
            e.SetOutStrName(s, "Comp");
            for (int j = kCellFu; j <= kCellYs; ++j)
                e.SetOutStrPropName(s, j, kCellNames[j]);
            e.SetOutStrProp(s, kCellFu, 0.0);
            e.SetOutStrProp(s, kCellFd, 0.0);
            e.SetOutStrProp(s, kCellY, FeedY1 / 100.0);
            e.SetOutStrProp(s, kCellW, e.GetProp(kPropTotAds) / e.GetSet(kSetN));
        }
    }
}

void cMLD::ConnectPlant()
{
    pAds1->ConnectInput(1, pExog, 1);
    const int n1 = TruncatedInt(pAds1->GetSet(kSetN)), n2 = TruncatedInt(pAds2->GetSet(kSetN));
    for (int s = 1; s <= n1; ++s)
        pDest->ConnectInput(s, pAds1, s);
    pAds2->ConnectInput(1, pExog, 2);
    for (int s = 1; s <= n2; ++s)
        pDest->ConnectInput(n1 + s, pAds2, s);
    NElements = cPlantElement::GetElementCount();
    std::fill(ElementDisplayState + 1, ElementDisplayState + 1 + NElements, 0);
    NormaliseValueCounts(Elements, NElements);
}

// ---------------------------------------------------------------- Step

void cMLD::Step()
{
    CKestrelApp& a = theApp;
    if (NElements == 0)
        return;
    if (a.m_bResync && !CtlResync)
        CtlResync = true;
    while (a.m_dTime - tCtl >= CtlInterval || CtlResync)
        ControllerInterval();

    ValveInterlock();
    while (a.m_dTime - a.m_dModelTime >= PlantDt)
        PlantInterval();

    if (!CtlResync)
        a.m_bResync = false;
}

void cMLD::ControllerInterval()
{
    if (CtlResync) {
        tCtl = theApp.m_dTime;
        CtlResync = false;
    } else {
        tCtl += CtlInterval;
    }
    if (RebuildA || RebuildB)
        InitCycleTables();
    // The gas valve 3 admits is the product tank's; the plant interval hands it to the beds.
    FeedY3 = TankY;
    CheckModels(A);
    CheckModels(B);
    for (int b = A; b <= B; ++b)
        if (Countdown[b] <= 0)
            UpdateEstimator(b);
    if (Countdown[A] <= 0)
        DecisionA();
    CountDown(A);
    CountDown(B);
}

void cMLD::CountDown(int bed)
{
    if (Countdown[bed] > 0) {
        Countdown[bed] -= CtlSteps;
        return;
    }
    int m = PlanValid[bed] ? ModeCommand[bed] : Mode[bed];
    if (m < 1 || m > 7)
        m = 1;
    Countdown[bed] = CtlSteps * DurStep[bed][m] - CtlSteps;
}

void cMLD::PlantInterval()
{
    CKestrelApp& a = theApp;
    a.m_dModelTime += PlantDt;
    for (int b = A; b <= B; ++b)
        for (int v = 1; v <= 4; ++v)
            ValveFlow[v][b] = ValveOf(b, v) ? ManualFlow[v][b] : 0.0;
    const bool read = ModelViewGlue->BeginPlantStep();   // the windows' edits into the elements, before they step

    // Each bed exchanges its own copy of the compositions; an edit made on either
    // element is taken, bed A's first, so an edit of Ads1 is not undone by Ads2.
    double y1[2], y3[2];
    for (int b = A; b <= B; ++b) {
        y1[b] = FeedY1 / 100.0;
        y3[b] = FeedY3 / 100.0;
        WriteBed(b, y1[b], y3[b]);
    }
    if (read) {
        // A fraction is taken within 0..1: an edited value outside it is no composition.
        const double y1Now = FeedY1 / 100.0, y3Now = FeedY3 / 100.0;
        if (y1[A] != y1Now || y1[B] != y1Now)
            FeedY1 = 100.0 * std::clamp(y1[A] != y1Now ? y1[A] : y1[B], 0.0, 1.0);
        if (y3[A] != y3Now || y3[B] != y3Now)
            FeedY3 = 100.0 * std::clamp(y3[A] != y3Now ? y3[A] : y3[B], 0.0, 1.0);
    }

    if (a.m_bModelFb) {
        for (int e = 1; e <= NElements; ++e)
            Elements[e]->Simulate(PlantDt);
        for (int b = A; b <= B; ++b) {
            ReadBed(b);
            FilterCompositions(b);
        }
        UpdateProductTank();
    }

    ModelViewGlue->PlantStepRefresh();   // the refresh while the model view is open, then the Toggle poll

    if (read)
        PanelRefresh = true;
}

void cMLD::WriteBed(int bed, double& y1, double& y3)
{
    CPlantBlock& e = *Bed(bed);
    kestrel::plant_ui::cModelViewGlue& glue = *ModelViewGlue;
    // The compositions are working copies of the panel's entries, and a typed one is taken.
    // The flows follow the valves and the panel's flows, "Phold" the ":P" valves: the
    // application's alone, shown read-only (ConfigurePlant).
    for (int v = 1; v <= 4; ++v)
        e.SetSet(kSetF1 + v - 1, ValveFlow[v][bed]);
    glue.Exchange(e.Set[kSetY1], y1, &FeedY1);
    glue.Exchange(e.Set[kSetY3], y3, &FeedY3);
    e.SetSet(kSetPhold, Phold[bed]);
    e.SetProp(kPropP, BedP[bed]);
    // The library blocks are sized for NCells: an "N" edited in the model view must
    // not reach the next model rebuild.
    e.SetSet(kSetN, NCells);
    e.SetSet(kSetLin, Lin[bed] ? 1.0 : 0.0);
    e.SetProp(kPropSaw1, Saw(bed)[0]);
    e.SetProp(kPropSaw3, Saw(bed)[1]);
}

void cMLD::ReadBed(int bed)
{
    const CPlantBlock& e = *Bed(bed);
    BedP[bed] = e.GetProp(kPropP);
    TotAds[bed] = e.GetProp(kPropTotAds);
    FlowOut[bed][0] = e.GetProp(kPropF2a);
    FlowOut[bed][1] = e.GetProp(kPropF4a);
    for (int k = 0; k < 8; ++k)
        Totals[bed][k] = e.GetProp(kPropW1tot + k);
    GasTot[bed][0] = e.GetProp(kPropTotAgas);
    GasTot[bed][1] = e.GetProp(kPropTotNgas);
    Mode[bed] = TruncatedInt(e.GetProp(kPropMode));
    Saw(bed)[0] = e.GetProp(kPropSaw1);
    Saw(bed)[1] = e.GetProp(kPropSaw3);
    tPred = e.GetProp(kPropTPred);
}

void cMLD::FilterCompositions(int bed)
{
    const CPlantBlock& e = *Bed(bed);
    const int n = NCells, mid = int(n / 2.0 + 0.5);
    const int s = Mode[bed] == 4 || Mode[bed] == 7 ? kCellYs : kCellY;
    // A fraction is taken within 0..1, whatever a refused step left in the cell.
    auto y = [&](int cell) { return std::clamp(e.GetOutStrProp(cell, s), 0.0, 1.0); };
    yProdEnd[bed] = 10.0 * y(n) + 0.9 * yProdEnd[bed];
    yFeedEnd[bed] = 10.0 * y(1) + 0.9 * yFeedEnd[bed];
    yMid[bed] = 10.0 * y(mid) + 0.9 * yMid[bed];
}

void cMLD::UpdateProductTank()
{
    const double w2 = Totals[A][1], W2 = Totals[A][5];
    TankAmt = TankL;
    TankAmtSp = TankLsp;
    TankComp = TankY * TankAmt / 100.0;
    TankCompSp = TankYsp * TankAmtSp / 100.0;
    TankIn = (w2 - PrevW2[0]) + (W2 - PrevW2[1]);
    TankCompIn = w2 - PrevW2[0];
    // Totals beyond any sense (an edited bed) deliver nothing rather than an infinity.
    if (!std::isfinite(TankIn) || !std::isfinite(TankCompIn))
        TankIn = TankCompIn = 0.0;
    const double heldL = TankL, heldY = TankY;
    TankDraw = Rate == RateRef ? TankIn : Rate * PlantDt;
    if (TankDraw <= TankAmt) {
        TankCompDraw = TankDraw * TankComp / TankAmt;
        TankAmt = std::max(TankAmt + TankIn - TankDraw, kTankFloor);
        // The tank cannot hold more of component A than gas.
        TankComp = std::clamp(TankComp + TankCompIn - TankCompDraw, 0.0, TankAmt);
        TankY = 100.0 * TankComp / TankAmt;
    } else {
        // A draw beyond the content empties the tank and takes the rest from the gas
        // arriving, so what is left (at least the floor) is arriving gas: the tank
        // passes it through, and holds its composition while nothing arrives.
        const bool arriving = TankIn > kTankFloor;
        const double yIn = arriving ? std::clamp(TankCompIn / TankIn, 0.0, 1.0) : TankY / 100.0;
        TankCompDraw = TankComp + (TankDraw - TankAmt) * yIn;
        TankAmt = std::max(TankAmt + TankIn - TankDraw, kTankFloor);
        TankComp = yIn * TankAmt;
        TankY = 100.0 * yIn;
    }
    TankL = TankAmt;
    if (!std::isfinite(TankL) || !std::isfinite(TankY)) {
        TankAmt = TankL = heldL;
        TankY = heldY;
        TankComp = TankY * TankAmt / 100.0;
    }
    PrevW2[0] = w2;
    PrevW2[1] = W2;
}
