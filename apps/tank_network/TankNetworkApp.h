#pragma once
// The skeleton of the tank-network applications DFS, HHO and MTM: a network of
// junctions and tanks whose flows are solved as a linear program once per
// simulated second, two PID loops, a 2 x 2 DMC with one measured disturbance,
// and "New Control" (on/off level rules; MTM: an integer program). Every Step
// ends by tying each solenoid line's flow to its solenoid state, so only the
// solenoids move the plant; the controllers keep their histories and lamps.
//
// What differs between the three (title, clock defaults, network, DFS's feed
// line, element exchange, read-backs, restart values, panel, New Control) is the
// application's cTankNetworkTable; the class derives from this one, names its
// process values and picks its table in Construct.
#include <cstddef>
#include <cstdio>

#include "apps/common/LogColumns.h"
#include "apps/common/StandardTypes.h"
#include "apps/tank_network/TankNetworkPanelIds.h"
#include "control/DmcModel.h"
#include "control/PidBank.h"
#include "numerics/MatrixM.h"
#include "plant/ElementValues.h"
#include "plant/ui/ModelViewGlue.h"
#include "shell/RunControl.h"

class cPlantElement;
class cTankNetworkApp;
namespace kestrel::dialogs {
class CSettingsDialog;
}

// One solenoid line at the present values: its flow value, its solenoid and its full flow.
struct cSolenoidLine {
    double* flow;
    bool* open;
    double full;
};

// One on/off rule of New Control: level k (1..3) strictly beyond its setpoint
// plus (above) or minus the band sets solenoid s (1..3) open or shut.
struct cOnOffRule {
    int level;
    bool above;
    int solenoid;
    bool open;
};

// One element of a network: a junction or a tank with the values its builder
// sets (UNDEFINED: left at the class default). level names L1..L3 (0: the
// value in `levelValue`).
struct cNetworkElement {
    const char* name;
    bool tank;
    double head0;
    double area;
    int level;
    double levelValue;
};

// One stream property set on the from-element's output: index (2 "FlowSP",
// 3 "Flow Max", 4 "Exit Level", 5 "Conductance") and value.
struct cStreamProp {
    int index;
    double value;
};

// One connection: output `out` of element `from` feeds input `in` of element
// `to`; then up to three properties on that output, in order (index 0 ends).
struct cNetworkLink {
    int from, out, to, in;
    cStreamProp props[3];
};

struct cTankNetworkTable {
    const char* code;     // "DFS": names the application in messages and checks
    const char* title;
    cShellDefaults defaults;
    int tankOfLevel[3];   // element number of the tank of L1, L2, L3 (0: none)
    // First-time process and plant-line values, in dependency order.
    void (*firstTime)(cTankNetworkApp&);
    // Builds the network from the present values (BuildNetwork).
    void (*build)(cTankNetworkApp&);
    // Restart values that come before the setpoints and levels (rotameter, feed, split valve).
    void (*restartFirst)(cTankNetworkApp&);
    // Restart values after the solenoids closed and the manipulated flows followed them:
    // the feed line's setpoint, scales (or null).
    void (*restartLast)(cTankNetworkApp&);
    // A third solenoid line at the present values, after the two manipulated ones (DFS's
    // feed line), or null.
    void (*feedLine)(cTankNetworkApp&, cSolenoidLine&);
    // One plant step's exchange with the elements through the glue (the user's edits taken,
    // the rest pushed), with the application's own take-over of taken values.
    void (*exchange)(cTankNetworkApp&);
    // How the element windows and the model view take what the exchange writes at every step
    // (cPlantElement::SetValueRule, through SolenoidLineRule and the like): a number the next
    // step would drop is refused or shown read-only. Run at every start, after the build.
    void (*valueRules)(cTankNetworkApp&);
    // The read-backs after the integration (MODEL f/b).
    void (*readBack)(cTankNetworkApp&);
    // The plant exchange (ExchangeIO).
    void (*exchangeIO)(cTankNetworkApp&);
    // The run log's columns at the present values, clock first; returns their count.
    std::size_t (*logColumns)(const cTankNetworkApp&, cLogColumn* out);
    // The panel's tables (CreatePanel builds the panel from them).
    const cTankPanelTable& (*panel)();
    // The New Control body (the on/off rules when null).
    void (*newControl)(cTankNetworkApp&);
    double band;              // on/off band
    int nRules;
    cOnOffRule rules[6];
};

class cTankNetworkApp {
public:
    static constexpr int kMaxElements = 100;
    static constexpr int kP = 10, kN = 10, kNcv = 2, kNmv = 2;

    cTankNetworkApp();
    ~cTankNetworkApp();
    cTankNetworkApp(const cTankNetworkApp&) = delete;
    cTankNetworkApp& operator=(const cTankNetworkApp&) = delete;

    static constexpr std::size_t kMaxLogColumns = 32;

    // Shell operations (Construct is the application's: it picks the table).
    void Construct(const cTankNetworkTable* table);
    void ExchangeIO() { m_table->exchangeIO(*this); }
    void PrintHeader(FILE* log);
    void PrintLine(FILE* log);
    void Destroy();
    void Start(bool rebuildOnly, bool firstTime);
    void Step();
    void UpdateTrends();
    void UpdateDisplay();
    void CreatePanel(PanelHandle panel, DrawContext dc);   // TankNetworkPanel.cpp

