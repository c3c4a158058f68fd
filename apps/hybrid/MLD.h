#pragma once
// MLD : the hybrid adsorption application. Two pressure-swing adsorber beds, each
// a nine-cell column element (CPlantBlock) with four valves: 1 feed in at end 1,
// 2 product out at end N, 3 gas in at end N, 4 exhaust out at end 1. Bed A
// ("Ads1") follows a rule-based default cycle or the cycle planner; bed B ("Ads2")
// only its valve buttons. Both beds are estimated by a Kalman filter on a library
// of linear mode models; bed A's product fills a product tank whose gas is what
// valve 3 admits.
//
// Arrays kept per bed hold bed A first (index 0), then bed B; valves, modes and
// cycle positions are indexed from 1 where they are numbered from 1.
//
// Files: MLD.cpp (data, Start, Step and the plant), MLD_Modes.cpp (valve modes,
// interlock, default cycle), MLD_Models.cpp (mode models and Kalman estimators),
// MLD_Planner.cpp (cycle planner), MLD_Io.cpp (exchange, run log), MLD_Panel.cpp
// (UpdateTrends, UpdateDisplay), MLD_ModelView.cpp (model view and element windows),
// MLD_PanelBuild.cpp (CreatePanel) and the panel callbacks.
#include <cstdint>
#include <cstdio>
#include <memory>

#include "numerics/MatrixM.h"
#include "plant/ReducedPowers.h"
#include "plant/ElementValues.h"
#include "plant/ui/ModelViewGlue.h"
#include "platform/display/DisplayTypes.h"

class cPlantElement;
class CPlantBlock;
using kestrel::plant_ui::CDlgModelView;

class cMLD {
public:
    // Bed indexes.
    static constexpr int A = 0, B = 1;
    static constexpr int kMaxElements = 100;
    static constexpr int kTrendChannels = 22;
    static constexpr int kReadoutSlots = 32;
    static constexpr int kDurations = 20;      // duration indexes 1..20 of the mode library
    static constexpr int kMaxState = 2 * 20 + 12;

    // The valve settings of `Valve`, in the interlock table's order.
    enum ValveSetting {
        VA1, VA2, VA3, VA4, VB1, VB2, VB3, VB4, VAB, VA2P, VA4P, VB2P, VB4P, kValveSettings
    };

    // ---- the ten operations ----
    void Construct();
    void Destroy();
    void ExchangeIO();
    void PrintHeader(FILE* log);
    void PrintLine(FILE* log);
    void UpdateTrends();
    void UpdateDisplay();
    void Start(bool rebuildOnly, bool firstTime);
    void Step();
    void CreatePanel(PanelHandle panel, DrawContext dc);

    // ---- the parts of Start ----
    void BuildPlant();        // the four elements, numbered 1..4
    void ConfigurePlant();    // names and values of every element
    void ConnectPlant();      // the links, once

    // ---- the parts of Step, each run for a bed index where it concerns a bed ----
    void ControllerInterval();
    void PlantInterval();
    void ValveInterlock();
    void DecisionA();
    // The rule-based next mode of bed A from its present mode, pressure and totals.
    int RuleNextMode() const;
    // Sets bed A's six settings (VA1, VA2, VA2:P, VA3, VA4, VA4:P) for mode cmd (1..7).
    void ApplyModeCommand(int cmd);
    void UpdateProductTank();
    // Element write-back and read-back of one plant interval.
    void WriteBed(int bed, double& y1, double& y3);
    void ReadBed(int bed);
    void FilterCompositions(int bed);
    void CountDown(int bed);

    // Mode models and estimators (MLD_Models.cpp).
    void CheckModels(int bed);
    // Blocks (m, 1..upTo) of the bed's library raised from the mode's model, where not yet.
    void EnsureBlocks(int bed, int m, int upTo);
    // The bed's whole library, every block raised.
    const cMatrix& Library(int bed);
    void UpdateEstimator(int bed);
    // Row of the first line of block (mode m, duration index d) in the bed's library.
    unsigned BlockRow(int m, int d) const { return unsigned(((d - 1) * NModes + (m - 1)) * NState + 1); }

