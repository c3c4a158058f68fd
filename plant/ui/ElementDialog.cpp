#include "plant/ui/ElementDialog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <string>
#include <utility>
#include <vector>

#include "plant/PlantElement.h"
#include "plant/ui/ValueRangeField.h"
#include "platform/dialogs/NumberEdit.h"
#include "platform/messages/LaterMessage.h"

namespace kestrel::plant_ui {

using kestrel::dialogs::DataExchange;
using kestrel::dialogs::NumberEdit;

namespace {

constexpr int kShownDigits = 6;   // the value fields are narrow

// The value fields are 25 to 27 units wide: a thin frame, no padding and a slightly condensed
// face let "-99999" (an undefined value) and six digits with a point show whole. A field that
// takes typing has the base colour, a read-only one the window's, so keys are seen to go
// nowhere there; a held field's tint comes last and wins.
void MakeNarrow(NumberEdit* edit)
{
    edit->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid #7a7a7a; padding: 0px; background: palette(base); }"
                                       "QLineEdit:read-only { background: palette(window); }"
                                       "QLineEdit:disabled { background: #f4f4f4; }"
                                       "QLineEdit[held=\"true\"] { background: %1; }")
                            .arg(kestrel::dialogs::HeldTint().name()));
    edit->setTextMargins(0, 0, 0, 0);
    QFont font = edit->font();
    font.setStretch(82);
    edit->setFont(font);
}

// What one row of the dialog shows of an element: nothing when the row is not in use.
struct RowBinding {
    double* value = nullptr;
    bool* show = nullptr;
    const char* name = "";
    cValueRange range;
    const cPlantElement* owner = nullptr;   // whose value it is (an input row: the source)
};

RowBinding Bind(const ElementRow& row, cPlantElement& e)
{
    const int k = row.k;
    switch (row.group) {
    case RowGroup::Set:
        if (k > e.NSet) return {};
        return {&e.Set[k], &e.SetShow[k], e.SetNames[k], e.TypedSetRange(k), &e};
    case RowGroup::Prop:
        if (k > e.NProp) return {};
        return {&e.Prop[k], &e.PropShow[k], e.PropNames[k], e.TypedPropRange(k), &e};
    case RowGroup::Input: {
        // Read through the link, as the source element holds the stream; a gap shows nothing.
        const int j = row.stream;
        cPlantElement* src = j <= e.NinStr ? e.InElem[j] : nullptr;
        if (!src) return {};
        const int o = e.InElemOutIdx[j];
        if (k > src->NOutStrProp[o]) return {};
        return {&src->OutStrProp[o][k], &src->OutStrPropShow[o][k], src->OutStrPropNames[o][k],
                src->TypedOutStrPropRange(o, k), src};
    }
    case RowGroup::Output: {
        const int s = row.stream;
        if (s > e.NoutStr || k > e.NOutStrProp[s]) return {};
        return {&e.OutStrProp[s][k], &e.OutStrPropShow[s][k], e.OutStrPropNames[s][k], e.TypedOutStrPropRange(s, k),
                &e};
    }
    }
    return {};
}

// Names the field in the message when its text is not a number.
std::string FieldName(const ElementRow& row, const RowBinding& b)
{
    if (b.name && *b.name) return b.name;
    switch (row.group) {
    case RowGroup::Set: return "Set " + std::to_string(row.k);
    case RowGroup::Prop: return "Prop " + std::to_string(row.k);
    case RowGroup::Input: return "input " + std::to_string(row.stream) + " row " + std::to_string(row.k);
    case RowGroup::Output: return "output " + std::to_string(row.stream) + " row " + std::to_string(row.k);
    }
    return {};
}

}  // namespace

CElementDialog::CElementDialog(cPlantElement& element, int dialogTemplate)
    : CExchangeDialog(QString(), kElementDialogCx, kElementDialogCy), m_element(element), m_nTemplate(dialogTemplate)
{
    AddPicture(QString::fromUtf8(PictureResource(dialogTemplate)), PictureRect(dialogTemplate));
    AddTextField(IDC_ELEMENT_NAME, NameRect(dialogTemplate), false);
    NumberEdit* tag = AddNumberEdit(IDC_ELEMENT_TAG, TagRect(dialogTemplate));
    tag->SetDigitsOnly();
    tag->setReadOnly(true);
    tag->setFocusPolicy(Qt::NoFocus);
    for (const ElementRow& row : ElementRows()) {
        // Names read as text on the picture.
        AddTextField(row.nameId, RowNameRect(row, dialogTemplate), false)
            ->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
        NumberEdit* value = AddNumberEdit(row.valueId, RowValueRect(row, dialogTemplate));
        value->SetDigits(kShownDigits);
        MakeNarrow(value);
        value->setReadOnly(true);   // until an exchange says the row takes typing
        value->setEnabled(false);
        AddCheck(row.showId, RowShowRect(row, dialogTemplate))->setEnabled(false);
    }
    const auto buttons = ButtonRects(dialogTemplate);
    AddButton(kestrel::dialogs::IDOK, QStringLiteral("OK"), buttons[0], true);
    AddButton(kestrel::dialogs::IDCANCEL, QStringLiteral("Cancel"), buttons[1]);
    AddButton(IDC_ELEMENT_UPDATE, QStringLiteral("Update"), buttons[2]);
}

void CElementDialog::Open(const QString& title)
{
    setWindowTitle(title);
    if (!isVisible()) {
        // What was typed before the window last closed is gone: every field shows the element.
        m_element.DialogFullRefresh = true;
        UpdateData(false);
        show();
    }
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
}

