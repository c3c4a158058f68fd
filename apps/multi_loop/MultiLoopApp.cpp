#include "apps/multi_loop/MultiLoopApp.h"

#include "apps/common/StandardOps.h"
#include "shell/kestrel.h"

void ConstructMultiLoop(const cMultiLoopTable& t, const cMultiLoopTable*& table, const char*& title,
                        cMultiLoopPid& group)
{
    table = &t;
    title = t.title;
    group.Configure(t.loops, t.policy);
    // Keeps a pointer to the shell flag, not a copy, so the group sees every later toggle of ENTRY
    // f/b.
    group.pEntryFb = &theApp.m_bEntryFb;
}

void StartMultiLoop(const cMultiLoopTable& t, bool rebuildOnly, bool firstTime, cMultiLoopPid& group,
                    cStepResponseModel& model, DataSetHandle& trendSet, DataSetHandle& readoutSet,
                    bool& redrawAll)
{
    if (!rebuildOnly) {
        if (firstTime) {
            StartFirstTime(t.defaults, trendSet, readoutSet);
            // The cascade is cleared before the table's pairs are applied, so the group holds
            // exactly the table's pairs.
            group.ClearCascade();
            for (int i = 0; i < t.cascadePairs; ++i)
                group.SetMaster(t.cascade[i].master, t.cascade[i].slave);
            for (int k = 0; k < t.loops; ++k)
                group.SetLoopDefaults(k, t.loopDefaults[k]);
            group.StartFaceplate(t.faceplateLoop, true);
        }

        StartRestart(t.defaults);
        // Runs on every full start, so after a restart the model is rebuilt from the response file
        // and redrawAll asks the display to redraw.
        group.Restart(1.0);
        redrawAll = true;
        const cModelShape& m = t.model;
        model.Setup(m.N, m.nMV, m.nDV, m.nOut, m.Ts, m.subSteps);
        model.ReadResponseFile(m.responseFile);
        model.BuildImpulses();
    }
    // Runs even when rebuildOnly is set. StepOnModel calls Start(true, false) after CheckTunings
    // reports a change, and this call is how new tunings take effect without resetting the
    // process.
    group.ComputeCoefficients();
}