    // Cycle planner (MLD_Planner.cpp).
    void InitCycleTables();
    void NarrowFirstRange();
    void PlanAndDecide();

    // Bed accessors.
    CPlantBlock* Bed(int bed) const { return bed == A ? pAds1 : pAds2; }
    cMatrix& Models(int bed) { return bed == A ? ModelsA : ModelsB; }
    const cMatrix& Models(int bed) const { return bed == A ? ModelsA : ModelsB; }
    bool& Rebuild(int bed) { return bed == A ? RebuildA : RebuildB; }
    double* Saw(int bed) { return bed == A ? SawA : SawB; }
    bool& ValveOf(int bed, int v) { return Valve[bed * 4 + v - 1][0]; }

    // ---- model view and element windows (MLD_ModelView.cpp), through the shared glue ----
    void OpenModelView();
    void CloseModelView();
    void ShowElementDialog(int e);
    void CloseElementDialog(int e);
    int FillModelViewRows();
    void ApplyModelViewEdits();
    int GetElementDisplayState(int e);
    void SetElementDisplayState(int e, int state);
    void SetModelViewOpen(bool open);
    bool IsModelViewOpen() const;
    void PollModelViewToggle();
    // The glue over Elements, NElements, ElementDisplayState and the flags (named rows
    // only); made by Construct, released by Destroy with any model view.
    std::unique_ptr<kestrel::plant_ui::cModelViewGlue> ModelViewGlue;
    kestrel::plant_ui::cModelViewGlue& Glue() { return *ModelViewGlue; }
    // The open model view (null when none).
    CDlgModelView* ModelView() const { return ModelViewGlue ? ModelViewGlue->ModelView() : nullptr; }

    // ---- panel callbacks (the shell's own: mld::Shell, MLD_Callbacks.h) ----
    static int OnSetFlowA1(PanelHandle panel, int id, std::intptr_t value, int previous);
    static int OnSetFlowB1(PanelHandle panel, int id, std::intptr_t value, int previous);
    static int OnSetFlowA2(PanelHandle panel, int id, std::intptr_t value, int previous);
    static int OnSetFlowB2(PanelHandle panel, int id, std::intptr_t value, int previous);
    static int OnSetFlowA3(PanelHandle panel, int id, std::intptr_t value, int previous);
    static int OnSetFlowB3(PanelHandle panel, int id, std::intptr_t value, int previous);
    static int OnSetFlowA4(PanelHandle panel, int id, std::intptr_t value, int previous);
    static int OnSetFlowB4(PanelHandle panel, int id, std::intptr_t value, int previous);
    static int OnSetFeedY1(PanelHandle panel, int id, std::intptr_t value, int previous);
    static int OnSetFeedY3(PanelHandle panel, int id, std::intptr_t value, int previous);
    static int OnSetTCSP(PanelHandle panel, int id, std::intptr_t value, int previous);
    static int OnSetTLSP(PanelHandle panel, int id, std::intptr_t value, int previous);
    static int OnSetRate(PanelHandle panel, int id, std::intptr_t value, int previous);
    static int OnValveA1(PanelHandle panel, int id, std::intptr_t state, int previous);
    static int OnValveA2(PanelHandle panel, int id, std::intptr_t state, int previous);
    static int OnValveA3(PanelHandle panel, int id, std::intptr_t state, int previous);
    static int OnValveA4(PanelHandle panel, int id, std::intptr_t state, int previous);
    static int OnValveB1(PanelHandle panel, int id, std::intptr_t state, int previous);
    static int OnValveB2(PanelHandle panel, int id, std::intptr_t state, int previous);
    static int OnValveB3(PanelHandle panel, int id, std::intptr_t state, int previous);
    static int OnValveB4(PanelHandle panel, int id, std::intptr_t state, int previous);
    static int OnValveAB(PanelHandle panel, int id, std::intptr_t state, int previous);
    static int OnAutoManualA(PanelHandle panel, int id, std::intptr_t state, int previous);
    static int OnAutoManualB(PanelHandle panel, int id, std::intptr_t state, int previous);
    static int OnCombineBeds(PanelHandle panel, int id, std::intptr_t state, int previous);
    static int OnEstimatorA(PanelHandle panel, int id, std::intptr_t state, int previous);
    static int OnEstimatorB(PanelHandle panel, int id, std::intptr_t state, int previous);
    static int OnPredictionPlots(PanelHandle panel, int id, std::intptr_t state, int previous);
    static int OnPredictionPlotBed(PanelHandle panel, int id, std::intptr_t state, int previous);
    static int OnIndicatorA1(PanelHandle panel, int id, std::intptr_t state, int previous);
    static int OnIndicatorA2(PanelHandle panel, int id, std::intptr_t state, int previous);
    static int OnIndicatorB1(PanelHandle panel, int id, std::intptr_t state, int previous);
    static int OnIndicatorB2(PanelHandle panel, int id, std::intptr_t state, int previous);

