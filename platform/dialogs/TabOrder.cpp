#include "platform/dialogs/TabOrder.h"

#include <QWidget>
#include <algorithm>
#include <cstdlib>

namespace kestrel::dialogs {

namespace {

// A column of fields (or one field): its members top to bottom, and where it starts.
struct Piece {
    std::vector<std::size_t> members;
    int x = 0, y = 0, cy = 0;
};

// Whether b continues the column whose lowest field is a.
bool Below(const DlgRect& a, const DlgRect& b)
{
    const int gap = b.y - (a.y + a.cy);
    return std::abs(b.x - a.x) <= 1 && b.y > a.y && 2 * gap < std::max(1, a.cy);
}

}  // namespace

std::vector<std::size_t> ReadingOrder(const std::vector<DlgRect>& rects)
{
    std::vector<std::size_t> byPlace(rects.size());
    for (std::size_t i = 0; i < rects.size(); ++i) byPlace[i] = i;
    std::stable_sort(byPlace.begin(), byPlace.end(), [&](std::size_t a, std::size_t b) {
        return rects[a].y != rects[b].y ? rects[a].y < rects[b].y : rects[a].x < rects[b].x;
    });
    // Top down, each field joins the column it continues, or starts a piece of its own.
    std::vector<Piece> pieces;
    for (std::size_t i : byPlace) {
        auto column = std::find_if(pieces.begin(), pieces.end(),
                                   [&](const Piece& p) { return Below(rects[p.members.back()], rects[i]); });
        if (column != pieces.end()) {
            column->members.push_back(i);
            continue;
        }
        pieces.push_back({{i}, rects[i].x, rects[i].y, rects[i].cy});
    }
    // Pieces are already ordered by their tops: cut them into rows, each read left to right.
    std::vector<std::size_t> order;
    for (std::size_t first = 0; first < pieces.size();) {
        std::size_t end = first + 1;
        while (end < pieces.size() && pieces[end].y - pieces[first].y < std::max(1, pieces[first].cy)) ++end;
        std::stable_sort(pieces.begin() + std::ptrdiff_t(first), pieces.begin() + std::ptrdiff_t(end),
                         [](const Piece& a, const Piece& b) { return a.x < b.x; });
        for (std::size_t p = first; p < end; ++p)
            order.insert(order.end(), pieces[p].members.begin(), pieces[p].members.end());
        first = end;
    }
    return order;
}

void ChainTabs(const std::vector<QWidget*>& widgets)
{
    for (std::size_t i = 1; i < widgets.size(); ++i)
        if (widgets[i - 1] && widgets[i]) QWidget::setTabOrder(widgets[i - 1], widgets[i]);
}

}  // namespace kestrel::dialogs
