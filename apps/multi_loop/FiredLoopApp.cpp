/*
 * Holds the shared run-time parts of the fired plants. In the real-plant exchange, each output
 * goes both to its board channel and to its slot in the output file. Start is passed on to
 * StartMultiLoop with the app's members. The display is split in two: StartDisplay fills the
 * common slots of readoutRecord, the application then fills its own slots, and FinishDisplay
 * pushes the record and refreshes the panel.
 */
#include "apps/multi_loop/FiredLoopApp.h"

#include "apps/common/StandardOps.h"
#include "apps/multi_loop/MultiLoopPanel.h"
#include "platform/display/Panel.h"
#include "shell/kestrel.h"

void ExchangeFiredIO(int nFileInputs, const cAnalogInput* inputs, int nInputs, const cFiredOutput* outputs,
                     int nOutputs, double filterWeight)
{
    // The cap keeps 2 × nOutputs within the local array of 16 entries. Any outputs past the eighth
    // are dropped.
    constexpr int kMaxOutputs = 8;
    if (nOutputs > kMaxOutputs)
        nOutputs = kMaxOutputs;
    // A static object gives a fixed address of 0 to send to the file slots when File-IO is off.
    static const double zero = 0.0;
    const bool fileIO = theApp.m_bFileIO;
    cAnalogOutput out[2 * kMaxOutputs];
    for (int i = 0; i < nOutputs; ++i) {
        const cFiredOutput& o = outputs[i];
        out[i] = {o.boardChannel, o.value, o.span};
        // The file entries follow the board entries. For FFA, nOutputs = 2, so out[0] and out[1]
        // are board channels 4 and 5, and out[2] and out[3] are file slots 0 and 1.
        out[nOutputs + i] = {o.fileSlot, fileIO ? o.value : &zero, o.span};
    }
    ExchangeStandardIO(nFileInputs, nOutputs, inputs, nInputs, out, 2 * nOutputs, filterWeight);
}

void cFiredLoopApp::StartLoops(bool rebuildOnly, bool firstTime)
{
    StartMultiLoop(*m_table, rebuildOnly, firstTime, m_group, m_model, m_trendSet, m_readoutSet, redrawAll);
}

double* cFiredLoopApp::StartDisplay()
{
    StartMultiLoopDisplay(m_group, readoutRecord);
    return readoutRecord;
}

void cFiredLoopApp::FinishDisplay(COLORREF normal, const cSliderShow* sliders, int nSliders)
{
    PushRecord(m_readoutSet, readoutRecord, 0);
    // After a restart the process sliders show the restart values.
    if (redrawAll)
        for (int i = 0; i < nSliders; ++i)
            SetSliderValue(m_hPanel, *sliders[i].id, *sliders[i].value);
    FinishMultiLoopDisplay(m_group, m_hPanel, m_ids, normal, theApp.m_bEntryFb, redrawAll);
}
