#pragma once
// DMC: dynamic matrix control of a partitioned fractionator. Every 600 s of simulated time
// the controller moves the reflux R and the heat duty Q so that the section temperature
// differences dTA and dTB follow their setpoints, while the feed F (watched, not moved)
// changes; an LP corrects the move to keep R and Q within their limits, ramps and ratio band
// and the predicted outputs within theirs. In MODEL f/b the plant is the DMC model itself,
// run as a fine convolution every 15 s. Step responses: "Column_Response.txt".
//
// Operations: DMC.cpp (Construct, Destroy, Start, Step), DMC_Panel.cpp (CreatePanel,
// UpdateDisplay, UpdateTrends and the callbacks), DMC_Io.cpp (ExchangeIO and the run log),
// DlgSettings.cpp (the SETTINGS dialog of limits, ramps and ratio tolerance).
#include <cstdint>
#include <cstdio>

#include "apps/common/StandardTypes.h"
#include "control/DmcModel.h"
#include "control/ResponseTable.h"
#include "platform/display/DisplayTypes.h"

namespace kestrel::dialogs {
class CSettingsDialog;
}

class cDMC {
public:
    static constexpr int kTrendChannels = 7;
    static constexpr int kReadoutSlots = 30;
    static constexpr int kResponseBlocks = 4;   // R, Q, F and a block read and not used
    static constexpr COLORREF kNormalColour = RGB(102, 255, 153);
    static constexpr const char* kResponseFile = "Column_Response.txt";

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

    // The SETTINGS dialog: one per application, see DlgSettings.cpp.
    void OpenSettings();

    // ---- panel callbacks of its own (bound to theApp.m_DMC); the value setters and the
    // standard callbacks are the shared templates, named in DMC_Panel.cpp ----
    static int OnSetM(PanelHandle panel, int id, std::intptr_t value, int previous);
    static int OnAutoManual(PanelHandle panel, int id, std::intptr_t position, int previous);
    static int OnConstrained(PanelHandle panel, int id, std::intptr_t state, int previous);
    static int OnNoSolution(PanelHandle panel, int id, std::intptr_t state, int previous);
    static int OnSettings(PanelHandle panel, int id, std::intptr_t state, int previous);

    const char* m_pTitle = nullptr;
    PanelHandle m_hPanel = 0;
    kestrel::dialogs::CSettingsDialog* pSettingsDlg = nullptr;

    // ---- panel records ----
    double dTrendRecord[kTrendChannels] = {};
    double dReadoutRecord[kReadoutSlots] = {};

    // ---- spans (engineering units: dTA, dTB, R and F 0..100, Q 0..30) ----
    double dRSpan = 100.0, dQSpan = 30.0, dTASpan = 100.0, dTBSpan = 100.0, dFSpan = 100.0;
    double dSpanMax = 43200.0;   // top of the trend-span slider, s

    // ---- limits, ramps and ratio tolerance (the SETTINGS dialog edits them) ----
    double dRmin = 20.0, dQmin = 4.153, dTAmin = 10.0, dTBmin = 10.0;
    double dRmax = 85.0, dQmax = 17.654, dTAmax = 100.0, dTBmax = 100.0;
    double dRramp = 10.0, dQramp = 2.0;   // largest move per controller sample
    double dRatioTol = 10.0;              // per cent

    // ---- handles and ids ----
    DataSetHandle hTrendSet = 0, hReadoutSet = 0;
    int idR = 0, idQ = 0, idSpeed = 0, idTA = 0, idTB = 0, idF = 0, idTAsp = 0, idTBsp = 0;
    int idNoSolution = 0, idConstrained = 0, idLag = 0, idLog = 0;
    int idAutoManual = 0, idSettings = 0;
    cStandardIds m_ids;

    // ---- process ----
    double dTA = 0.0, dTAsp = 0.0, dTB = 0.0, dTBsp = 0.0;
    double dF = 0.0, dQ = 0.0, dR = 0.0;
    double dR0 = 0.0, dQ0 = 0.0;   // R and Q at the last restart: cost, ratio and correction scale

    // ---- tunings: panel values, the values in use by the last build, and shadows ----
    double dW1 = 1.0, dW2 = 1.0, dLam1 = 0.05, dLam2 = 2.0, dAlpha = 1.0;
    int nMSet = 1;
    double dW1C = 0.0, dW2C = 0.0, dLam1C = 0.0, dLam2C = 0.0, dAlphaC = 0.0;
    int nMC = 1;
    double dW1Sh = 0.0, dW2Sh = 0.0, dLam1Sh = 0.0, dLam2Sh = 0.0, dAlphaSh = 0.0;
    int nMSh = 0;

    // ---- the values of the current Step ----
    double dTAStep = 0.0, dTBStep = 0.0, dTAspStep = 0.0, dTBspStep = 0.0;
    double dRStep = 0.0, dQStep = 0.0, dFStep = 0.0;

    // ---- controller: model, histories, LP inputs and results (bLpOff, bNoSolution,
    // bLpCorrected, nLpActiveIndex, dLpCorrection, dTLastDmc, dT, nFine live in it) ----
    cDmcModel m_dmc;

    bool bAuto = true;      // AUTO: DMC moves R and Q; MANUAL: the sliders do
    bool bRedraw = false;   // the next UpdateDisplay moves every process slider to its value

    // The response file, and the numbers behind the model (of nP x blocks x nCV).
    cResponseTable m_responses{kResponseFile};
    int nResponseNumbers = 0;

private:
    void ControllerSample();
};
