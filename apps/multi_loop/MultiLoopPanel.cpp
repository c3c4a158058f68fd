/*
 * Shared helpers for the multi-loop panels: value boxes over the picture, the standard layout of
 * the source panels, standard controls with NO FILTER's pressed colour, and the two ends of a
 * display update. StartMultiLoopDisplay and FinishMultiLoopDisplay bracket each UpdateDisplay. The
 * first loads the selected loop into the faceplate copies and fills the readout slots, and the
 * last runs the shared tail and then RefreshFaceplate, which applies pending entries.
 */
#include "apps/multi_loop/MultiLoopPanel.h"

#include "apps/common/StandardOps.h"
#include "platform/display/Panel.h"
#include "shell/Clock.h"

void CreateValueBox(PanelHandle panel, DataSetHandle set, int index, const cRect& box, int cls)
{
    // Sized for the largest set, so the class array covers any index the box reads.
    int flags[kMaxTagChannels];
    for (int& f : flags)
        f = cls;
    CreateReadout(panel, set, index, box.x1, box.y1, box.x2, box.y2, -1, 0, flags, 17, 1, 6, 2, 0, 0);
}

cStandardLayout SourcePanelLayout(COLORREF normal, double trendSpanMax, const cSourcePanelPlaces& places)
{
    cStandardLayout l;
    l.normalColour = normal;
    l.trendSpan.end2 = trendSpanMax;
    l.source = {true, {0.33, 0.75, 0.39, 0.84}, kNormalColour};
    l.sourceLayout = 0;
    // No loop controls in the standard set: loops are handled by the faceplate.
    l.nLoops = 0;
    l.step = {true, places.step, RGB(0, 255, 0)};
    l.stepMode = {true, places.stepMode, kNormalColour};
    l.noFilter = {true, {0.33, 0.68, 0.383, 0.73}, kNormalColour};
    l.clockHour = places.clockHour;
    l.clockMinute = places.clockMinute;
    l.clockSecond = places.clockSecond;
    l.clockTime = places.clockTime;
    l.clockRun = places.clockRun;
    l.lag = {true, places.lag, kNormalColour};
    l.log = {true, places.log, kNormalColour};
    l.reset = {true, places.reset, RGB(255, 255, 255)};
    l.exit = {true, places.exit, RGB(255, 0, 0)};
    return l;
}

void CreateMultiLoopControls(PanelHandle panel, DataSetHandle readoutSet, const cStandardLayout& layout,
                             const cStandardCallbackSet& callbacks, cStandardIds& ids, COLORREF noFilterPressed)
{
    DefineFont(0, "Arial", 10, 0);
    CreateStandardControls(panel, readoutSet, layout, callbacks, nullptr, nullptr, ids);
    // With filtering off, NO FILTER is shown pressed in the caller's colour.
    if (!theApp.m_bFilter)
        SetControlColour(panel, ids.noFilter, noFilterPressed, 0);
}

void StartMultiLoopDisplay(cMultiLoopPid& group, double* readoutRecord)
{
    // This must come before FillFaceplateReadouts, which reads the faceplate copies this call
    // refreshes.
    group.RefreshFaceplateValues();
    FillShellReadouts(readoutRecord);
    group.FillFaceplateReadouts(readoutRecord);
}

void FinishMultiLoopDisplay(cMultiLoopPid& group, PanelHandle panel, const cStandardIds& ids, COLORREF normal,
                            bool entryFb, bool& redrawAll)
{
    UpdateDisplayTail({panel, ids.speed, nullptr, nullptr, 0, ids.lag, ids.log, normal, ids.noFilter}, redrawAll);
    // Runs after the tail so that pending faceplate entries are written back last in the display
    // pass.
    group.RefreshFaceplate(entryFb, ClockNow());
}
