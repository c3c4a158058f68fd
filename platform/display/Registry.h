#pragma once
// The libraries' global state: pages, regions, data sets, font slots and the chart state.
// One thread; handles count up from 1 and are never reused.
#include <QPointer>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/display/DataSet.h"
#include "platform/display/DisplayTypes.h"
#include "platform/display/PanelModel.h"

namespace kestrel::display {

class PageWindow;
class RegionWidget;

struct SetEntry {
    std::unique_ptr<DataSet> set;
    PageHandle page = 0;                 // the page whose build created it (0: none)
    std::vector<RegionHandle> watchers;  // regions showing it
};

struct Registry {
    int nextHandle = 1;
    std::unordered_map<PageHandle, QPointer<PageWindow>> pages;
    std::unordered_map<RegionHandle, QPointer<RegionWidget>> regions;
    std::unordered_map<DataSetHandle, SetEntry> sets;
    FontDef fontSlots[11];
    FontDef current;
    PageHandle buildingPage = 0;
    ChartState chartState;
    DisplayStateRecord* record = nullptr;
    PageProc pageProc = nullptr;
    PageProc regionProc = nullptr;

    int NewHandle() { return nextHandle++; }
};

Registry& Reg();
PageWindow* FindPage(PageHandle page);
RegionWidget* FindRegion(RegionHandle region);
DataSet* FindSet(DataSetHandle set);
// The panel of a region, null when the region is gone.
Panel* FindPanel(PanelHandle panel);
// A region starts showing a set: its pushes mark the region for repaint.
void WatchSet(DataSetHandle set, RegionHandle region);
// Frees the data sets created for a page.
void ReleaseSets(PageHandle page);

}  // namespace kestrel::display
