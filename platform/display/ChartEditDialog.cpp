#include "platform/display/ChartEditDialog.h"

#include <cmath>

#include "platform/display/AxisSteps.h"

namespace kestrel::display {

namespace {

ChartEditor g_editor = nullptr;

}  // namespace

void SetChartEditor(ChartEditor editor) { g_editor = editor; }

bool RunChartEditDialog(const Panel& panel, ChartEdit* edit, QWidget* page)
{
    return g_editor && g_editor(panel, edit, page);
}

void ApplyChartEdit(Panel& panel, const ChartEdit& edit)
{
    // The dialog refuses an axis upside down, of no height or with an end that is no number;
    // one that comes here all the same (a dialog the program accepted itself) changes nothing.
    if (std::isfinite(edit.yMin) && std::isfinite(edit.yMax) && edit.yMin < edit.yMax) {
        const AxisEnds e = ReadableAxisEnds(edit.yMin, edit.yMax, {panel.chart.yMin, panel.chart.yMax});
        panel.chart.yMin = e.lo;
        panel.chart.yMax = e.hi;
        panel.chart.boundsSet = true;
    }
    panel.chart.grid = edit.grid;
    for (const auto& c : edit.channels) {
        Series* s = panel.FindSeries(c.series);
        if (!s || c.channel < 0 || c.channel >= int(s->colours.size())) continue;
        s->visible[std::size_t(c.channel)] = c.visible ? 1 : 0;
        s->colours[std::size_t(c.channel)] = c.colour;
    }
}

}  // namespace kestrel::display