void CElementDialog::CloseWithoutReading()
{
    // Cleared first: whoever hears the window finish sees it closed.
    m_element.DialogOpen = false;
    EndDialog(QDialog::Rejected);
}

void CElementDialog::ShowRowInUse(int r, bool inUse)
{
    const ElementRow& row = ElementRows()[r];
    auto* value = Edit(row.valueId);
    auto* box = static_cast<QCheckBox*>(Control(row.showId));
    value->setEnabled(inUse);
    box->setEnabled(inUse);
    if (!inUse) {
        value->clear();
        box->setChecked(false);
        static_cast<QLineEdit*>(Control(row.nameId))->clear();
    }
    m_rows[r].inUse = inUse;
}

void CElementDialog::DoDataExchange(DataExchange& dx)
{
    cPlantElement& e = m_element;
    const bool saving = dx.IsSaving();
    const bool full = e.DialogFullRefresh || e.DialogUpdating;
    e.DialogFullRefresh = false;

    // Tag and name are shown only.
    if (!saving) {
        if (e.Tag != m_nTagMember || full) {
            m_nTagMember = e.Tag;
            dx.Integer(Edit(IDC_ELEMENT_TAG), m_nTagMember, "Tag");
        }
        if (full) {
            QString name = QString::fromUtf8(e.ElementName);
            dx.Text(Control(IDC_ELEMENT_NAME), name);
        }
    }

    std::string notTaken;   // numbers typed for values whose writer came on before they were read
    const auto& rows = ElementRows();
    for (int r = 0; r < kRowCount && !dx.Failed(); ++r) {
        const ElementRow& row = rows[r];
        const RowBinding b = Bind(row, e);
        if (!b.value) {
            if (!saving && m_rows[r].inUse) ShowRowInUse(r, false);
            continue;
        }
        if (saving && !m_rows[r].inUse) continue;   // never shown: nothing to read
        // A row that comes into use is written whole, before its field can be typed into (a
        // field the user can type into keeps an edit over what is shown).
        const bool rowFull = full || !m_rows[r].inUse;
        const bool comingIntoUse = !saving && !m_rows[r].inUse;
        RowMembers& m = m_rows[r];

        // Update takes only the fields typed in: the others keep the element's present value.
        // A refresh passes over a field the user holds, and notes as shown only what it wrote.
        // Whoever else writes the value decides (the element's kind for a result, the application
        // for what it writes while its writer is on): read-only then, set first, so a field that
        // turns read-only is never left alone. Update asks the same, not the field, in case the
        // writer came on since the last refresh.
        // A number typed into a field whose writer came on (held at this refresh, or read by
        // this Update) is not taken, and that is said; the field then shows the element's value.
        NumberEdit* field = Edit(row.valueId);
        const bool readOnly = b.range.readOnly;
        const bool lost = readOnly && !field->isReadOnly() && field->IsEdited() && field->isVisible();
        if (lost) {
            const std::string name = FieldName(row, b);
            notTaken += (notTaken.empty() ? "" : "\n") +
                        NotTakenMessage(field->text().toStdString(), name, b.owner->ReadOnlyReason(b.value));
        }
        if (field->isReadOnly() != readOnly && (!saving || lost)) field->setReadOnly(readOnly);
        if (saving && lost) {
            m.value = *b.value;
            field->ShowNumber(m.value);
        }
        const bool exchange = saving ? field->IsEdited() && !readOnly && !field->isReadOnly()
                                     : !DataExchange::LeavesAlone(*field);
        if (exchange && (*b.value != m.value || rowFull || lost)) {
            const double before = *b.value;
            m.value = before;
            const std::string name = FieldName(row, b);
            if (!dx.Number(field, m.value, name.c_str(), FieldRange(b.range))) break;
            *b.value = m.value;
            if (saving) m_written.push_back({b.value, before});
        }
        if (*b.show != m.show || rowFull) {
            m.show = *b.show;
            dx.Check(static_cast<QCheckBox*>(Control(row.showId)), m.show);
            *b.show = m.show;
            e.ShowSelectionChanged = true;
        }
        if (rowFull && !saving) {
            QString name = QString::fromUtf8(b.name);
            dx.Text(Control(row.nameId), name);
        }
        if (comingIntoUse) ShowRowInUse(r, true);
    }
    if (!notTaken.empty()) kestrel::dialogs::SayAfterThisEvent(notTaken);
}

bool CElementDialog::OnUpdate()
{
    m_element.DialogUpdating = true;
    m_written.clear();
    return UpdateData(true);   // ValuesRead ends the updating
}

void CElementDialog::ValuesRead()
{
    // The values written are the user's before a refused field's message is shown: the plant
    // steps in its event loop, and would push the application's values over them.
    m_element.DialogUpdating = false;
    for (const auto& [value, before] : std::exchange(m_written, {})) emit ValueEdited(value, before);
}

void CElementDialog::OnCommand(int id)
{
    if (id == IDC_ELEMENT_UPDATE)
        OnUpdate();
    else
        CExchangeDialog::OnCommand(id);
}

void CElementDialog::OnOK()
{
    // A field that is not a number keeps the dialog open with what the user typed.
    if (OnUpdate()) CloseWithoutReading();
}

void CElementDialog::OnCancel()
{
    CloseWithoutReading();
}

}  // namespace kestrel::plant_ui
