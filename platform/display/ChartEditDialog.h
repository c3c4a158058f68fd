#pragma once
// The chart-edit dialog of a region: what the user chooses in it (value range, grid, per-series
// visibility and colour) and how that applies to a panel. The dialog itself is the dialogs
// library's ("Edit chart", platform/dialogs/ChartEditor.h), above this one: the program
// registers it at its start, and EditChart opens it through the hook.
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
// The dialog is a window of page, of none without one.
using ChartEditor = bool (*)(const Panel& panel, ChartEdit* edit, QWidget* page);
// The dialog the chart opens; nullptr: none.
void SetChartEditor(ChartEditor editor);
// Runs the registered dialog; false (nothing chosen) when there is none.
bool RunChartEditDialog(const Panel& panel, ChartEdit* edit, QWidget* page = nullptr);
// Applies the choices to a panel, skipping series that no longer exist; a value axis whose
// bottom is not below its top, or with an end that is not a finite number, leaves the chart's
// range as it was, and ends closer than the labels tell apart get a readable top
// (ReadableAxisEnds).
void ApplyChartEdit(Panel& panel, const ChartEdit& edit);

}  // namespace kestrel::display
