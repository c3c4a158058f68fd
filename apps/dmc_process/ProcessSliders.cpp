/*
 * Pushes slider values to a panel in three groups: valve sliders whose flag is set, measurements
 * under MODEL or PLANT feedback, and restart-only sliders. A redraw pushes all three groups
 * whatever the flags say.
 */
#include "apps/dmc_process/ProcessSliders.h"

#include "platform/display/Panel.h"
#include "shell/kestrel.h"

void RefreshProcessSliders(PanelHandle panel, std::initializer_list<cValveSliderValue> valves,
                           std::initializer_list<cSliderValue> measurements,
                           std::initializer_list<cSliderValue> restartOnly, bool redraw)
{
    const CKestrelApp& a = theApp;
    for (const cValveSliderValue& v : valves)
        if (v.follows || redraw)
            SetSliderValue(panel, v.id, v.value);
    if (a.m_bModelFb || a.m_bPlantFb || redraw)
        for (const cSliderValue& m : measurements)
            SetSliderValue(panel, m.id, m.value);
    if (redraw)
        for (const cSliderValue& r : restartOnly)
            SetSliderValue(panel, r.id, r.value);
}
