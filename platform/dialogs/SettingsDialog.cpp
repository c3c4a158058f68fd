#include "platform/dialogs/SettingsDialog.h"

#include <QApplication>
#include <algorithm>
#include <utility>
#include <vector>

namespace kestrel::dialogs {

namespace {
constexpr int kButtonWidth = 50, kButtonHeight = 14, kButtonStep = 15;

// Every dialog OpenSettingsDialog made and the pointer that keeps it, until it is destroyed
// or released at the end of the event loop. Never destroyed: dialogs may be forgotten while
// static destruction runs.
std::vector<std::pair<CSettingsDialog*, CSettingsDialog**>>& Kept()
{
    static auto* kept = new std::vector<std::pair<CSettingsDialog*, CSettingsDialog**>>;
    return *kept;
}

// Forgets the dialog; true when it was kept.
bool Forget(const CSettingsDialog* dlg)
{
    auto& kept = Kept();
    const auto it = std::find_if(kept.begin(), kept.end(), [dlg](const auto& k) { return k.first == dlg; });
    if (it == kept.end()) return false;
    kept.erase(it);
    return true;
}

// The dialog goes while the window system is still whole, and its pointer with it.
void Release(CSettingsDialog* dlg)
{
    auto& kept = Kept();
    const auto it = std::find_if(kept.begin(), kept.end(), [dlg](const auto& k) { return k.first == dlg; });
    if (it == kept.end()) return;
    CSettingsDialog** slot = it->second;
    kept.erase(it);
    if (*slot == dlg) *slot = nullptr;
    delete dlg;
}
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
        CSettingsDialog* made = dlg;
        Kept().emplace_back(made, &dlg);
        QObject::connect(made, &QObject::destroyed, [made] { Forget(made); });
        if (QCoreApplication::instance())
            QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, made,
                             [made] { Release(made); });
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
    Forget(dlg);
    // A widget cannot be deleted once the QApplication is gone; the process is ending then.
    if (QApplication::instance()) delete dlg;
    dlg = nullptr;
}

void ReleaseSettingsDialogs()
{
    while (!Kept().empty()) Release(Kept().back().first);
}

}  // namespace kestrel::dialogs
