#include "apps/tank_network/TankNetworkPanel.h"

#include "apps/common/StandardOps.h"

namespace {

constexpr const char* kLabels[] = {"L1", "L2", "L3"};
constexpr int kColours[] = {12, 14, 10};
constexpr int kStyles[] = {0, 0, 0};
constexpr int kWidths[] = {3, 3, 3};

} // namespace

void CreateProvisionalPanel(cTankNetworkApp& app, PanelHandle panel, DrawContext dc, const char* picture,
                            const cStandardCallbackSet& callbacks)
{
    const cTrendFrame frame{3, kLabels, kColours, kStyles, kWidths, picture, 32};
    CreateStandardPanel(panel, dc, frame, app.hTrendSet, app.hReadoutSet1);
    cStandardLayout layout;
    layout.nLoops = 0;
    CreateStandardControls(panel, app.hReadoutSet1, layout, callbacks, nullptr, nullptr, app.idStandard);
}

void cTankNetworkApp::UpdateTrends()
{
    PushValues(hTrendSet, trendRecord, L1, L2, L3);
}

void cTankNetworkApp::UpdateDisplay()
{
    FillShellReadouts(DisplayValues);
    PushRecord(hReadoutSet1, DisplayValues, 0);
    UpdateDisplayTail(m_hPanel, idStandard, nullptr, 0, kTankNetworkNormal, PanelRefresh);
}
