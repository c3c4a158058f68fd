#pragma once
// The two lamps of the DMC panels and the LP's readouts beside them: "No Solution"
// (magenta while the last LP had no solution) and "Constrained" (a toggle, pressed while
// the LP correction is on, magenta while the last LP changed the move), with the active
// index and the correction in readouts.
//
// Usage:
//   cLpLampPlace place{{...no solution...}, {...constrained...}, {...index...}, {...correction...}, 21, 22};
//   CreateLpLamps(panel, readoutSet, place, &OnNoSolution, &OnConstrained, normal, !lpOff, noSolution,
//                 corrected, ids);
//   UpdateDisplay: ShowLpLamps(panel, ids, noSolution, corrected, normal);
#include "apps/common/StandardTypes.h"

constexpr COLORREF kLpLampLit = RGB(255, 0, 255);

struct cLpLampPlace {
    cRect noSolution, constrained;
    cRect activeIndex, correction;      // readouts
    int activeSlot, correctionSlot;     // readout slots
    int correctionWidth = 3, correctionDecimals = 1;
    int buttonStyle = 0, buttonFlag = 0;   // the lamps' button style and flag (DMC: 3, 1)
    const char* constrainedLabel = "Constrained";
};

struct cLpLampIds {
    int noSolution = 0, constrained = 0;
};

void CreateLpLamps(PanelHandle panel, DataSetHandle readoutSet, const cLpLampPlace& place,
                   PanelCallback onNoSolution, PanelCallback onConstrained, COLORREF normal, bool lpOn,
                   bool noSolution, bool corrected, cLpLampIds& ids);

void ShowLpLamps(PanelHandle panel, const cLpLampIds& ids, bool noSolution, bool corrected, COLORREF normal);
