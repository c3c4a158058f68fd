/*
 * Keeps a panel's controls, series, scales and clock labels in vectors, finds each by id with a
 * linear scan (null when absent), adds scales, and empties the whole panel.
 */
#include "platform/display/PanelModel.h"

#include <QLineEdit>

namespace kestrel::display {

Control* Panel::FindControl(int id)
{
    for (auto& c : controls)
        if (c->id == id) return c.get();
    return nullptr;
}

Series* Panel::FindSeries(int id)
{
    // The pointer is into the vector, so a later push_back to series can invalidate it.
    for (auto& s : series)
        if (s.id == id) return &s;
    return nullptr;
}

Scale* Panel::FindScale(int id)
{
    for (auto& s : scales)
        if (s.id == id) return &s;
    return nullptr;
}

ClockLabels* Panel::FindLabels(int id)
{
    for (auto& l : clockLabels)
        if (l.id == id) return &l;
    return nullptr;
}

int Panel::AddScale(bool time, double tick, const FontDef& font)
{
    Scale s;
    s.id = NewId();
    s.time = time;
    s.tick = tick;
    s.font = font;
    scales.push_back(s);
    // Zero means the chart has no scale of that kind yet; NewId never returns 0, so the first time
    // scale (say id 3) sets timeScale to 3 and later ones leave it.
    int& chartScale = time ? chart.timeScale : chart.valueScale;
    if (!chartScale) chartScale = s.id;
    return s.id;
}

void Panel::Clear()
{
    for (auto& c : controls)
        if (c->edit) c->edit->deleteLater();
    controls.clear();
    readouts.clear();
    series.clear();
    scales.clear();
    clockLabels.clear();
    legends.clear();
    // Resets timeScale and valueScale to 0, so the next AddScale of each kind claims the chart
    // again; nextId keeps counting.
    chart = ChartFrame{};
    picture.reset();
    sets.clear();
}

}  // namespace kestrel::display
