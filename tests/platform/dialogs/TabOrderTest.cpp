// Reading order at its edges: where a box stops continuing a column (one dialog unit off, half
// a box's height below) and where a row's band ends (exactly one box height below the row's
// first top). Each layout is small and read the same whatever order its table lists the boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/dialogs/TabOrder.h"

using kestrel::dialogs::DlgRect;
using kestrel::dialogs::ReadingOrder;

namespace {

struct OrderCase {
    const char* what;
    std::vector<DlgRect> boxes;          // x, y, cx, cy in dialog units
    std::vector<std::size_t> expected;   // indices into boxes, in reading order
};

std::string Show(const std::vector<std::size_t>& order)
{
    std::string s;
    for (std::size_t i : order) s += (s.empty() ? "" : " ") + std::to_string(i);
    return s;
}

// The same layout listed back to front: the order read is the same boxes'.
std::vector<std::size_t> ReadReversed(const std::vector<DlgRect>& boxes)
{
    const std::size_t n = boxes.size();
    std::vector<DlgRect> reversed(boxes.rbegin(), boxes.rend());
    std::vector<std::size_t> order = ReadingOrder(reversed);
    for (std::size_t& i : order) i = n - 1 - i;
    return order;
}

TEST(ReadingOrder, ColumnsAndRowsAtTheirEdges)
{
    const OrderCase cases[] = {
        // A column whose left edges stand one unit apart (a rounding of the template) is
        // still one column, read whole before the box beside its top.
        {"left edges one unit apart stack", {{11, 10, 40, 12}, {10, 24, 40, 12}, {60, 10, 40, 12}}, {0, 1, 2}},
        // Two units apart they do not: the lower box waits for its own row.
        {"left edges two units apart do not stack", {{12, 10, 40, 12}, {10, 24, 40, 12}, {60, 10, 40, 12}}, {0, 2, 1}},
        // Which comes first of two overlapping boxes a unit apart: the upper one, as a column...
        {"one unit left and lower: the column's top first", {{11, 10, 40, 12}, {10, 14, 40, 12}}, {0, 1}},
        // ...two units apart they share a row, read left to right: the lower one first.
        {"two units left and lower: the left one first", {{12, 10, 40, 12}, {10, 14, 40, 12}}, {1, 0}},
        // The gap that ends a column is half the upper box's height: under it the box continues
        // the column, at it the box stands apart and is read in the next row.
        {"gap under half a box: one column", {{10, 10, 40, 12}, {10, 27, 40, 12}, {60, 10, 40, 12}}, {0, 1, 2}},
        {"gap of half a box: apart", {{10, 10, 40, 12}, {10, 28, 40, 12}, {60, 10, 40, 12}}, {0, 2, 1}},
        // An odd height: a gap of 5 is under half of 11.
        {"gap of 5 under half of 11: one column", {{10, 10, 40, 11}, {10, 26, 40, 11}, {60, 10, 40, 11}}, {0, 1, 2}},
        // The half is the upper box's: a taller box below does not widen it.
        {"half of the upper box, not the lower", {{10, 10, 40, 12}, {10, 29, 40, 24}, {60, 10, 40, 12}}, {0, 2, 1}},
        // A row's band ends one box height below its first top: a box left of it there is in
        // the next row, a unit higher it is in the same row, read first.
        {"top exactly a box height lower: next row", {{50, 10, 40, 12}, {10, 22, 30, 12}}, {0, 1}},
        {"top a unit less lower: same row", {{50, 10, 40, 12}, {10, 21, 30, 12}}, {1, 0}},
        // The band is measured from the row's first top, not from the box before.
        {"band from the row's first top", {{90, 10, 30, 12}, {50, 18, 30, 12}, {10, 26, 30, 12}}, {1, 0, 2}},
        // ...with the height of the row's first box, not a taller one's below it.
        {"band of the first box's height", {{50, 10, 40, 12}, {10, 23, 30, 24}}, {0, 1}},
        // Of boxes with one top, the row's band is the left one's: a tall box beside it does not
        // draw a box left of its lower half into the row.
        {"band of the top-left box", {{10, 10, 40, 12}, {60, 10, 40, 24}, {0, 26, 6, 12}}, {0, 1, 2}},
        // A column's band is its top box's: a box left of the column's lower boxes is read after
        // the whole column.
        {"a column's band is its top box's",
         {{10, 10, 40, 12}, {10, 24, 40, 12}, {10, 38, 40, 12}, {2, 30, 6, 12}},
         {0, 1, 2, 3}},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Show(ReadingOrder(c.boxes)), Show(c.expected));
        EXPECT_EQ(Show(ReadReversed(c.boxes)), Show(c.expected)) << "listed back to front";
    }
}

}  // namespace
