// MLD's provisional panel until its own comes: the standard frame with the trend of
// the 22 channels and the standard controls, so the shell's run rules can be operated.
#include "apps/hybrid/MLD.h"

#include "apps/common/StandardPanel.h"

namespace {

constexpr const char* kLabels[cMLD::kTrendChannels] = {
    "Y1   ", "FA1  ", "FA2  ", "FA3  ", "FA4  ", "YA2  ", "YAm  ", "YA4  ", "WA/T ", "20PA ", "FB1  ",
    "FB2  ", "FB3  ", "FB4  ", "YB2  ", "YBm  ", "YB4  ", "WB/T ", "20PB ", "Y3   ", "MdA", "MdB"};
constexpr int kColours[cMLD::kTrendChannels] = {10, 9, 13, 12, 14, 12, 14, 15, 9, 13, 9,
                                                13, 12, 14, 12, 14, 15, 9, 13, 10, 14, 15};
constexpr int kStyles[cMLD::kTrendChannels] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 0, 0, 0};
constexpr int kWidths[cMLD::kTrendChannels] = {2, 2, 2, 2, 2, 4, 4, 4, 3, 3, 2, 2, 2, 2, 4, 4, 4, 3, 3, 2, 4, 4};

} // namespace

void cMLD::CreatePanel(PanelHandle panel, DrawContext dc)
{
    const cTrendFrame frame{kTrendChannels, kLabels, kColours, kStyles, kWidths, "MLD_screen_background02.wmf",
                            kReadoutSlots};
    CreateStandardPanel(panel, dc, frame, hTrendSet, hReadoutSet1);
    cStandardLayout layout;
    layout.normalColour = RGB(255, 255, 204);
    cStandardIds ids;
    CreateStandardControls(panel, hReadoutSet1, layout, cStandardCallbacks<&CKestrelApp::m_MLD, RGB(255, 255, 204)>::Set(),
                           nullptr, nullptr, ids);
    idSpeed = std::uint16_t(ids.speed);
    idLag = std::uint16_t(ids.lag);
    idLog = std::uint16_t(ids.log);
}
