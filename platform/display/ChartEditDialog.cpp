#include "platform/display/ChartEditDialog.h"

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
    if (edit.yMin < edit.yMax) {   // an axis upside down or of no height is never drawn
        panel.chart.yMin = edit.yMin;
        panel.chart.yMax = ReadableAxisTop(edit.yMin, edit.yMax);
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
