/*
 * Looks up handles in the one function-local Registry. Each Find returns the live object, or null
 * when the handle is unknown. Pages and regions are held through QPointer, so a widget that was
 * deleted also gives null. WatchSet adds a region to a set's watchers once. ReleaseSets erases
 * every set whose entry names the page, and the set's unique_ptr destroys its DataSet.
 */
#include "platform/display/Registry.h"

#include <algorithm>

#include "platform/display/PageWindow.h"
#include "platform/display/RegionWidget.h"

namespace kestrel::display {

Registry& Reg()
{
    static Registry registry;
    return registry;
}

PageWindow* FindPage(PageHandle page)
{
    auto& pages = Reg().pages;
    auto it = pages.find(page);
    return it == pages.end() ? nullptr : it->second.data();
}

RegionWidget* FindRegion(RegionHandle region)
{
    auto& regions = Reg().regions;
    auto it = regions.find(region);
    return it == regions.end() ? nullptr : it->second.data();
}

DataSet* FindSet(DataSetHandle set)
{
    auto& sets = Reg().sets;
    auto it = sets.find(set);
    return it == sets.end() ? nullptr : it->second.set.get();
}

Panel* FindPanel(PanelHandle panel)
{
    // A panel handle is looked up as a region handle, and the panel is that region's own Panel.
    RegionWidget* r = FindRegion(panel);
    return r ? &r->PanelData() : nullptr;
}

void WatchSet(DataSetHandle set, RegionHandle region)
{
    auto& sets = Reg().sets;
    auto it = sets.find(set);
    if (it == sets.end()) return;
    auto& w = it->second.watchers;
    // The find keeps a region from being listed twice when it shows the same set again.
    if (std::find(w.begin(), w.end(), region) == w.end()) w.push_back(region);
}

void ReleaseSets(PageHandle page)
{
    auto& sets = Reg().sets;
    for (auto it = sets.begin(); it != sets.end();) {
        if (it->second.page == page) it = sets.erase(it);
        else ++it;
    }
}

}  // namespace kestrel::display
