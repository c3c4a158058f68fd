#pragma once
// The chart-edit dialog of a region: value range, grid, per-series visibility and colour.
#include <vector>

class QWidget;

#include "platform/display/PanelModel.h"

namespace kestrel::display {

struct ChartEdit {
    double yMin = 0, yMax = 100;
    bool grid = true;
    struct Channel {
        int series = 0;
        int channel = 0;
        bool visible = true;
        int colour = 0;
    };
    std::vector<Channel> channels;
};

// Runs the modal dialog from the panel's chart as it is now; true with the user's choices in
// edit when applied. The panel is not touched (it may be rebuilt while the dialog is open).
// The dialog is a window of page (the region's page: in front of it, no taskbar entry of its
// own), of none without one. It opens in "Bottom", selected whole. OK or Enter with a field
// that holds no number, or with "Bottom" not below "Top", is refused with one message
// (DialogMessage; a field without a number in RefusalMessage's words), and the boxes keep what
// was typed, behind the message as after it; the dialog stays open.
bool RunChartEditDialog(const Panel& panel, ChartEdit* edit, QWidget* page = nullptr);
// Applies the choices to a panel, skipping series that no longer exist; a value axis whose
// bottom is not below its top leaves the chart's range as it was.
void ApplyChartEdit(Panel& panel, const ChartEdit& edit);

}  // namespace kestrel::display
