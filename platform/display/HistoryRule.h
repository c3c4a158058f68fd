#pragma once
// A trend set keeps at least the records its charts need to fill their time span.
#include <cmath>

#include "platform/display/PanelModel.h"
#include "platform/display/Registry.h"

namespace kestrel::display {

inline void EnsureHistory(Panel& panel)
{
    const double span = panel.chart.xMax - panel.chart.xMin;
    if (!(span > 0)) return;
    for (const auto& s : panel.series) {
        DataSet* d = FindSet(s.set);
        if (!d || !d->IsTrend()) continue;
        const double need = std::ceil(span / s.interval) + 2;
        d->Reserve(need > DataSet::kMaxRecords ? DataSet::kMaxRecords : int(need));
    }
}

}  // namespace kestrel::display
