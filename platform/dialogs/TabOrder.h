#pragma once
// The order Tab walks a dialog's fields: as an operator reads the dialog, not as its table
// happens to list them.
#include <cstddef>
#include <vector>

#include "platform/dialogs/DialogUnits.h"

class QWidget;

namespace kestrel::dialogs {

// The indices of rects in reading order. Fields stacked one under the next (the same left
// edge, each less than half a field's height below the one above) form a column, read top to
// bottom as one piece. Columns and single fields are read in rows, top to bottom, and left to
// right in a row: those whose tops are less than a field's height below the row's first top
// share its row.
std::vector<std::size_t> ReadingOrder(const std::vector<DlgRect>& rects);

// Tab goes from each widget to the next one listed.
void ChainTabs(const std::vector<QWidget*>& widgets);

}  // namespace kestrel::dialogs
