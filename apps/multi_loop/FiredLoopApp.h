#pragma once
// What BPL and FFA share: a fired plant (fuel and air flows, the fuel valve and air damper,
// the measured air/fuel ratio and its setpoint) on a step-response model under the
// multi-loop framework, the panel's data sets and ids, and the parts of their operations
// that are the same. Each application derives from it and keeps its own table, process
// values, constants, loop bindings, cascade hooks, channels and panel places.
//
// Usage (BPL):
//   Construct:     ConstructLoops(kTable); BindLoops(); hooks ...
//   Start:         if (!rebuildOnly) { restart values; StartRatio(); ...; if (firstTime) {...} }
//                  StartLoops(rebuildOnly, firstTime);
//   Step:          StepOnModel<cBPL>(inputs, outputs, spans);
//   ExchangeIO:    ExchangeFiredIO(6, in, 6, kValves, 3, 0.5);
//   CreatePanel:   CreateFiredPanel(*this, ...) (MultiLoopPanel.h); own boxes; CreateMultiLoopControls(...)
//   UpdateDisplay: double* r = StartDisplay(); own slots; FinishDisplay(kNormalColour, sliders, n);
#include "apps/common/StandardTypes.h"
#include "apps/multi_loop/MultiLoopApp.h"
#include "apps/multi_loop/MultiLoopPid.h"
#include "apps/multi_loop/MultiLoopStep.h"
#include "control/StepResponseModel.h"

// A process slider the display moves to its value after a restart.
struct cSliderShow {
    const int* id;
    const double* value;
};

// An output of a fired plant: its board channel, and with File-IO on its slot of
// "FileOutput.txt" (0 there otherwise).
struct cFiredOutput {
    int boardChannel;
    int fileSlot;
    const double* value;
    double span;
};

// The real-plant exchange of a fired plant: the inputs, then each output to its board
// channel and to its file slot; nOutputs (at most 8) is the File-IO output count.
void ExchangeFiredIO(int nFileInputs, const cAnalogInput* inputs, int nInputs, const cFiredOutput* outputs,
                     int nOutputs, double filterWeight);

class cFiredLoopApp {
public:
    static constexpr int kReadoutSlots = 32;

    void Destroy() { m_model.Free(); }

    const char* m_pTitle = nullptr;
    const cMultiLoopTable* m_table = nullptr;   // title, defaults, loops, cascades, model, faceplate
    PanelHandle m_hPanel = 0;

    // ---- process (engineering units) ----
    double Ffuel = 0.0, Ffuelsp = 0.0;   // fuel flow and setpoint
    double Fair = 0.0, Fair_sp = 0.0;    // air flow and setpoint
    double Vfuel = 0.0, Vair = 0.0;      // fuel valve, air damper
    double Rairfuel = 0.0;               // measured air/fuel ratio
    double Rairfuel_sp = 0.0;            // air/fuel ratio setpoint

    // ---- constants (first-time start) ----
    double Rairfuel_max = 3.0;
    double trendSpanMax = 1800.0;

    cMultiLoopPid m_group;
    cStepResponseModel m_model;

    // ---- display ----
    double readoutRecord[kReadoutSlots] = {};
    DataSetHandle m_trendSet = 0;
    DataSetHandle m_readoutSet = 0;
    cStandardIds m_ids;
    int idRatioSP = 0;
    bool redrawAll = false;

protected:
    // Construct: the table kept, the title, the group's size, policy and PV entries.
    void ConstructLoops(const cMultiLoopTable& t) { ConstructMultiLoop(t, m_table, m_pTitle, m_group); }
    // Start after the application's own values (StartMultiLoop).
    void StartLoops(bool rebuildOnly, bool firstTime);

    // The air/fuel ratio of the present flows (a fuel flow of 0 gives a large ratio, not a fault).
    double MeasuredRatio() const { return Fair / (Ffuel + 0.000001); }
    // At a restart: the measured ratio, at most Rairfuel_max.
    void StartRatio()
    {
        const double ratio = MeasuredRatio();
        Rairfuel = ratio < Rairfuel_max ? ratio : Rairfuel_max;
    }

    // Step: the ratio measured; after a tuning change the application's Start(true, false);
    // then the loops on the model, whose outputs are the measurements (MultiLoopStep.h).
    template <class App, int NIn, int NOut>
    void StepOnModel(double* const (&inputs)[NIn], double* const (&outputs)[NOut], const double (&spans)[NOut])
    {
        Rairfuel = MeasuredRatio();
        if (m_group.CheckTunings())
            static_cast<App*>(this)->Start(true, false);
        StepLoopsOnModel(m_group, m_model, inputs, outputs, spans, true);
    }

    // UpdateDisplay: the readout record with the faceplate's and the shell's slots; the
    // application then fills its own slots.
    double* StartDisplay();
    // The record pushed; after a restart the sliders moved to their values; the shell's and
    // the faceplate's refresh.
    void FinishDisplay(COLORREF normal, const cSliderShow* sliders, int nSliders);
};
