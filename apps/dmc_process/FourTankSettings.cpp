/*
 * Builds the SETTINGS dialog table of a four-tank rig. Fields makes one field for each tunable
 * value: nopt, the four weights, the four move suppressions, and Kc, Ti and Td of each PID loop.
 * Each field carries its control id, its dialog-unit rectangle, a pointer to the rig member it
 * edits and its range. FourTankSettingsTable adds the fixed frames, labels and button place, then
 * copies the fields in the template's read order. For template 156 it also makes the four weights
 * need a positive sum. The fields point into rig, so the table is only usable while that rig
 * lives.
 */
#include "apps/dmc_process/FourTankSettings.h"

#include <algorithm>
#include <iterator>

using kestrel::dialogs::SettingsField;
using kestrel::dialogs::SettingsPositiveSum;
using kestrel::dialogs::SettingsTable;
namespace range = kestrel::dialogs::range;

namespace {

constexpr int kTanks = cFourTankRig::kTanks;

// Control ids of the template (both templates use them).
constexpr int kIdNopt = 144;
// Indexed by tank, so for example kIdW[2] is the control of W3 and kIdKc[3] the Kc of PID4.
constexpr int kIdW[kTanks] = {292, 293, 294, 295};
constexpr int kIdLam[kTanks] = {290, 291, 298, 299};
constexpr int kIdKc[kTanks] = {275, 280, 285, 148};
constexpr int kIdTi[kTanks] = {276, 281, 286, 306};
constexpr int kIdTd[kTanks] = {277, 282, 287, 307};

// Places, dialog units: the DMC column on the upper left, the PID grid at the bottom.
constexpr int kFieldW = 44, kFieldH = 14;
constexpr int kDmcFieldX = 80;
constexpr int kDmcRowY[9] = {30, 56, 74, 92, 110, 136, 154, 172, 190};   // nopt, W1..W4, Lam1..Lam4
constexpr int kPidColumnX[kTanks] = {90, 160, 230, 300};
constexpr int kPidRowY[3] = {345, 370, 395};                               // Kc, Ti, Td

// Template 155 reads the DMC column top to bottom, then Kc, Ti and Td of one loop before moving on
// to the next loop.
constexpr int kOrder155[] = {kIdNopt,  kIdW[0],   kIdW[1],   kIdW[2],   kIdW[3],   kIdLam[0], kIdLam[1],
                             kIdLam[2], kIdLam[3], kIdKc[0],  kIdTi[0],  kIdTd[0],  kIdKc[1],  kIdTi[1],
                             kIdTd[1],  kIdKc[2],  kIdTi[2],  kIdTd[2],  kIdKc[3],  kIdTi[3],  kIdTd[3]};
// Template 156 reads Kc, Lam, nopt, Td, Ti and W as whole groups.
constexpr int kOrder156[] = {kIdKc[0],  kIdKc[1],  kIdKc[2],  kIdKc[3],  kIdLam[0], kIdLam[1], kIdLam[2],
                             kIdLam[3], kIdNopt,   kIdTd[0],  kIdTd[1],  kIdTd[2],  kIdTd[3],  kIdTi[0],
                             kIdTi[1],  kIdTi[2],  kIdTi[3],  kIdW[0],   kIdW[1],   kIdW[2],   kIdW[3]};
// 1 nopt, 4 weights, 4 suppressions and 12 PID values make 21, the count that
// FourTankSettingsTable's loop walks.
static_assert(std::size(kOrder155) == 21 && std::size(kOrder156) == 21);

const char* const kW[kTanks] = {"W1", "W2", "W3", "W4"};
const char* const kLam[kTanks] = {"Lam1", "Lam2", "Lam3", "Lam4"};
const char* const kPid[kTanks] = {"PID1", "PID2", "PID3", "PID4"};
const char* const kKc[kTanks] = {"Kc PID1", "Kc PID2", "Kc PID3", "Kc PID4"};
const char* const kTi[kTanks] = {"Ti PID1", "Ti PID2", "Ti PID3", "Ti PID4"};
const char* const kTd[kTanks] = {"Td PID1", "Td PID2", "Td PID3", "Td PID4"};

// Every field, in the order of the DMC column and then the PID grid.
std::vector<SettingsField> Fields(cFourTankRig& rig)
{
    std::vector<SettingsField> f;
    f.push_back({kIdNopt, {kDmcFieldX, kDmcRowY[0], kFieldW, kFieldH}, &rig.nopt, "nopt", range::kCount});
    for (int i = 0; i < kTanks; ++i)
        f.push_back({kIdW[i], {kDmcFieldX, kDmcRowY[1 + i], kFieldW, kFieldH}, &rig.dW[i], kW[i], range::kWeight});
    for (int i = 0; i < kTanks; ++i)
        f.push_back({kIdLam[i], {kDmcFieldX, kDmcRowY[5 + i], kFieldW, kFieldH}, &rig.dLam[i], kLam[i], range::kWeight});
    for (int i = 0; i < kTanks; ++i) {
        // Each loop gets its own column and each parameter its own row, for example Ti of PID2
        // lands at (160, 370).
        f.push_back({kIdKc[i], {kPidColumnX[i], kPidRowY[0], kFieldW, kFieldH}, &rig.dKc[i], kKc[i], range::kGain});
        f.push_back({kIdTi[i], {kPidColumnX[i], kPidRowY[1], kFieldW, kFieldH}, &rig.dTi[i], kTi[i], range::kPidTime});
        f.push_back({kIdTd[i], {kPidColumnX[i], kPidRowY[2], kFieldW, kFieldH}, &rig.dTd[i], kTd[i], range::kPidTime});
    }
    return f;
}

} // namespace

SettingsTable FourTankSettingsTable(cFourTankRig& rig, int templateId)
{
    SettingsTable s;
    s.cx = 393;
    s.cy = 513;
    s.frames = {{"Dynamic Matric Control", {7, 7, 180, 212}},
                {"New Controller", {200, 7, 186, 212}},
                {"PID Controllers", {7, 300, 379, 130}}};
    // Labels sit at x = 30, 3 units below their field's top, so the text lines up inside the
    // 14-unit field.
    s.labels.push_back({"nopt", 30, kDmcRowY[0] + 3});
    for (int i = 0; i < kTanks; ++i) {
        s.labels.push_back({kW[i], 30, kDmcRowY[1 + i] + 3});
        s.labels.push_back({kLam[i], 30, kDmcRowY[5 + i] + 3});
        // The loop's heading sits at y = 325, above the Kc row, 10 units right of its column's
        // fields.
        s.labels.push_back({kPid[i], kPidColumnX[i] + 10, 325});
    }
    s.labels.push_back({"Kc", 30, kPidRowY[0] + 3});
    s.labels.push_back({"Ti", 30, kPidRowY[1] + 3});
    s.labels.push_back({"Td", 30, kPidRowY[2] + 3});
    s.buttons = {320, 235};

    const std::vector<SettingsField> fields = Fields(rig);
    // Any id other than 156 gets the order of 155.
    const int* order = templateId == 156 ? kOrder156 : kOrder155;
    for (int k = 0; k < 21; ++k)
        s.fields.push_back(*std::find_if(fields.begin(), fields.end(),
                                         [&](const SettingsField& f) { return f.id == order[k]; }));
    // OSP's weights are also the scheduler's shares of the tanks' costs: they need a positive sum.
    if (templateId == 156) s.positiveSums.push_back(SettingsPositiveSum{{kIdW[0], kIdW[1], kIdW[2], kIdW[3]}});
    return s;
}
