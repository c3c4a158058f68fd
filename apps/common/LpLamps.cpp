/*
 * Creates the two LP lamp buttons and their readouts on a panel, then keeps the lamps' colours in
 * step with the LP state. CreateLpLamps writes the button ids into ids and ends through
 * ShowLpLamps, which later display updates call with the same ids.
 */
#include "apps/common/LpLamps.h"

#include "apps/common/StandardPanel.h"
#include "platform/display/Panel.h"

void CreateLpLamps(PanelHandle panel, DataSetHandle readoutSet, const cLpLampPlace& p, PanelCallback onNoSolution,
                   PanelCallback onConstrained, COLORREF normal, bool lpOn, bool noSolution, bool corrected,
                   cLpLampIds& ids)
{
    const cRect& n = p.noSolution;
    const cRect& c = p.constrained;
    ids.noSolution = CreateButton(panel, onNoSolution, 1, p.buttonStyle, n.x1, n.y1, n.x2, n.y2, normal, "No Solution",
                                  p.buttonFlag);
    ids.constrained = CreateButton(panel, onConstrained, 1, p.buttonStyle, c.x1, c.y1, c.x2, c.y2, normal, p.constrainedLabel,
                                   p.buttonFlag);
    CreateValueReadout(panel, readoutSet, p.activeSlot, p.activeIndex, 2, 0, false);
    CreateValueReadout(panel, readoutSet, p.correctionSlot, p.correction, p.correctionWidth, p.correctionDecimals,
                       false);
    // State 0 shows the Constrained toggle pressed while the LP correction is on.
    if (lpOn)
        SetControlState(panel, ids.constrained, 0);
    ShowLpLamps(panel, ids, noSolution, corrected, normal);
}

void ShowLpLamps(PanelHandle panel, const cLpLampIds& ids, bool noSolution, bool corrected, COLORREF normal)
{
    // Each lamp is magenta while its flag is set and back to the normal colour otherwise, so this
    // can run on every display update.
    SetControlColour(panel, ids.noSolution, noSolution ? kLpLampLit : normal, 0);
    SetControlColour(panel, ids.constrained, corrected ? kLpLampLit : normal, 0);
}