    // ---- panel and display ----
    double TrendValues[kTrendChannels] = {};
    double DisplayValues[6][kReadoutSlots] = {};
    DataSetHandle hTrendSet = 0;
    DataSetHandle hReadoutSet1 = 0, hReadoutSet2 = 0, hReadoutSet3 = 0, hReadoutSet4 = 0, hReadoutSet5 = 0,
                  hReadoutSet6 = 0;
    PanelHandle hPanel = 0;
    PanelHandle& m_hPanel = hPanel;   // the shell's name
    // Control ids kept by CreatePanel for UpdateDisplay.
    std::uint16_t idFlowA1 = 0, idFlowB1 = 0, idFeedY1 = 0, idSpeed = 0, idLag = 0, idLog = 0,
                  idDefaultCycle = 0;
    std::uint16_t idIndicator[4] = {};   // PO of bed A, OC of bed A, PO of bed B, OC of bed B
    std::uint16_t idValve[9] = {};       // VA1..VA4, VB1..VB4, VAB
    std::uint16_t idAutoA = 0, idAutoB = 0, idCombine = 0;
    bool PredPlotSwap = false;           // 0 "Apred->Bplot", 1 "Bpred->Aplot"
    bool KalmanPredPlots = false;
    bool LpPredPlots = false;
    bool Indicator[4] = {};              // OC of A, OC of B, PO of A, PO of B
    double PlanEndValues[9] = {};        // 1..8: bed A's totals at the end of the plan
    double TankLRef = 0.0;
    // Bed A's planned step as the prediction overlays read it: start time t0, duration T
    // (0 while empty) and per trend channel the values at the start and at the end.
    struct cPredictedStep {
        double t0 = 0.0, T = 0.0;
        double start[kTrendChannels] = {}, end[kTrendChannels] = {};
    };
    cPredictedStep PredictedStep;

    double TrendSpanMax = 0.0;

    // ---- process values ----
    double FeedY1 = 0.0;
    double FeedY3 = 0.0;
    double ValveFlow[5][2] = {};         // [valve 1..4][bed]
    double yProdEnd[2] = {};
    double yFeedEnd[2] = {};
    double BedP[2] = {};
    double BedPSpare[2] = {};
    double TotAds[2] = {};
    double yMid[2] = {};
    double FlowOut[2][2] = {};           // [bed][F2a, F4a]
    double Totals[2][8] = {};            // [bed][w1tot w2tot w3tot w4tot W1tot W2tot W3tot W4tot]
    double GasTot[2][2] = {};            // [bed][TotAgas, TotNgas]
    double ManualFlow[5][2] = {};        // [valve 1..4][bed]
    double IoSpan[14] = {};
    bool Valve[kValveSettings][2] = {};  // [setting][state, previous state]
    double Phold[2] = {};
    int iLoop = 0;
    bool AutoA = false, AutoB = false, Combined = false;
    bool PanelRefresh = false;
    bool EntriesChanged = false;
    bool ValvesChanged = false;
    bool ValveStatesChanged = false;

    // ---- plant ----
    cPlantElement* Elements[kMaxElements + 1] = {};
    int ElementDisplayState[kMaxElements + 1] = {};
    const char* pszTitle = nullptr;
    const char*& m_pTitle = pszTitle;   // the shell's name
    double PlantDt = 2.0;
    int NElements = 0;
    cNetworkValues builtValues;   // every element's values as the first selection built them
    double CtlInterval = 10.0;
    double tCtl = 0.0;
    bool CtlResync = false;
    bool RebuildA = false, RebuildB = false;

