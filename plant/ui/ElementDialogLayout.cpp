/*
 * Builds the 64-row control table once from kGroups and turns each row or fixed control into a
 * rectangle for a given template. ElementRows flattens the groups in table order; the Row*Rect
 * functions pass a row to Place, which adds its group's offset for moved templates and caps the
 * height at the gap to the next row of the same group. Every template other than the junction's
 * uses the moved offsets, and only the picture path tells template 132 apart from the rest.
 */
#include "plant/ui/ElementDialogLayout.h"

#include <algorithm>

#include "plant/Plant_MixSplit.h"

namespace kestrel::plant_ui {

namespace {

constexpr int kJunctionTemplate = CPlantMixSplit::kJunctionTemplate;

// In dialog units; kValueCy is also the pitch given to the last row of a group.
constexpr int kValueCy = 14, kNameCy = 12, kShowCx = 11, kShowCy = 10;
constexpr int kNameDrop = 2, kShowDrop = 2;   // below the top of the value field

struct GroupPlace {
    RowGroup group;
    int stream;
    int nameX, nameCx, valueX, valueCx, showX;
    int y[kRowsPerGroup];
    int ids[kRowsPerGroup][3];   // name, value, show box
};

// In exchange order. Places and ids of template 131.
constexpr GroupPlace kGroups[] = {
    {RowGroup::Set, 0, 221, 77, 299, 25, 325, {64, 78, 90, 105, 119, 133, 147, 160},
     {{149, 151, 257}, {164, 165, 232}, {166, 167, 263}, {162, 163, 262},
      {147, 148, 256}, {144, 145, 227}, {158, 159, 231}, {160, 161, 260}}},
    {RowGroup::Input, 1, 5, 81, 94, 25, 120, {13, 28, 42, 54, 70, 86, 102, 118},
     {{172, 173, 228}, {174, 175, 229}, {176, 177, 230}, {345, 346, 347},
      {348, 349, 350}, {351, 352, 353}, {354, 355, 356}, {357, 358, 359}}},
    {RowGroup::Input, 2, 5, 81, 94, 25, 120, {148, 162, 177, 191, 206, 218, 230, 243},
     {{214, 215, 250}, {216, 217, 251}, {218, 219, 252}, {381, 382, 383},
      {384, 385, 386}, {387, 388, 389}, {399, 400, 401}, {402, 403, 404}}},
    {RowGroup::Input, 3, 5, 81, 94, 25, 120, {272, 285, 300, 314, 328, 339, 353, 368},
     {{220, 221, 253}, {222, 223, 254}, {224, 225, 255}, {390, 391, 392},
      {393, 394, 395}, {396, 397, 398}, {405, 406, 407}, {408, 409, 410}}},
    {RowGroup::Prop, 0, 258, 78, 230, 27, 218, {225, 240, 255, 270, 285, 300, 315, 330},
     {{146, 150, 249}, {180, 181, 267}, {182, 183, 268}, {168, 169, 264},
      {152, 153, 258}, {154, 155, 259}, {170, 171, 265}, {178, 179, 266}}},
    {RowGroup::Output, 1, 469, 81, 437, 27, 426, {16, 30, 44, 58, 72, 86, 100, 114},
     {{196, 197, 240}, {198, 199, 241}, {200, 201, 242}, {287, 288, 289},
      {290, 291, 292}, {293, 294, 295}, {314, 315, 316}, {317, 318, 319}}},
    {RowGroup::Output, 2, 469, 81, 437, 27, 426, {148, 162, 176, 190, 204, 218, 232, 246},
     {{202, 203, 243}, {204, 205, 244}, {206, 207, 245}, {296, 297, 298},
      {299, 300, 301}, {302, 303, 304}, {320, 321, 322}, {323, 324, 325}}},
    {RowGroup::Output, 3, 469, 81, 437, 27, 426, {273, 287, 301, 315, 329, 343, 357, 371},
     {{208, 209, 246}, {210, 211, 247}, {212, 213, 248}, {305, 306, 307},
      {308, 309, 310}, {311, 312, 313}, {326, 327, 328}, {329, 330, 331}}},
};

// Index in the result is group position times 8 plus k - 1: Set row 3 lands at 2, input stream 1
// row 1 at 8. kGroups has eight groups of eight rows, so n ends at kRowCount.
std::array<ElementRow, kRowCount> BuildRows()
{
    std::array<ElementRow, kRowCount> rows{};
    int n = 0;
    for (const GroupPlace& g : kGroups)
        for (int k = 1; k <= kRowsPerGroup; ++k) {
            const int* id = g.ids[k - 1];
            rows[n++] = {g.group, g.stream, k, id[0], id[1], id[2],
                         g.nameX, g.nameCx, g.valueX, g.valueCx, g.showX, g.y[k - 1]};
        }
    return rows;
}

struct Offset {
    int dx = 0, dy = 0;
};

// Any template other than the junction's, known or not, takes the moved places.
bool Moved(int dialogTemplate)
{
    return dialogTemplate != kJunctionTemplate;
}

// Only Set and Prop rows shift; input and output rows keep template 131's places. Example for
// template 132: Set row 1's value field goes from (299, 64) to (311, 96).
Offset GroupOffset(const ElementRow& row, int dialogTemplate)
{
    if (!Moved(dialogTemplate)) return {};
    if (row.group == RowGroup::Set) return {12, 32};
    if (row.group == RowGroup::Prop) return {13, -15};
    return {};
}

// Room down to the next row of the same group; the last row keeps its full height.
int RowPitch(const ElementRow& row)
{
    // A group's rows sit next to each other in ElementRows, so for k below 8 the next array
    // element is the same group's next row; this needs row to be an element of that array, not a
    // copy.
    if (row.k == kRowsPerGroup) return kValueCy;
    const ElementRow& next = *(&row + 1);
    // Set rows 2 and 3: 90 - 78 = 12, so row 2's value field is 12 high instead of 14.
    return next.y - row.y;
}

// The pitch comes from template 131's y values; the offset is the same for every row of a group,
// so moving a group keeps those gaps.
DlgRect Place(const ElementRow& row, int dialogTemplate, int x, int drop, int cx, int cy)
{
    const Offset o = GroupOffset(row, dialogTemplate);
    return {x + o.dx, row.y + drop + o.dy, cx, std::min(cy, RowPitch(row))};
}

}  // namespace

const std::array<ElementRow, kRowCount>& ElementRows()
{
    static const std::array<ElementRow, kRowCount> rows = BuildRows();
    return rows;
}

DlgRect RowNameRect(const ElementRow& row, int dialogTemplate)
{
    return Place(row, dialogTemplate, row.nameX, kNameDrop, row.nameCx, kNameCy);
}

DlgRect RowValueRect(const ElementRow& row, int dialogTemplate)
{
    return Place(row, dialogTemplate, row.valueX, 0, row.valueCx, kValueCy);
}

DlgRect RowShowRect(const ElementRow& row, int dialogTemplate)
{
    return Place(row, dialogTemplate, row.showX, kShowDrop, kShowCx, kShowCy);
}

DlgRect PictureRect(int dialogTemplate)
{
    return {3, Moved(dialogTemplate) ? 5 : 3, 554, 395};
}

DlgRect TagRect(int dialogTemplate)
{
    const Offset o = Moved(dialogTemplate) ? Offset{1, -4} : Offset{};
    return {297 + o.dx, 15 + o.dy, 32, 14};
}

DlgRect NameRect(int dialogTemplate)
{
    const Offset o = Moved(dialogTemplate) ? Offset{1, -4} : Offset{};
    return {211 + o.dx, 16 + o.dy, 81, 12};
}

std::array<DlgRect, 3> ButtonRects(int dialogTemplate)
{
    const Offset o = Moved(dialogTemplate) ? Offset{11, 4} : Offset{};
    return {DlgRect{194 + o.dx, 364 + o.dy, 50, 14}, DlgRect{254 + o.dx, 364 + o.dy, 50, 14},
            DlgRect{311 + o.dx, 364 + o.dy, 50, 14}};
}

const char* PictureResource(int dialogTemplate)
{
    switch (dialogTemplate) {
    case kJunctionTemplate: return ":/dialogs/Element_Junction.wmf";
    case CPlantMixSplit::kTankTemplate: return ":/dialogs/Element_Tank.wmf";
    // Template 153 and any other unlisted template get the column picture.
    default: return ":/dialogs/Element_Column.wmf";
    }
}

}  // namespace kestrel::plant_ui
