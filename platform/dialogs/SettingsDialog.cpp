#include "platform/dialogs/SettingsDialog.h"

#include <QApplication>
#include <algorithm>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/dialogs/NumberEdit.h"
#include "platform/dialogs/TabOrder.h"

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

// A dialog deleted by someone else (its owner window) leaves no pointer to it behind.
void Deleted(const CSettingsDialog* dlg)
{
    auto& kept = Kept();
    const auto it = std::find_if(kept.begin(), kept.end(), [dlg](const auto& k) { return k.first == dlg; });
    if (it == kept.end()) return;
    if (*it->second == dlg) *it->second = nullptr;
    kept.erase(it);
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
    OrderTabs();
    m_members.reserve(m_table.fields.size());
    Refill();
}

void CSettingsDialog::OrderTabs()
{
    std::vector<DlgRect> places;
    for (const SettingsField& f : m_table.fields) places.push_back(f.rect);
    std::vector<QWidget*> fields;
    for (std::size_t i : ReadingOrder(places)) fields.push_back(Edit(m_table.fields[i].id));
    ChainTabs(fields);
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

void CSettingsDialog::ShowMember(NumberEdit* edit, const Member& member)
{
    std::visit(
        [edit](auto v) {
            if constexpr (std::is_same_v<decltype(v), double>)
                edit->ShowNumber(v);
            else
                edit->ShowInteger(static_cast<int>(v));
        },
        member);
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
                    dx.Number(edit, member, f.name, f.range);
                else if constexpr (std::is_same_v<T, int>)
                    dx.Integer(edit, member, f.name, f.range);
                else
                    dx.Flag(edit, member, f.name);
            },
            m_members[i]);
    }
    // Also after a refused field: what was read before it is taken, so it must keep every group's
    // sum above 0.
    if (dx.IsSaving()) CheckSums(dx);
}

namespace {
// Index of the field with control id, or the table's size.
size_t FieldIndex(const SettingsTable& table, int id)
{
    size_t i = 0;
    while (i < table.fields.size() && table.fields[i].id != id) ++i;
    return i;
}
}  // namespace

std::string PositiveSumMessage(const SettingsTable& table, const SettingsPositiveSum& group)
{
    std::string names;
    for (size_t k = 0; k < group.ids.size(); ++k) {
        const size_t i = FieldIndex(table, group.ids[k]);
        if (k > 0) names += k + 1 == group.ids.size() ? " and " : ", ";
        names += "\"" + std::string(i < table.fields.size() ? table.fields[i].name : "") + "\"";
    }
    return "Please enter numbers whose sum is above 0 for " + names + ".";
}

void CSettingsDialog::CheckSums(DataExchange& dx)
{
    for (const SettingsPositiveSum& group : m_table.positiveSums) {
        double sum = 0.0;
        bool changed = false;
        for (int id : group.ids) {
            const size_t i = FieldIndex(m_table, id);
            if (i >= m_members.size()) continue;
            std::visit([&](auto v) { sum += static_cast<double>(v); }, m_members[i]);
            std::visit([&](auto* p) { changed = changed || !(Member(*p) == m_members[i]); }, m_table.fields[i].value);
        }
        if (sum > 0.0 || !changed) continue;
        for (int id : group.ids) {
            const size_t i = FieldIndex(m_table, id);
            if (i >= m_members.size()) continue;
            const Member read = m_members[i];
            std::visit([&](auto* p) { m_members[i] = *p; }, m_table.fields[i].value);
            NumberEdit* edit = Edit(id);
            if (!edit) continue;
            // A box shows what the application holds or, held, what was typed and not taken.
            // (Refuse gives back what this read took from the user; a box it did not read stays.)
            edit->Refuse();
            if (!edit->IsEdited() && !(read == m_members[i])) ShowMember(edit, m_members[i]);
        }
        // One message: a field refused earlier in the exchange is the one said.
        if (!dx.Failed()) dx.Refuse(Edit(group.ids.front()), PositiveSumMessage(m_table, group));
    }
}

bool CSettingsDialog::OnUpdate() { return UpdateData(true); }

void CSettingsDialog::ValuesRead()
{
    // Also when a field did not read: the fields before it are taken.
    CopyBack();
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
        QObject::connect(made, &QObject::destroyed, [made] { Deleted(made); });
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
