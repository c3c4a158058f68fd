#pragma once
// The MLD panel as data: one table of fonts, gauges, sliders, framed readouts, buttons and
// switches in creation order, each with its callback, the id it keeps and its initial-state
// rule; and the lists of text readouts over the picture, the regular blocks (plan columns,
// duration history, paired amounts) generated from their formulas. CreatePanel walks them.
//
//   for (const mld::cPanelRow& row : mld::PanelRows()) ...
//   for (const mld::cTextReadout& t : mld::TextReadouts(row.list)) ...
//
// Include only from .cpp files (it includes shell/kestrel.h through MLD_Callbacks.h).
#include <cstdint>
#include <span>
#include <vector>

#include "apps/common/StandardTypes.h"
#include "apps/hybrid/MLD.h"

namespace mld {

// The ids CreatePanel keeps for UpdateDisplay (PanelIdRef gives their member).
enum PanelId : int {
    kNoId = -1,
    kIdFA1, kIdFB1, kIdY1, kIdSpeed, kIdLag, kIdLog, kIdDefaultCycle,
    kIdPoA, kIdOcA, kIdPoB, kIdOcB,
    kIdVA1, kIdVA2, kIdVA3, kIdVA4, kIdVB1, kIdVB2, kIdVB3, kIdVB4, kIdVAB,
    kIdAutoA, kIdAutoB, kIdCombine,
    kPanelIdCount
};

// A number of the table: a constant, or read from the application and the shell when the
// panel is built (slider ends and start values).
struct cNumber {
    double constant = 0.0;
    double (*get)(const cMLD&) = nullptr;
    double operator()(const cMLD& m) const { return get ? get(m) : constant; }
};

// A readout: set 0 is the trend set, 1..6 the readout sets; mask: passes the readout mask.
struct cReadoutSpec {
    int set = 1;
    int slot = 0;
    int width = 6;
    int decimals = 2;
    int style = 16;
    bool mask = false;
};

// The text readouts placed by a list row.
enum class TextList { kNone, kTrendValues, kAmounts, kPlanA, kPlanB };

struct cPanelRow {
    enum Kind : unsigned char { kFont, kSlider, kReadout, kPush, kToggle, kSwitch, kTexts };
    Kind kind = kFont;
    cRect rect{};                 // control, or framed readout
    COLORREF colour = 0;
    // kFont
    int fontSlot = 0;
    int points = 0;
    bool bold = false;
    // kSlider
    cNumber end1{}, end2{};
    cNumber step{}, page{};
    cNumber initial{};
    // kReadout (framed)
    cReadoutSpec readout{};
    // kPush, kToggle: the label; kSwitch: the label block of `positions` fields
    const char* label = nullptr;
    int positions = 0;
    PanelCallback callback = nullptr;
    PanelId id = kNoId;
    // kToggle: the window it opens and is lit with (0 the model view, K element K's), or -1.
    int window = -1;
    // The state shown right after creation (switches and toggles), or null.
    void (*show)(const cMLD& m, PanelHandle panel, int id) = nullptr;
    // kTexts
    TextList list = TextList::kNone;
};

// A text readout at a point.
struct cTextReadout {
    cReadoutSpec readout;
    double x, y;
};

// Where the application keeps the id of a control (MLD_PanelBuild.cpp).
std::uint16_t& PanelIdRef(cMLD& m, PanelId id);
inline int PanelIdOf(const cMLD& m, PanelId id) { return PanelIdRef(const_cast<cMLD&>(m), id); }

// The panel's rows in creation order.
std::span<const cPanelRow> PanelRows();
// The text readouts of one list, in creation order.
std::vector<cTextReadout> TextReadouts(TextList list);

// The trend frame's channels: labels, third attribute (line style), widths, colour indices.
extern const char* const kTrendLabels[cMLD::kTrendChannels];
extern const int kTrendStyles[cMLD::kTrendChannels];
extern const int kTrendWidths[cMLD::kTrendChannels];
extern const int kTrendColours[cMLD::kTrendChannels];

}  // namespace mld
