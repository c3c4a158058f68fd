// MLD's panel: the standard frame in its range-following form, then the rows of the panel
// table in order (MLD_PanelTable.cpp). The panel shows the state and changes none of it,
// except the speed under PLANT f/b.
#include "apps/common/StandardPanel.h"
#include "apps/hybrid/MLD.h"
#include "apps/hybrid/MLD_Callbacks.h"
#include "apps/hybrid/MLD_PanelTable.h"
#include "platform/display/Chart.h"
#include "platform/display/Panel.h"

namespace mld {

// Returns the cMLD member that stores the control id for a table id, as a reference the caller
// writes through. Indicator ids are taken by their distance from kIdPoA, giving idIndicator in PO
// A, OC A, PO B, OC B order. Every id not listed falls to the valve run counted from kIdVA1.
std::uint16_t& PanelIdRef(cMLD& m, PanelId id)
{
    switch (id) {
    case kIdFA1: return m.idFlowA1;
    case kIdFB1: return m.idFlowB1;
    case kIdY1: return m.idFeedY1;
    case kIdSpeed: return m.idSpeed;
    case kIdLag: return m.idLag;
    case kIdLog: return m.idLog;
    case kIdDefaultCycle: return m.idDefaultCycle;
    case kIdPoA: case kIdOcA: case kIdPoB: case kIdOcB: return m.idIndicator[id - kIdPoA];
    case kIdAutoA: return m.idAutoA;
    case kIdAutoB: return m.idAutoB;
    case kIdCombine: return m.idCombine;
    default: return m.idValve[id - kIdVA1];   // VA1 .. VAB
    }
}

}  // namespace mld

// Builds the standard trend frame and the first readout set, then creates the remaining sets and
// walks the row table in order, creating each control and recording its id.
void cMLD::CreatePanel(PanelHandle panel, DrawContext dc)
{
    using namespace mld;
    cTrendFrame frame{kTrendChannels, kTrendLabels, kTrendColours, kTrendStyles, kTrendWidths,
                      "MLD_screen_background02.wmf", kReadoutSlots};
    frame.valueColumn = {0.322, 0.54, 0.353, 0.85};
    frame.legend = {0.353, 0.534, 0.418, 0.85};
    frame.columnFontPoints = 9;
    // The frame follows the shell's current trend range, the same value RangeTick reads for the
    // range slider.
    FollowTrendRange(frame, theApp.m_dTrendRange);
    CreateStandardPanel(panel, dc, frame, hTrendSet, hReadoutSet1);
    // Readout sets 2–6 are created here with kReadoutSlots slots each; UpdateDisplay fills them.
    for (DataSetHandle* set : {&hReadoutSet2, &hReadoutSet3, &hReadoutSet4, &hReadoutSet5, &hReadoutSet6})
        *set = CreateDataSet("", kReadoutSlots, "", nullptr, 0);
    // A readout's set number indexes this array: 0 is the trend record and 1–6 the readout sets.
    // For example, set 1 slot 21 is hReadoutSet1's slot 21, which UpdateDisplay fills with
    // ManualFlow[1][A].
    const DataSetHandle sets[7] = {hTrendSet, hReadoutSet1, hReadoutSet2, hReadoutSet3,
                                   hReadoutSet4, hReadoutSet5, hReadoutSet6};
    const int* mask = ProcessReadoutFlags();

    // Boxed readouts get frame code 3 and text readouts 0. Only readouts flagged with mask receive
    // the process readout flags.
    auto readout = [&](const cReadoutSpec& r, const cRect& at, int frameCode) {
        CreateReadout(panel, sets[r.set], r.slot, at.x1, at.y1, at.x2, at.y2, -1, 0, r.mask ? mask : nullptr,
                      r.style, 1, r.width, r.decimals, 0, frameCode);
    };
    for (const cPanelRow& row : PanelRows()) {
        const cRect& r = row.rect;
        // Stays 0 for fonts, readouts and text lists, which create no control that takes an id.
        int id = 0;
        switch (row.kind) {
        case cPanelRow::kFont:
            DefineFont(row.fontSlot, "Arial", row.points, row.bold);
            break;
        case cPanelRow::kSlider:
            id = CreateSlider(panel, row.callback, r.x1, r.y1, r.x2, r.y2, row.colour, row.end1(*this),
                              row.end2(*this), row.step(*this), row.page(*this), row.initial(*this));
            break;
        case cPanelRow::kReadout:
            readout(row.readout, r, 3);
            break;
        case cPanelRow::kPush:
        case cPanelRow::kToggle:
            id = CreateButton(panel, row.callback, row.kind == cPanelRow::kToggle ? 1 : 0, 0, r.x1, r.y1, r.x2, r.y2,
                              row.colour, row.label, 0);
            break;
        case cPanelRow::kSwitch:
            id = CreateSwitch(panel, row.callback, 0, r.x1, r.y1, r.x2, r.y2, row.colour, row.positions, 0,
                              row.label, 0);
            break;
        case cPanelRow::kTexts:
            for (const cTextReadout& t : TextReadouts(row.list))
                readout(t.readout, {t.x, t.y, 0.0, 0.0}, 0);
            break;
        }
        if (row.id != kNoId)
            PanelIdRef(*this, row.id) = std::uint16_t(id);
        // Rows with a window index, the element and MODELVIEW buttons, are registered so the glue
        // can show their window state.
        if (row.window >= 0)
            Glue().SetWindowButton(row.window, panel, id, &ShowWindowButton<kNormal>);
        // Runs after the id is stored, so the show callback can set the control's starting state
        // from cMLD or the shell.
        if (row.show)
            row.show(*this, panel, id);
    }
}
