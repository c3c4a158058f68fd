#include "platform/dialogs/SettingsDialog.h"

#include <QApplication>

namespace kestrel::dialogs {

namespace {
constexpr int kButtonWidth = 50, kButtonHeight = 14, kButtonStep = 15;
}  // namespace

CSettingsDialog::CSettingsDialog(const SettingsTable& table)
    : CExchangeDialog(QString::fromUtf8(table.caption), table.cx, table.cy), m_table(table)
{
    if (m_table.picture) AddPicture(QString::fromUtf8(m_table.picture), m_table.pictureRect);
    for (const SettingsFrame& f : m_table.frames) AddFrame(QString::fromUtf8(f.title), f.rect);
    for (const SettingsLabel& l : m_table.labels) AddLabel(QString::fromUtf8(l.text), l.x, l.y);
    for (const SettingsField& f : m_table.fields) AddNumberEdit(f.id, f.rect);
    const int x = m_table.buttons.x, y = m_table.buttons.y;
    AddButton(IDOK, QStringLiteral("OK"), {x, y, kButtonWidth, kButtonHeight}, true);
    AddButton(IDC_SETTINGS_UPDATE, QStringLiteral("Update"), {x, y + kButtonStep, kButtonWidth, kButtonHeight});
    AddButton(IDC_SETTINGS_CANCEL, QStringLiteral("Cancel"), {x, y + 2 * kButtonStep, kButtonWidth, kButtonHeight});
    m_members.reserve(m_table.fields.size());
    Refill();
}

void CSettingsDialog::CopyIn()
{
    m_members.clear();
    for (const SettingsField& f : m_table.fields)
        std::visit([this](auto* p) { m_members.emplace_back(*p); }, f.value);
}

void CSettingsDialog::CopyBack() const
{
    for (size_t i = 0; i < m_table.fields.size(); ++i)
        std::visit([&](auto* p) { *p = std::get<std::remove_reference_t<decltype(*p)>>(m_members[i]); },
                   m_table.fields[i].value);
}

void CSettingsDialog::Refill()
{
    CopyIn();
    UpdateData(false);
}

void CSettingsDialog::DoDataExchange(DataExchange& dx)
{
    for (size_t i = 0; i < m_table.fields.size(); ++i) {
        const SettingsField& f = m_table.fields[i];
        NumberEdit* edit = Edit(f.id);
        std::visit(
            [&](auto& member) {
                using T = std::decay_t<decltype(member)>;
                if constexpr (std::is_same_v<T, double>)
                    dx.Number(edit, member, f.name, f.minimum);
                else if constexpr (std::is_same_v<T, int>)
                    dx.Integer(edit, member, f.name);
                else
                    dx.Flag(edit, member, f.name);
            },
            m_members[i]);
    }
}

bool CSettingsDialog::OnUpdate()
{
    const bool read = UpdateData(true);
    // Copied back even when a field did not read: the fields before it are taken.
    CopyBack();
    return read;
}

void CSettingsDialog::OnOK()
{
    if (OnUpdate()) EndDialog(QDialog::Accepted);
}

void CSettingsDialog::OnCommand(int id)
{
    if (id == IDC_SETTINGS_UPDATE)
        OnUpdate();
    else if (id == IDC_SETTINGS_CANCEL)
        OnCancel();
    else
        CExchangeDialog::OnCommand(id);
}

void OpenSettingsDialog(CSettingsDialog*& dlg, const SettingsTable& table)
{
    if (!dlg) {
        dlg = new CSettingsDialog(table);
    } else if (dlg->isVisible()) {
        if (dlg->isMinimized()) dlg->showNormal();
        dlg->raise();
        dlg->activateWindow();
        return;
    } else {
        dlg->Refill();
    }
    dlg->show();
    dlg->raise();
    dlg->activateWindow();
}

void DestroySettingsDialog(CSettingsDialog*& dlg)
{
    // A widget cannot be deleted once the QApplication is gone; the process is ending then.
    if (QApplication::instance()) delete dlg;
    dlg = nullptr;
}

}  // namespace kestrel::dialogs
