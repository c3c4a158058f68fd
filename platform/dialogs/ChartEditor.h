#pragma once
// "Edit chart", the dialog a double-click on a page's chart opens: the value axis's Bottom and
// Top, the grid, and each trend's visibility and colour. Bottom and Top are the program's
// number fields (NumberEdit), read and refused as every dialog's are (DataExchange): "1e3" is
// 1000, the text shown is the text typed, and a field that holds no number or a number outside
// kAxisEndRange is refused with one message naming the field and the range.
//
//     kestrel::dialogs::RegisterChartEditor();   // once, at the program's start
#include <QWidget>

#include "platform/display/ChartEditDialog.h"
#include "platform/messages/NumberRange.h"

namespace kestrel::dialogs {

// An end of the value axis as the user types it. The chart plots per cent, pH and engineering
// values of a few hundred at most; a billion either way leaves room for any of them many times
// over, and keeps out ends whose span the axis cannot divide into labelled steps (1e308).
inline constexpr NumberRange kAxisEndRange{-1e9, 1e9};

// Runs the modal dialog from the panel's chart as it is now; true with the user's choices in
// edit when applied. The panel is not touched (it may be rebuilt while the dialog is open).
// The dialog is a window of page (the region's page: in front of it, no taskbar entry of its
// own), of none without one. It opens in "Bottom", selected whole. OK or Enter with a field
// that holds no number or one outside kAxisEndRange, with "Bottom" not below "Top", or with
// ends closer than the axis's labels can tell apart (display::AxisReadable) is refused with
// one message (DialogMessage), and the fields keep what was typed, behind the
// message as after it; the dialog stays open, the field to mend focused and selected whole.
bool RunChartEditor(const display::Panel& panel, display::ChartEdit* edit, QWidget* page = nullptr);

// Makes RunChartEditor the dialog the display library opens for a chart.
void RegisterChartEditor();

}  // namespace kestrel::dialogs
