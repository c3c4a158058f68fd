#pragma once
// The controls of the element property dialogs (templates 131 junction, 132 tank, 153
// adsorber column): one table of 64 rows, each a name field, a value field and a show box,
// in eight groups of eight, placed as template 131 places them. Templates 132 and 153 move
// the Set and Prop groups, the buttons and the tag and name fields by fixed offsets.
//
//     for (const ElementRow& r : ElementRows()) {
//         const DlgRect value = RowValueRect(r, 132);   // where the tank's dialog puts it
//         ...
//     }
//
// The rows come in the order the exchange visits them: Set, input streams 1..3, Prop,
// output streams 1..3, each group's rows 1..8.
#include <array>

#include "platform/dialogs/DialogUnits.h"

namespace kestrel::plant_ui {

using kestrel::dialogs::DlgRect;

enum class RowGroup { Set, Input, Prop, Output };

struct ElementRow {
    RowGroup group;
    int stream;      // 1..3 for Input and Output, 0 otherwise
    int k;           // row 1..8 of its group: the value's index
    int nameId, valueId, showId;
    int nameX, nameCx, valueX, valueCx, showX;
    int y;           // top of the value field in template 131
};

constexpr int kRowsPerGroup = 8;
constexpr int kRowCount = 64;
constexpr int kStreamGroups = 3;

// Control ids of the rest of the templates.
constexpr int IDC_ELEMENT_NAME = 156;
constexpr int IDC_ELEMENT_TAG = 157;
constexpr int IDC_ELEMENT_UPDATE = 261;

constexpr int kElementDialogCx = 560;
constexpr int kElementDialogCy = 406;

const std::array<ElementRow, kRowCount>& ElementRows();

// Places in dialog units for the given template (131, 132 or 153). A field is at most as high
// as the distance to the next row of its group, so close rows (11 or 12 units apart) stay apart.
DlgRect RowNameRect(const ElementRow& row, int dialogTemplate);
DlgRect RowValueRect(const ElementRow& row, int dialogTemplate);
DlgRect RowShowRect(const ElementRow& row, int dialogTemplate);
DlgRect PictureRect(int dialogTemplate);
DlgRect TagRect(int dialogTemplate);
DlgRect NameRect(int dialogTemplate);
// Buttons "OK", "Cancel", "Update" in this order.
std::array<DlgRect, 3> ButtonRects(int dialogTemplate);
// Resource path of the template's background picture.
const char* PictureResource(int dialogTemplate);

}  // namespace kestrel::plant_ui
