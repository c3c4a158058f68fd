// DMC: the SETTINGS dialog's table and its opening.
#include "apps/dmc/DlgSettings.h"

#include "apps/dmc/DMC.h"
#include "shell/kestrel.h"

using kestrel::dialogs::DlgRect;
using kestrel::dialogs::SettingsTable;
namespace range = kestrel::dialogs::range;

namespace {

// Every edit box is 40 by 14 dialog units at the given position.
constexpr DlgRect Edit(int x, int y) { return DlgRect{x, y, 40, 14}; }

} // namespace

// The table is a function-local static built on the first call: its field pointers lead into
// theApp.m_DMC, and each Limit or Move range reads the span as it is at that first call, so a
// later span change does not reach it. Fields are listed in data-exchange order.
const SettingsTable& DmcSettings()
{
    cDMC& d = theApp.m_DMC;
    static const SettingsTable table{
        .caption = "SETTINGS",
        .cx = 376,
        .cy = 268,
        .picture = ":/dialogs/DMC_Settings.wmf",
        .pictureRect = {7, 7, 362, 254},
        .frames = {},
        .labels = {{"R ramp:", 54, 57}, {"Q ramp:", 78, 221}},
        .buttons = {315, 9},
        .fields =
            {
                {122, Edit(193, 39), &d.dTAmax, "dTA max", range::Limit(0.0, d.dTASpan)},
                {127, Edit(322, 243), &d.dTBmax, "dTB max", range::Limit(0.0, d.dTBSpan)},
                {131, Edit(139, 243), &d.dQmax, "Q max", range::Limit(0.0, d.dQSpan)},
                {121, Edit(9, 29), &d.dRmax, "R max", range::Limit(0.0, d.dRSpan)},
                {125, Edit(187, 205), &d.dTAmin, "dTA min", range::Limit(0.0, d.dTASpan)},
                {126, Edit(224, 243), &d.dTBmin, "dTB min", range::Limit(0.0, d.dTBSpan)},
                {124, Edit(35, 243), &d.dQmin, "Q min", range::Limit(0.0, d.dQSpan)},
                {123, Edit(9, 191), &d.dRmin, "R min", range::Limit(0.0, d.dRSpan)},
                {135, Edit(66, 102), &d.dRatioTol, "ratio band", range::kBandPercent},
                {129, Edit(107, 218), &d.dQramp, "Q ramp", range::Move(d.dQSpan)},
                {128, Edit(82, 54), &d.dRramp, "R ramp", range::Move(d.dRSpan)},
            },
        .positiveSums = {},
    };
    return table;
}

void cDMC::OpenSettings()
{
    // pSettingsDlg is handed to the shared opener together with the table, which keeps the dialog
    // to one per application.
    kestrel::dialogs::OpenSettingsDialog(pSettingsDlg, DmcSettings());
}