    // ---- mode models and estimators ----
    cMatrix ModelsA, ModelsB;
    double ModeCount[2][8] = {}, ModeCountPrev[2][8] = {};
    cMatrix Xhat[2], Ymeas[2], Qk[2], Rk[2], Kgain[2], Ck[2], Pk[2];
    double GasPerCell0 = 0.0;
    bool KalmanA = false, KalmanB = false;
    cMatrix Ident;
    int NModes = 7;
    int NGlobal = 12;
    int NState = 30;
    int NCells = 9;
    double Pmin = 1.0, Pmax = 4.5, Pmid = 2.75;
    int Plan[2][21] = {};
    int NoPlan[2] = {};
    bool Lin[2] = {};
    bool PlanValid[2] = {};
    int CtlSteps = 5;
    int DurStep[2][8] = {};
    int Countdown[2] = {};
    double AdsC = 0.0, AdsK = 0.0;
    CPlantBlock* pExog = nullptr;
    CPlantBlock* pAds1 = nullptr;
    CPlantBlock* pAds2 = nullptr;
    CPlantBlock* pDest = nullptr;
    // Per bed, the working copy the model check predicts on (made by Construct, outside the
    // network): the live beds are written only by the plant's step and the user.
    CPlantBlock* ModelBed[2] = {};
    int ModeCommand[2] = {};
    // The flow settings ([valve 1..4][bed]) and compositions at the last model check.
    double ShadowFlow[5][2] = {};
    double ShadowY1 = 0.0, ShadowY3 = 0.0;
    bool ModelsStale[2] = {};
    // Per bed and mode, the element's one-step model its library blocks are raised from
    // (a stale bed's mode whose step came out the same keeps its blocks), and how many
    // of its durations are in the library: a block is raised when it is first read,
    // in the order of the durations, so it has the bits a rebuild of every block gives.
    cReducedPowers ModePowers[2][8];
    int BlocksBuilt[2][8] = {};
    cMatrix BlockPhi, BlockGam;   // one block on its way into a library
    // The estimator's working matrices, kept between controller intervals.
    struct cEstimatorWork {
        cMatrix Phi, Gam, Ct, CP, S, PCt, t, x, Cx, innov, KC, IKC, A1, A2, PhiT;
    };
    cEstimatorWork EstWork;
    // Per bed and mode: the element refused the mode's step at the last check, so its
    // blocks are older than the bed's settings; the bed stays stale until it is rebuilt.
    bool ModeRefused[2][8] = {};

    // ---- cycle planner ----
    int CycleTable[8][7][6] = {};        // [current mode][row 1, 2][position 1..5]
    int DecisionInfo[2][3] = {};         // upper index of the mode, chosen first index, mode at the decision
    int Mode[2] = {};
    double SawA[2] = {}, SawB[2] = {};   // "w1W1saw", "w3W3saw"

    // ---- product tank ----
    double TankL = 0.0;
    double TankLsp = 0.0, TankY = 0.0, TankYsp = 0.0;
    double RateRef = 0.0;
    double TankAmt = 0.0, TankComp = 0.0, TankAmtSp = 0.0, TankCompSp = 0.0, TankIn = 0.0;
    double Rate = 0.0;
    double TankCompIn = 0.0, TankDraw = 0.0, TankCompDraw = 0.0;
    double tPred = 0.0;

    int Horizon = 5, TrajLen = 9;
    struct cDurRange {
        int lo = 0, hi = 0, spare = 0;
    };
    cDurRange DurRange[8] = {}, FirstRange[8] = {};
    int Remaining[8] = {};
    bool AdaptRanges = true;
    int RangeWidth = 1;
    int Chosen[6] = {};
    int DurHistory[5][5] = {};           // [cycle column 1..4][age 1..4]
    double PrevW2[2] = {};               // bed A's "w2tot", "W2tot" at the previous plant interval
    double EstP = 0.0, EstAds = 0.0, EstYProd = 0.0, EstYFeed = 0.0, EstYMid = 0.0;
};