    // The flows of the present network step (after every CalcFlowLimits); a
    // program without optimum stores flow 0 everywhere, is counted, and the first
    // of a run is reported.
    void SolveNetworkFlows();
    // One plant step of PlantDt (the model clock's body).
    void PlantStep();

    // Building blocks of the applications' tables.
    void BuildNetwork(const cNetworkElement* elements, int nElements, const cNetworkLink* links, int nLinks);
    void NormaliseValueCounts();
    cPlantElement* Element(int n) const { return n >= 1 && n <= NElements ? Elements[n] : nullptr; }
    double& Level(int k) { return k == 1 ? L1 : k == 2 ? L2 : L3; }
    bool& Solenoid(int s) { return s == 1 ? S1 : s == 2 ? S2 : S3; }
    // The solenoid lines at the present values (at most 3): the two manipulated flows mv[0],
    // mv[1] on solenoids S1, S2 at full flows F1max, F2max, then the table's feed line if any;
    // returns their count.
    int SolenoidLines(cSolenoidLine* out);
    // The boxes of a solenoid line's "FlowSP" (output stream `stream` of element e) take what
    // the line can be: 0 shuts it, its full flow opens it; anything else is refused.
    static void SolenoidLineRule(cPlantElement& e, int stream, double full);

    const char* m_pTitle = nullptr;
    PanelHandle m_hPanel = 0;
    DataSetHandle hTrendSet = 0, hReadoutSet1 = 0, hReadoutSet2 = 0;
    cStandardIds idStandard;
    double trendRecord[3] = {};
    double DisplayValues[64] = {};

    // Plant lines.
    double F1max = 0.0, F2max = 0.0, F3max = 0.0;
    double L1span = 0.0, L2span = 0.0, L3span = 0.0;
    double TrendSpanMax = 0.0;

    // Levels, setpoints, solenoids (S3 only in DFS).
    double L1 = 0.0, L2 = 0.0, L3 = 0.0;
    double L1sp = 0.0, L2sp = 0.0, L3sp = 0.0;
    bool S1 = false, S2 = false, S3 = false;
    // The DMC's inputs in model order: the two manipulated flows (the PID
    // outputs) and the measured disturbance; each class names them.
    double mv[2] = {};
    double dist = 0.0;

    // DMC limits and tunings.
    double MVlo[2] = {}, MVhi[2] = {}, CVlo[2] = {}, CVhi[2] = {}, MVramp[2] = {};
    double RatioTol = 0.0;
    double StepResp[2][2][10] = {};
    double F1nom = 0.0, F2nom = 0.0;
    double Wy1 = 0.0, Wy2 = 0.0, Wu1 = 0.0, Wu2 = 0.0;
    int M = 0;
    double Alpha = 0.0;
    struct cDmcTuning {
        double Wy1, Wy2, Wu1, Wu2;
        int M;
        double Alpha;
        bool operator==(const cDmcTuning&) const = default;
    };
    cDmcTuning TuningPrev{}, TuningInUse{};
    int Mh = 1, nDV = 1;
    cDmcModel dmc;               // A, Sfut, Snow, Q, R, K, GtWG, histories, LP inputs and results
    cMatrix Yerr, Ydrift, Yramp; // model error, its filtered change, drift ramp
    double& tDMC;                // the DMC clock: last run
    double& DMCPeriod;

    // Modes and lamps.
    bool AUTO = false, MANUAL = true;
    bool DMC = false, LC1 = false, LC2 = false, NewControl = false;
    bool Constrained = false, LPOff = false, NoSolution = false;
    int ActiveIndex = 0;
    double LPCorrection = 0.0;
    bool PanelRefresh = false, EntriesChanged = false, ValvesChanged = false;

    // PID loops.
    double Kc[2] = {}, Ti[2] = {}, Td[2] = {}, Tf[2] = {};
    bool DiffErr[2] = {};
    cPidBank<2> pid;
    cPidClock pidClock;          // PIDPeriod and tPID
    cPidClock newControlClock;   // NewControlPeriod and tNewControl
    bool PIDResync = false, DMCResync = false, NewControlResync = false;

    // The network.
    cPlantElement* Elements[kMaxElements + 1] = {};
    int ElementDisplayState[kMaxElements + 1] = {};
    int NElements = 0;
    double PlantDt = 1.0;
    int FlowFailures = 0;        // network steps of this run whose flow program had no optimum
    cNetworkValues builtValues;  // every element's values as the first selection built them

    // The panel's side (TankNetworkPanel.cpp): its tables (set by CreatePanel), the control
    // ids UpdateDisplay moves, the model view and element windows, the SETTINGS dialog
    // (TankNetworkDlgSettings.cpp).
    const cTankPanelTable* panelTable = nullptr;
    cTankPanelIds idPanel;
    kestrel::plant_ui::cModelViewGlue glue;
    kestrel::dialogs::CSettingsDialog* pSettingsDlg = nullptr;
    void OpenSettings();

protected:
    const cTankNetworkTable* m_table = nullptr;

private:
    // RESET: the application's restart values into the elements it exchanges with, at once
    // (the edits of those values dropped; every other edit waits for the next plant step).
    void PutRestartValuesIntoElements();
    void StartDmcModel();
    void RunPid();
    void RunDmc();
    void RunOnOffRules();
    void ApplySolenoidRule();
    void ApplyFlowToSolenoidRule();
    void UpdateModelError();
};
