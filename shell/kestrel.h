#pragma once
// CKestrelApp: the program's one application object, theApp. It embeds the application
// objects (by value, in index order), owns the shell state that the timer loop, the
// panels and every application read and write, and offers the run-log and
// data-acquisition services. Applications reach it through theApp (theApp.m_dTime,
// theApp.OpenRunLog(), theApp.m_PID ...).
//
// Application headers must not include this file (it includes them); include it from
// the application's .cpp files. See shell/AppTable.cpp for how an application registers.
#include <cstdint>
#include <cstdio>
#include <string>

#include "daq/BoardExchange.h"
#include "daq/MessageBox.h"
#include "platform/crt/Rgb.h"
#include "shell/AppTable.h"
#include "shell/Clock.h"

// ---- Application headers: one line per application, in index order ----
// (e.g. #include "apps/single_loop/PID.h")
#include "apps/dmc/DMC.h"
#include "apps/single_loop/PID.h"
#include "apps/single_loop/VPC.h"
#include "apps/single_loop/ALC.h"
#include "apps/multi_loop/SCD.h"
#include "apps/multi_loop/SPR.h"
#include "apps/dmc/KAL.h"
#include "apps/multi_loop/PSH.h"
#include "apps/single_loop/PII.h"
#include "apps/single_loop/RTD.h"
#include "apps/single_loop/FRP.h"
#include "apps/dmc/LLE.h"
#include "apps/dmc/STR.h"
#include "apps/dmc_process/TIS.h"
#include "apps/tank_network/DFS.h"
#include "apps/multi_loop/BPL.h"
#include "apps/multi_loop/FFA.h"
#include "apps/tank_network/HHO.h"
#include "apps/tank_network/MTM.h"
#include "apps/hybrid/MLD.h"
#include "apps/dmc_process/CRA.h"
#include "apps/dmc_process/MED.h"
#include "apps/dmc_process/OSP.h"
#include "apps/dmc/SRE.h"
// ---- end of application headers ----

class CMainFrame;

class CKestrelApp : public cDaqState {
public:
    CKestrelApp();
    ~CKestrelApp();
    CKestrelApp(const CKestrelApp&) = delete;
    CKestrelApp& operator=(const CKestrelApp&) = delete;

    // ---- Application objects: one member per application, in index order ----
    // (e.g. cPID m_PID;   index 2)
    cDMC m_DMC;   // index 1
    cPID m_PID;   // index 2
    cVPC m_VPC;   // index 3
    cALC m_ALC;   // index 4
    cSCD m_SCD;   // index 5
    cSPR m_SPR;   // index 6
    cKAL m_KAL;   // index 7
    cPSH m_PSH;   // index 8
    cPII m_PII;   // index 9
    cRTD m_RTD;   // index 10
    cFRP m_FRP;   // index 11
    cLLE m_LLE;   // index 12
    cSTR m_STR;   // index 13
    cDFS m_DFS;   // index 14
    cTIS m_TIS;   // index 15
    cBPL m_BPL;   // index 16
    cFFA m_FFA;   // index 17
    cHHO m_HHO;   // index 18
    cMTM m_MTM;   // index 19
    cMLD m_MLD;   // index 20
    cCRA m_CRA;   // index 21
    cMED m_MED;   // index 22
    cOSP m_OSP;   // index 23
    cSRE m_SRE;   // index 24
    // ---- end of application objects ----

