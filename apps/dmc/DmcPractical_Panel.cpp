// The practicals' own panel controls.
#include "apps/dmc/DmcPracticalPanel.h"

#include "apps/common/LabelBlock.h"

namespace {

// Unpacks the rectangle into CreateButton's corner arguments and returns the new button's id.
int PlaceButton(PanelHandle panel, PanelCallback cb, int kind, int style, const cRect& r, COLORREF colour,
                const char* label, int flag)
{
    return CreateButton(panel, cb, kind, style, r.x1, r.y1, r.x2, r.y2, colour, label, flag);
}

} // namespace

int MoveSelector(PanelHandle panel, int id, int position, int previous, const cPracticalTable& t, COLORREF normal)
{
    // Room for four positions, so the table's nPositions must stay at 4 or below; MoveSwitch gets
    // each position's own colour from here.
    COLORREF colours[4];
    for (int p = 0; p < t.nPositions; ++p)
        colours[p] = t.positions[p].colour;
    // Returns MoveSwitch's result, the position OnControllerSelect hands to Select.
    return MoveSwitch(panel, id, position, previous, normal, colours, t.nPositions);
}

void CreatePracticalControls(PanelHandle panel, DataSetHandle readoutSet, const cDmcPractical& x,
                             const cPracticalTable& t, const cPracticalPlace& place,
                             const cPracticalCallbackSet& cb, COLORREF normal, cPracticalIds& ids,
                             cStandardIds& standard)
{
    // Like the colours in MoveSelector, names and labels fit four positions; unused entries stay
    // null and zero.
    const char* names[4] = {};
    for (int p = 0; p < t.nPositions; ++p)
        names[p] = t.positions[p].label;
    char labels[4 * kLabelWidth] = {};
    FillLabelBlock(labels, names, static_cast<std::size_t>(t.nPositions));
    const cRect& s = place.selector;
    ids.selector = CreateSwitch(panel, cb.selector, 0, s.x1, s.y1, s.x2, s.y2, normal, t.nPositions, 0, labels, 0);
    // The switch opens on the state's own position, in that position's colour, as MoveSelector
    // would colour it.
    const int position = x.SelectorPosition(t);
    SetControlState(panel, ids.selector, position);
    SetControlColour(panel, ids.selector, t.positions[position].colour, position);

    static constexpr auto kModeLabels = LabelBlock("AUTO", "MANUAL");
    const cRect& m = place.autoManual;
    ids.autoManual = CreateSwitch(panel, cb.autoManual, 0, m.x1, m.y1, m.x2, m.y2, normal, 2, 1, kModeLabels.data(), 0);
    // Position 0 is AUTO, matching OnAutoManual, which sets bAuto only when MoveSwitch returns 0.
    const int mode = x.bAuto ? 0 : 1;
    SetControlState(panel, ids.autoManual, mode);
    SetControlColour(panel, ids.autoManual, kPracticalModeColours[mode], mode);

    CreateLpLamps(panel, readoutSet, place.lamps, cb.noSolution, cb.constrained, normal, !x.m_dmc.bLpOff,
                  x.m_dmc.bNoSolution, x.m_dmc.bLpCorrected, ids.lamps);
    if (x.m_dmc.bNoSolution)
        SetControlState(panel, ids.lamps.noSolution, 0);

    ids.settings = PlaceButton(panel, cb.settings, 0, 0, place.settings, normal, "SETTINGS", 0);

    // One "a/d" button per loop, its id written into standard.derivMode so the standard display
    // tail recolours it; it starts kDerivOff and turns kDerivOn when derivOnError is set.
    for (int k = 0; k < t.nLoops; ++k) {
        standard.derivMode[k] = PlaceButton(panel, cb.derivMode[k], 1, 3, place.derivMode[k], kDerivOff, "a/d", 1);
        if (x.derivOnError[k])
            SetControlColour(panel, standard.derivMode[k], kDerivOn, 0);
    }
}
