#include "plant/ui/DlgModelView.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <string>
#include <utility>

#include "platform/messages/LaterMessage.h"
#include "platform/dialogs/NumberEdit.h"

namespace kestrel::plant_ui {

using kestrel::dialogs::DataExchange;
using kestrel::dialogs::DlgRect;
using kestrel::dialogs::NumberEdit;

namespace {

constexpr int kCx = 668, kCy = 366;
constexpr int kRowsPerColumn = 20;
constexpr int kShownDigits = 6;
constexpr int kNameX[] = {18, 159, 301, 443};
constexpr int kValueX[] = {96, 237, 379, 521};
constexpr int kRowY[kRowsPerColumn] = {13, 30, 47, 64, 81, 98, 114, 131, 148, 165,
                                       189, 206, 222, 238, 255, 272, 289, 306, 323, 341};
constexpr int kNameCx = 75, kValueCx = 40, kBoxCy = 14;
constexpr int kValueRaise = 2;   // value boxes sit this much above their name boxes

// Top of row r's name box: rows 5 and 17 of columns 2 to 4 sit one unit higher.
int RowTop(int r)
{
    const int column = (r - 1) / kRowsPerColumn;
    const int i = (r - 1) % kRowsPerColumn;
    const bool raised = column > 0 && (i == 4 || i == 16);
    return kRowY[i] - (raised ? 1 : 0);
}

}  // namespace

int CDlgModelView::NameId(int r)
{
    if (r < kRowsPerColumn) return 141 + 2 * r;
    if (r == kRowsPerColumn) return 295;
    return 261 + 2 * r;
}

int CDlgModelView::ValueId(int r)
{
    return NameId(r) + 1;
}

CDlgModelView::CDlgModelView(bool* pModelViewOpen)
    : CExchangeDialog(QStringLiteral("ModelView"), kCx, kCy), m_pModelViewOpen(pModelViewOpen)
{
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    for (int r = 1; r <= kRows; ++r) {
        const int column = (r - 1) / kRowsPerColumn;
        const int y = RowTop(r);
        m_pName[r] = AddTextField(NameId(r), DlgRect{kNameX[column], y, kNameCx, kBoxCy}, false);
        NumberEdit* value = AddNumberEdit(ValueId(r), DlgRect{kValueX[column], y - kValueRaise, kValueCx, kBoxCy});
        value->SetDigits(kShownDigits);
        value->SetDecimalOnly();
        m_pValue[r] = value;
    }
    AddLabel(QStringLiteral("Toggle Displayed Elements"), 569, 38);
    NumberEdit* element = AddNumberEdit(IDC_MODELVIEW_ELEMENT, {599, 57, 19, kBoxCy});
    element->SetDigitsOnly();
    element->ShowInteger(ToggleEntry);
    AddButton(IDC_MODELVIEW_TOGGLE, QStringLiteral("Toggle"), {585, 79, 50, kBoxCy});
    // Update and OK (also Enter) wait for the first values: empty boxes hold nothing to take.
    AddButton(IDC_MODELVIEW_UPDATE, QStringLiteral("Update"), {597, 297, 50, kBoxCy})->setEnabled(false);
    AddButton(kestrel::dialogs::IDOK, QStringLiteral("OK"), {597, 316, 50, kBoxCy}, true)->setEnabled(false);
    AddButton(kestrel::dialogs::IDCANCEL, QStringLiteral("Cancel"), {597, 334, 50, kBoxCy});
    show();
}

void CDlgModelView::DoDataExchange(DataExchange& dx)
{
    const bool saving = dx.IsSaving();
    std::string notTaken;   // typed before the first fill beside rows that take no value
    for (int r = 1; r <= kRows && !dx.Failed(); ++r) {
        NumberEdit* box = m_pValue[r];
        Shown& shown = m_shown[r];
        if (saving) {
            // Update reads only the boxes typed in; the others keep no value of their own, nor
            // does a read-only box (its row takes none).
            if (!m_bReadingRows || !box->IsEdited() || box->isReadOnly()) continue;
            double v = RowValueShown[r];
            const std::string name = shown.name.empty() ? "row " + std::to_string(r) : shown.name;
            if (!dx.Number(box, v, name.c_str(), shown.range)) break;
            RowValueShown[r] = v;
            // The row's value too, unless the list has moved on under the box since it was written.
            if (shown.key == RowKey[r]) RowValues[r] = v;
            RowEdited[r] = true;
            continue;
        }
        const bool changed = NeedFull || shown.letGo || RowValues[r] != RowValueShown[r] || RowKey[r] != shown.key ||
                             shown.name != RowNames[r] || shown.takesValue != RowTakesValue[r];
        if (!changed) continue;
        // A box whose row stops taking a value (a writer came on) is let go: it shows what is
        // written there from now on.
        if (shown.key == RowKey[r] && shown.takesValue && !RowTakesValue[r]) box->setReadOnly(true);
        if (DataExchange::LeavesAlone(*box)) {
            // A box the user holds keeps its number, name, key and range until it is written.
            if (!NeedFull || m_bShowsValues) continue;
            // One typed before the rows first filled stands for the row the fill names beside
            // it; beside a row that takes no value it is written with the row, and that is said.
            if (RowTakesValue[r]) {
                RowValueShown[r] = RowValues[r];
                ShowName(r);
                continue;
            }
            if (box->IsEdited()) notTaken += (notTaken.empty() ? "" : "\n") + NotTaken(r);
        }
        RowValueShown[r] = RowValues[r];
        ShowName(r);   // first: a read-only box is never left alone
        dx.Number(box, RowValueShown[r], nullptr);
    }
    if (ReadToggle) {
        dx.Integer(Edit(IDC_MODELVIEW_ELEMENT), ToggleEntry, "element number", ToggleRange);
        ReadToggle = false;
    }
    if (!saving && NeedFull && !m_bShowsValues) {
        m_bShowsValues = true;
        for (int id : {IDC_MODELVIEW_UPDATE, kestrel::dialogs::IDOK}) Control(id)->setEnabled(true);
    }
    if (!saving) NeedFull = false;
    if (!notTaken.empty()) kestrel::dialogs::SayAfterThisEvent(notTaken);
}

void CDlgModelView::ShowName(int r)
{
    m_shown[r] = {RowKey[r], RowRange[r], RowNames[r], RowTakesValue[r]};
    m_pName[r]->setText(QString::fromUtf8(RowNames[r]));
    m_pValue[r]->setReadOnly(!RowTakesValue[r]);
}

std::string CDlgModelView::NotTaken(int r) const
{
    const std::string typed = "\"" + m_pValue[r]->text().toStdString() + "\" was not taken: ";
    if (RowNames[r][0] == '\0') return typed + "no row is listed beside it.";
    return typed + "the row \"" + RowNames[r] + "\" beside it takes no value.";
}

std::string CDlgModelView::TypedText(int r) const
{
    if (r < 1 || r > kRows) return {};
    const NumberEdit* box = m_pValue[r];
    return box->IsEdited() && !box->isReadOnly() && box->isVisible() ? box->text().toStdString() : std::string{};
}

const double* CDlgModelView::HeldKey(int r) const
{
    return r >= 1 && r <= kRows && DataExchange::LeavesAlone(*m_pValue[r]) ? m_shown[r].key : nullptr;
}

std::string CDlgModelView::LetGo(int r, double value)
{
    if (!HeldKey(r)) return {};
    std::string typed = TypedText(r);
    NumberEdit* box = m_pValue[r];
    box->LetGo();
    box->setReadOnly(true);   // never left alone, nor read by an Update
    RowValueShown[r] = value;
    box->ShowNumber(value);   // what was typed goes
    m_shown[r].letGo = true;
    return typed;
}

bool CDlgModelView::OnUpdate()
{
    if (!m_bShowsValues) return false;
    m_bReadingRows = true;
    return UpdateData(true);
}

void CDlgModelView::ValuesRead()
{
    // Before a refused box's message: its event loop steps the plant and refreshes the rows.
    if (!m_bReadingRows) return;
    m_bReadingRows = false;
    emit EditsConfirmed();
}

void CDlgModelView::OnToggle()
{
    ReadToggle = true;
    // A refused number (its message said) toggles nothing.
    if (!UpdateData(true)) return;
    ToggleRequest = true;
    ToggleElement = ToggleEntry;
}

void CDlgModelView::ClearEdits()
{
    for (bool& edited : RowEdited) edited = false;
}

void CDlgModelView::OnCommand(int id)
{
    if (id == IDC_MODELVIEW_UPDATE)
        OnUpdate();
    else if (id == IDC_MODELVIEW_TOGGLE)
        OnToggle();
    else
        CExchangeDialog::OnCommand(id);
}

void CDlgModelView::OnOK()
{
    if (!m_bShowsValues) return;
    // A box that is not a number keeps the dialog on screen, and so still open for the application.
    if (!OnUpdate()) return;
    EndDialog(QDialog::Accepted);
    SetOpen(false);
}

void CDlgModelView::OnCancel()
{
    EndDialog(QDialog::Rejected);
    SetOpen(false);
}

void CDlgModelView::SetOpen(bool open)
{
    if (m_pModelViewOpen) *m_pModelViewOpen = open;
}

void DestroyModelView(CDlgModelView*& dlg)
{
    // A widget cannot be deleted once the QApplication is gone; the process is ending then.
    if (QApplication::instance()) delete dlg;
    dlg = nullptr;
}

}  // namespace kestrel::plant_ui