    // ---- Shell state ----
    int m_nApp = 0;                      // current application 0 none, 1..24
    std::int32_t m_hPage = 0;            // display page of the current view
    bool m_bFileIO = false;              // File-IO exchange instead of the boards
    std::string m_sFileInputState;       // what this PLANT f/b period's last File-IO exchange found wrong with its input file ("" nothing)
    std::int32_t m_hFileInputSaidOn = 0; // the page whose state pane says so (0: none)
    std::string m_sFileInputSaid;        // what that pane says
    bool m_bRunning = false;             // the timer loop works on the current application
    bool m_bFilter = false;              // input filter of ExchangeIO on
    double m_dTime = 0.0;                // simulated time t
    double m_dWallElapsed = 0.0;         // whole wall seconds since simulated time 0
    double m_dNextTrend = 0.0;
    double m_dTrendInterval = 0.0;
    double m_dNextLog = 0.0;
    double m_dModelTime = 0.0;           // the application's model and controller sub-clock
    double m_dNextIO = 0.0;
    double m_dIOInterval = 0.0;
    wall_time_t m_tSimStart = 0;         // wall time at simulated time 0
    wall_time_t m_tPaceStart = 0;        // base of the pacing clock
    wall_time_t m_tLastTick = 0;         // wall time of the previous tick
    double m_dStep = 0.0;                // simulation step
    double m_dHold = 0.0;                // simulated time stops here; 9e99 free run
    bool m_bResync = false;
    double m_dSpeed = 0.0;               // simulated seconds per wall second
    double m_dTrendSpan = 0.0;
    double m_dTrendRange = 0.0;
    double m_dTrendSpanReq = 0.0;
    double m_dTrendRangeReq = 0.0;
    double m_dTrendSpanStamp = 0.0;      // m_dWallElapsed at the last span request
    double m_dTrendRangeStamp = 0.0;     // m_dWallElapsed at the last range request
    double m_dStepInterval = 0.0;        // simulated seconds one STEP lets pass
    double m_dLogInterval = 0.0;
    int m_nClockHour = 0, m_nClockMinute = 0, m_nClockSecond = 0, m_nClockWeekday = 0;
    int m_nRunYear = 0, m_nRunMonth = 0, m_nRunDay = 0, m_nRunCounter = 0;
    double m_dRunId = 0.0;               // number of the current run log
    int m_nLogLines = 0;
    int m_nFileInputs = 0, m_nFileOutputs = 0;   // N and M of the File-IO exchange
    FILE* m_pLog = nullptr;              // the open run log, or null
    bool m_bFirstStep = false;
    bool m_bIOIdle = false;              // the next ExchangeIO first calls ConfigureIO
    bool m_bModelFb = false, m_bEntryFb = false, m_bPlantFb = false;
    bool m_bRebaseOnTick = false;        // PLANT f/b chosen or held: the next fresh second re-bases the pacing
    bool m_bStepMode = false;
    bool m_bLag = false;
    bool m_bLogging = false;
    double m_dPrevWallStep = 0.0, m_dPrevWallElapsed = 0.0;
    // Board state (m_nBoardHandle, m_nEdreBoards, m_nEdreSerial, m_nEdreAD, m_nEdreDA,
    // m_nBoardType, m_nBoardAD, m_nBoardDA, m_Board, m_bBoardFound, m_dIn[80], m_dOut[20])
    // comes from cDaqState.
    bool m_bExitRequest = false;         // EXIT pressed; the next tick stops the application
    const char* m_pszTitle = nullptr;    // title of the current application (page title)
    bool m_bModelViewOpen = false;

    // ---- Operations ----
    int GetAppIndex() const { return m_nApp; }
    void SetAppIndex(int index) { m_nApp = index; }
    void StartApp(bool rebuildOnly, bool firstTime);   // Start of the current application
    void StepApp();                                    // Step of the current application

    // Advances the run counter in "Velox_RunID.txt", opens the next run log
    // "Velox%7.0f.txt" and has the current application write its header.
    void OpenRunLog();
    void CloseRunLog();                  // flush, close, m_pLog = null (no-op when closed)

    // Data acquisition, for the applications' ExchangeIO.
    void ConfigureIO();
    void ReadInputs();                   // nothing while File-IO is on
    void WriteOutputs();                 // nothing while File-IO is on

    // Selection, view and frame (main frame and page windows).
    bool InitInstance();                 // creates and shows the main frame
    void ExitInstance();                 // destroys the main frame (before QApplication goes)
    void SelectApplication(int index);   // the selection handler of the "&Application" menu
    void OpenApplicationView();
    void StopApplication();
    void OnAppAbout();
    // Shows text on the prompt line: the main frame's (the status bar's message pane, the way a
    // command's prompt shows there) and the message area of the page's status bar, where the
    // operator reads it while the page hides the main frame; null or empty puts back "Ready".
    void ShowPrompt(const char* text);
    // Shows the prompt line on the current page (one just opened or rebuilt keeps what was said).
    void ShowPromptOnPage();
    std::string m_strPrompt;             // what the prompt line says; empty: "Ready"
    // Background and text colour of every dialog from now on.
    void SetDialogBkColor(COLORREF background, COLORREF text);
    COLORREF m_crDialogBk = RGB(192, 192, 192);
    COLORREF m_crDialogText = RGB(0, 0, 0);
    CMainFrame* m_pMainWnd = nullptr;
};

extern CKestrelApp theApp;

// "Velox%7.0f.txt" of the run number: the name of a run log.
void RunLogName(double runId, char* name, std::size_t size);

// One tick of the real-time loop (timer 10 of the main frame); tests call it directly.
void RunTimerTick();

// Simulated time catches up at most this many wall seconds; a longer gap (a sleep, a forward
// step of the wall clock) is dropped by re-basing the pacing clock, and LAG shows it.
constexpr double kMaxCatchUpSeconds = 5.0;
// One tick runs at most this many wall seconds' worth of steps: a gap is made up by the ticks
// that follow (five a second), so no tick holds more than a normal second's work.
constexpr double kMaxTickSeconds = 1.0;
