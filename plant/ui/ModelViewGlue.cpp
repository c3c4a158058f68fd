#include "plant/ui/ModelViewGlue.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "plant/PlantElement.h"
#include "plant/ui/DlgModelView.h"
#include "plant/ui/ElementDialog.h"
#include "plant/ui/ElementDialogHook.h"
#include "plant/ui/ValueRangeField.h"
#include "platform/messages/LaterMessage.h"
#include "platform/messages/NumberText.h"

namespace kestrel::plant_ui {

namespace {

constexpr int kRows = CDlgModelView::kRows;

// One row of the walk: a title (value null), a Set or Prop value, or a stream property.
struct Row {
    const char* name;
    double* value;
    int element;   // title rows: the element number
    // The element's range for the value as its application runs it now: read-only when someone
    // else writes it (TypedSetRange & co).
    cValueRange range{};
};

int Clamp(int n, int hi) { return std::clamp(n, 0, hi); }

// Set once the process has begun to exit: the model view is no longer deleted, nor a window's
// connection undone, then (the toolkit's own statics may already be gone in a process that
// never left its event loop).
bool g_processEnding = false;

// Called when a glue first makes a window: registered after the applications were
// constructed, so it runs before they are destroyed.
void WatchProcessEnd()
{
    static const bool registered = [] { return std::atexit([] { g_processEnding = true; }) == 0; }();
    (void)registered;
}

// Visits the rows in order, numbered from 1, and stops after the 80th; returns the rows used.
template <class Visit>
int WalkRows(cPlantElement* const* elements, int n, bool namedOnly, Visit visit)
{
    constexpr int S = cPlantElement::kMaxStreams, V = cPlantElement::kMaxValues;
    int r = 0;
    auto add = [&](const Row& row) {
        if (r >= kRows) return false;
        if (row.value && namedOnly && row.name[0] == '\0') return true;
        visit(++r, row);
        return true;
    };
    auto streamRows = [&](cPlantElement* owner, int s) {
        for (int j = 1; j <= Clamp(owner->NOutStrProp[s], V); ++j)
            if (owner->OutStrPropShow[s][j] &&
                !add({owner->OutStrPropNames[s][j], &owner->OutStrProp[s][j], 0, owner->TypedOutStrPropRange(s, j)}))
                return false;
        return true;
    };
    for (int e = 1; e <= n && r < kRows; ++e) {
        cPlantElement* el = elements[e];
        if (!el) continue;
        if (!add({el->ElementName, nullptr, e})) break;
        for (int i = 1; i <= Clamp(el->NinStr, S); ++i) {
            cPlantElement* source = el->InElem[i];
            const int o = el->InElemOutIdx[i];
            if (source && o >= 1 && o <= S && !streamRows(source, o)) return r;
        }
        for (int i = 1; i <= Clamp(el->NSet, V); ++i)
            if (el->SetShow[i] && !add({el->SetNames[i], &el->Set[i], 0, el->TypedSetRange(i)})) return r;
        for (int i = 1; i <= Clamp(el->NProp, V); ++i)
            if (el->PropShow[i] && !add({el->PropNames[i], &el->Prop[i], 0, el->TypedPropRange(i)})) return r;
        for (int s = 1; s <= Clamp(el->NoutStr, S); ++s)
            if (!streamRows(el, s)) return r;
    }
    return r;
}

// What a restart that writes a value says of a confirmed number of it not yet taken.
constexpr const char* kRestartReason = "RESET put back its restart value";

// Every glue alive; never destroyed, as glues may end during static destruction.
std::vector<cModelViewGlue*>& LiveGlues()
{
    static auto* live = new std::vector<cModelViewGlue*>;
    return *live;
}

}  // namespace

cModelViewGlue::cModelViewGlue(const cModelViewBinding& binding) : m_b(binding)
{
    LiveGlues().push_back(this);
}

cModelViewGlue::~cModelViewGlue()
{
    std::erase(LiveGlues(), this);
    if (g_processEnding) return;
    // An element window may outlive the glue (MLD makes its glue anew).
    for (const WatchedWindow& w : m_watched) {
        QObject::disconnect(w.finished);
        QObject::disconnect(w.edited);
    }
    DestroyModelView(m_pModelView);
}

void ReleaseModelViews()
{
    for (cModelViewGlue* glue : LiveGlues()) glue->Release();
}


cPlantElement* cModelViewGlue::Element(int e) const
{
    return e >= 1 && e <= Count() ? m_b.elements[e] : nullptr;
}

void cModelViewGlue::OpenModelView()
{
    // Closing one of two windows would stop the other's refresh: keep only the newest.
    if (m_pModelView) {
        QObject::disconnect(m_pModelView, &QDialog::finished, nullptr, nullptr);
        m_pModelView->Close();
        DestroyModelView(m_pModelView);
    }
    m_pModelView = new CDlgModelView(m_b.modelViewOpen);
    SetModelViewOpen(true);
    if (QCoreApplication* app = QCoreApplication::instance())
        QObject::connect(app, &QCoreApplication::aboutToQuit, m_pModelView, [this] { Release(); });
    QObject::connect(m_pModelView, &QDialog::finished, m_pModelView, [this] { ShowWindowButtons(); });
    QObject::connect(m_pModelView, &CDlgModelView::EditsConfirmed, m_pModelView, [this] { TakeModelViewEdits(); });
    WatchProcessEnd();
    m_bShowPending = false;
    m_pModelView->NeedFull = true;
    FillModelViewRows();
    ShowWindowButtons();
}

void cModelViewGlue::CloseModelView()
{
    if (m_pModelView)
        m_pModelView->Close();
    else
        SetModelViewOpen(false);
    ShowWindowButtons();
}

void cModelViewGlue::Release()
{
    DestroyModelView(m_pModelView);
    SetModelViewOpen(false);
}

void cModelViewGlue::ShowElementDialog(int e)
{
    if (cPlantElement* el = Element(e)) {
        el->ShowDialog(e);
        DeferElementDialogRefresh(*el);
        WatchElementWindow(*el);
    }
    ShowWindowButtons();
}

void cModelViewGlue::CloseElementDialog(int e)
{
    if (cPlantElement* el = Element(e)) el->CloseDialog();
    ShowWindowButtons();
}

void cModelViewGlue::WatchElementWindow(cPlantElement& el)
{
    CElementDialog* window = ElementDialogWindow(el);
    if (!window) return;
    std::erase_if(m_watched, [](const WatchedWindow& w) { return !w.window; });   // windows released since
    if (std::any_of(m_watched.begin(), m_watched.end(), [&](const WatchedWindow& w) { return w.window == window; }))
        return;
    WatchProcessEnd();
    m_watched.push_back({window, QObject::connect(window, &QDialog::finished, window, [this] { ShowWindowButtons(); }),
                         QObject::connect(window, &CElementDialog::ValueEdited, window,
                                          [this](const double* value, double before) {
                                              // The number the first edit since the last step replaced.
                                              if (double* v = NetworkValue(value); v && !IsUserEdit(value)) {
                                                  std::erase_if(m_replaced, [&](const WaitingEdit& r) { return r.element == v; });
                                                  m_replaced.push_back({v, before});
                                              }
                                              NoteUserEdit(value);
                                          })});
}

void cModelViewGlue::SetWindowButton(int w, int panel, int id, WindowButtonShow show)
{
    if (w < 0 || w >= kWindows) return;
    if (panel != m_nButtonPanel) std::fill(std::begin(m_nButton), std::end(m_nButton), 0);
    m_nButtonPanel = panel;
    m_pShowButton = show;
    m_nButton[w] = id;
    ShowWindowButtons();
}

void cModelViewGlue::ShowWindowButtons()
{
    if (!m_pShowButton) return;
    if (m_nButton[0]) m_pShowButton(m_nButtonPanel, m_nButton[0], IsModelViewOpen() && m_pModelView && m_pModelView->isVisible());
    for (int e = 1; e < kWindows; ++e)
        if (m_nButton[e]) {
            const cPlantElement* el = Element(e);
            m_pShowButton(m_nButtonPanel, m_nButton[e], el && el->DialogOpen);
        }
}

int cModelViewGlue::FillModelViewRows()
{
    if (!m_pModelView) return 0;
    CDlgModelView& mv = *m_pModelView;
    const int used = WalkRows(m_b.elements, Count(), m_b.namedOnly, [&](int r, const Row& row) {
        std::snprintf(mv.RowNames[r], sizeof mv.RowNames[r], "%s", row.name);
        mv.RowKey[r] = row.value;
        mv.RowRange[r] = row.value ? FieldRange(row.range) : kestrel::dialogs::NumberRange{};
        mv.RowTakesValue[r] = row.value && !row.range.readOnly;   // as the element window has them
        if (!row.value) {
            mv.RowValues[r] = static_cast<double>(row.element);
            return;
        }
        const auto waiting = std::find_if(m_waiting.begin(), m_waiting.end(),
                                          [&](const WaitingEdit& w) { return w.element == row.value; });
        mv.RowValues[r] = waiting != m_waiting.end() ? waiting->value : *row.value;
    });
    for (int r = used + 1; r <= kRows; ++r) {
        mv.RowNames[r][0] = '\0';
        mv.RowKey[r] = nullptr;
        mv.RowRange[r] = {};
        mv.RowTakesValue[r] = false;
        mv.RowValues[r] = 0.0;
    }
    mv.ToggleRange = {1.0, static_cast<double>(Count())};
    return used;
}

bool cModelViewGlue::ListMoved() const
{
    const CDlgModelView& mv = *m_pModelView;
    bool moved = false;
    const int used = WalkRows(m_b.elements, Count(), m_b.namedOnly, [&](int r, const Row& row) {
        moved = moved || mv.RowKey[r] != row.value ||
                std::strncmp(mv.RowNames[r], row.name, CDlgModelView::kNameLength) != 0;
    });
    for (int r = used + 1; r <= kRows && !moved; ++r) moved = mv.RowKey[r] || mv.RowNames[r][0] != '\0';
    return moved;
}

double* cModelViewGlue::NetworkValue(const double* key) const
{
    if (!key) return nullptr;
    constexpr int S = cPlantElement::kMaxStreams, V = cPlantElement::kMaxValues;
    // By address alone: a key may name an element that is gone.
    const auto find = [key](double* values, int n) -> double* {
        for (int i = 1; i <= Clamp(n, V); ++i)
            if (&values[i] == key) return &values[i];
        return nullptr;
    };
    for (int e = 1; e <= Count(); ++e) {
        cPlantElement* el = m_b.elements[e];
        if (!el) continue;
        if (double* v = find(el->Set, el->NSet)) return v;
        if (double* v = find(el->Prop, el->NProp)) return v;
        for (int s = 1; s <= Clamp(el->NoutStr, S); ++s)
            if (double* v = find(el->OutStrProp[s], el->NOutStrProp[s])) return v;
    }
    return nullptr;
}

cModelViewGlue::Owned cModelViewGlue::Owner(const double* key) const
{
    constexpr int S = cPlantElement::kMaxStreams, V = cPlantElement::kMaxValues;
    for (int e = 1; e <= Count(); ++e) {
        const cPlantElement* el = m_b.elements[e];
        if (!el) continue;
        for (int i = 1; i <= V; ++i) {
            if (key == &el->Set[i]) return {el, el->SetNames[i], el->TypedSetRange(i).readOnly};
            if (key == &el->Prop[i]) return {el, el->PropNames[i], el->TypedPropRange(i).readOnly};
        }
        for (int s = 1; s <= S; ++s)
            for (int j = 1; j <= V; ++j)
                if (key == &el->OutStrProp[s][j])
                    return {el, el->OutStrPropNames[s][j], el->TypedOutStrPropRange(s, j).readOnly};
    }
    return {};
}

bool cModelViewGlue::WrittenByOthers(const double* key) const
{
    return Owner(key).writtenByOthers;
}

void cModelViewGlue::NoteNotTaken(const std::string& typed, const double* key, const char* why)
{
    const Owned o = Owner(key);
    if (!o.element) return;
    const std::string name = o.name && *o.name ? o.name : "a value of " + std::string(o.element->ElementName);
    m_notTaken += (m_notTaken.empty() ? "" : "\n") +
                  NotTakenMessage(typed, name, why ? std::string(why) : o.element->ReadOnlyReason(key));
}

void cModelViewGlue::SayNotTaken()
{
    if (!m_notTaken.empty()) kestrel::dialogs::SayAfterThisEvent(std::exchange(m_notTaken, {}));
}

bool cModelViewGlue::DropTakenOver()
{
    // A number the user holds in the model view is never taken once its writer is on. The box
    // decides, not the row: a show selection a window changed has the next plant step list the
    // value in another row, while the held box still stands for it. Let go, the box shows its
    // row from the next refresh on.
    bool dropped = false;
    if (m_pModelView)
        for (int r = 1; r <= kRows; ++r)
            if (const double* key = m_pModelView->HeldKey(r); key && WrittenByOthers(key)) {
                if (const std::string typed = m_pModelView->LetGo(r, *key); !typed.empty()) NoteNotTaken(typed, key);
                dropped = true;
            }
    // A confirmed number waits for the next plant step (the model view's), or sits in its element
    // until that step takes it (an element window's): a writer that came on since would write
    // over it at that step, so it is dropped now and its loss said.
    std::erase_if(m_waiting, [&](const WaitingEdit& w) {
        if (!WrittenByOthers(w.element)) return false;
        NoteNotTaken(kestrel::dialogs::FormatNumber(w.value), w.element);
        dropped = true;
        return true;
    });
    // A window's number is in its element already (a window writes only a value that takes
    // typing): what it replaced is put back, so no box shows, read-only, a number the plant
    // will not take.
    if (!m_bRestarting)
        std::erase_if(m_replaced, [&](const WaitingEdit& r) {
            if (!IsUserEdit(r.element) || NetworkValue(r.element) != r.element || !WrittenByOthers(r.element))
                return false;
            NoteNotTaken(kestrel::dialogs::FormatNumber(*r.element), r.element);
            *r.element = r.value;
            std::erase(m_userEdits, r.element);
            dropped = true;
            return true;
        });
    return dropped;
}

void cModelViewGlue::TakeModelViewEdits()
{
    if (!m_pModelView) return;
    CDlgModelView& mv = *m_pModelView;
    // Only the rows the user typed in, each to the value its box showed when it was typed in,
    // whatever the show boxes list now; a stream property listed twice (its source's output,
    // its receiver's input) is taken from the first typed row.
    std::vector<double*> taken;
    for (int r = 1; r <= kRows; ++r) {
        double* value = mv.RowEdited[r] ? NetworkValue(mv.ShownKey(r)) : nullptr;
        if (!value || std::find(taken.begin(), taken.end(), value) != taken.end()) continue;
        taken.push_back(value);
        if (WrittenByOthers(value)) {
            // A writer came on since the box was written: the number is not taken, that is said,
            // and the box shows the element's value at the next refresh, whether or not that
            // refresh still finds the writer on.
            NoteNotTaken(kestrel::dialogs::FormatNumber(mv.RowValueShown[r]), value);
            if (mv.RowKey[r] == value) mv.RowValues[r] = *value;
            m_bShowPending = true;
            continue;
        }
        DropWaiting(value);
        m_waiting.push_back({value, mv.RowValueShown[r]});
    }
    mv.ClearEdits();
    SayNotTaken();
}

void cModelViewGlue::ApplyModelViewEdits()
{
    for (const WaitingEdit& w : m_waiting) {
        *w.element = w.value;
        Record(w.element);
    }
    m_waiting.clear();
}

int cModelViewGlue::GetElementDisplayState(int e)
{
    if (e < 1 || e > Count()) return -1;
    int& state = m_b.displayState[e];
    const cPlantElement* el = m_b.elements[e];
    if ((!el || !el->DialogOpen) && state != kElementWindowClosed && state != kOpenRequested)
        state = kElementWindowClosed;   // the user closed the window
    return state;
}

void cModelViewGlue::SetElementDisplayState(int e, int state)
{
    if (e >= 1 && e <= Count()) m_b.displayState[e] = state;
}

void cModelViewGlue::PollModelViewToggle()
{
    if (!IsModelViewOpen() || !m_pModelView || !m_pModelView->ToggleRequest) return;
    m_pModelView->ToggleRequest = false;
    const int e = m_pModelView->ToggleElement;
    const int state = GetElementDisplayState(e);
    if (state >= 0) SetElementDisplayState(e, state % 10 == 0 ? kOpenRequested : kCloseRequested);
}

bool cModelViewGlue::BeginPlantStep()
{
    DropTakenOver();
    SayNotTaken();
    ApplyModelViewEdits();
    return !m_userEdits.empty();
}

void cModelViewGlue::Exchange(double& elementValue, double& appValue, const void* source)
{
    const auto it = std::find_if(m_pairs.begin(), m_pairs.end(),
                                 [&](const ExchangedPair& p) { return p.element == &elementValue; });
    const auto address = [](const void* p) { return reinterpret_cast<std::uintptr_t>(p); };
    const ExchangedPair pair{&elementValue, address(&appValue), address(source ? source : &appValue)};
    if (it == m_pairs.end())
        m_pairs.push_back(pair);
    else
        *it = pair;
    if (m_bRestarting) {
        // The restart's value stands over a confirmed number not yet taken: its loss is said.
        const auto waiting = std::find_if(m_waiting.begin(), m_waiting.end(),
                                          [&](const WaitingEdit& w) { return w.element == &elementValue; });
        if (waiting != m_waiting.end() && waiting->value != appValue)
            NoteNotTaken(kestrel::dialogs::FormatNumber(waiting->value), &elementValue, kRestartReason);
        else if (std::find(m_userEdits.begin(), m_userEdits.end(), &elementValue) != m_userEdits.end() &&
                 elementValue != appValue)
            NoteNotTaken(kestrel::dialogs::FormatNumber(elementValue), &elementValue, kRestartReason);
        std::erase(m_userEdits, &elementValue);
        DropWaiting(&elementValue);
        elementValue = appValue;
        return;
    }
    if (IsUserEdit(&elementValue))
        appValue = elementValue;
    else
        elementValue = appValue;
}

bool cModelViewGlue::IsUserEdit(const double* elementValue) const
{
    return !m_bRestarting && std::find(m_userEdits.begin(), m_userEdits.end(), elementValue) != m_userEdits.end();
}

bool cModelViewGlue::IsWaiting(const double* elementValue) const
{
    return std::any_of(m_waiting.begin(), m_waiting.end(),
                       [&](const WaitingEdit& w) { return w.element == elementValue; });
}

void cModelViewGlue::NoteUserEdit(const double* elementValue)
{
    // The later edit stands: a model-view edit still waiting for the step would undo it.
    DropWaiting(elementValue);
    Record(elementValue);
}

void cModelViewGlue::Record(const double* elementValue)
{
    if (!IsUserEdit(elementValue)) m_userEdits.push_back(elementValue);
}

void cModelViewGlue::NoteAppEntry(const void* appValue)
{
    const auto address = reinterpret_cast<std::uintptr_t>(appValue);
    for (const ExchangedPair& p : m_pairs)
        if (p.app == address || p.source == address) {
            std::erase(m_userEdits, p.element);
            DropWaiting(p.element);
        }
}

void cModelViewGlue::DropWaiting(const double* elementValue)
{
    // The row showed the dropped number: the next refresh shows what the element holds.
    if (std::erase_if(m_waiting, [&](const WaitingEdit& w) { return w.element == elementValue; }))
        m_bShowPending = true;
}

void cModelViewGlue::DropUserEdits()
{
    m_userEdits.clear();
    m_replaced.clear();
    m_waiting.clear();
}

void cModelViewGlue::ShowRestart()
{
    SayNotTaken();
    // A model view not yet filled by a plant step stays empty until one does.
    if (m_pModelView && IsModelViewOpen() && m_pModelView->ShowsValues()) {
        FillModelViewRows();
        m_pModelView->Refresh();
    }
    for (int e = 1; e <= Count(); ++e)
        if (cPlantElement* el = m_b.elements[e]; el && el->DialogOpen) {
            el->RefreshDialog();   // marks its window (deferred), written next
            ShowPendingElementDialog(*el);
        }
}

void cModelViewGlue::PlantStepRefresh()
{
    if (IsModelViewOpen() && m_pModelView) {
        CDlgModelView& mv = *m_pModelView;
        bool namesChanged = false;
        for (int e = 1; e <= Count(); ++e)
            if (cPlantElement* el = m_b.elements[e]; el && el->ShowSelectionChanged) {
                el->ShowSelectionChanged = false;
                namesChanged = true;
            }
        if (namesChanged) {
            FillModelViewRows();
            mv.NeedFull = true;
        }
        // The values are filled by the display refresh: a burst's steps would only fill
        // rows that nobody sees.
        if (*m_b.entriesChanged) {
            mv.NeedFull = true;
            *m_b.entriesChanged = false;
        }
        m_bShowPending = true;
    }
    PollModelViewToggle();
    m_userEdits.clear();   // this step's exchange has taken them
    m_replaced.clear();
}

bool cModelViewGlue::FillModelViewTypeability()
{
    if (!m_pModelView) return false;
    CDlgModelView& mv = *m_pModelView;
    bool changed = false;
    // Only rows still listed as they were named: a show selection changed since fills them anew.
    WalkRows(m_b.elements, Count(), m_b.namedOnly, [&](int r, const Row& row) {
        if (!row.value || mv.RowKey[r] != row.value) return;
        // A number typed and held for the row when it stopped taking one was let go and said
        // first (DropTakenOver).
        const bool takes = !row.range.readOnly;
        if (mv.RowTakesValue[r] == takes) return;
        mv.RowTakesValue[r] = takes;
        mv.RowRange[r] = FieldRange(row.range);
        changed = true;
    });
    return changed;
}

void cModelViewGlue::ExecuteWindowRequests()
{
    // Whether a row takes typing follows its writers (MODEL f/b on or off), asked at every
    // display refresh, whether or not a plant step ran.
    // A number held or confirmed whose writer came on is dropped and said, and the rows show the
    // elements' values.
    const bool dropped = DropTakenOver();
    if (m_pModelView && IsModelViewOpen()) {
        // The rows are filled whole from one walk: a show selection a window changed since the
        // last fill (also while time is held) lists them anew, each with its own value.
        const bool shows = m_pModelView->ShowsValues();
        const bool fill = m_bShowPending || (shows && (dropped || ListMoved()));
        if (fill) FillModelViewRows();
        // One not yet filled by a plant step stays empty until one does.
        if (fill || (FillModelViewTypeability() && shows)) m_pModelView->Refresh();
    }
    SayNotTaken();
    m_bShowPending = false;
    // Every open element window shows what its element holds now, whoever wrote it (the plant's
    // step, a measurement, the application): a refresh rewrites only the fields that changed
    // and passes over a field the user holds.
    for (int e = 1; e <= Count(); ++e)
        if (cPlantElement* el = m_b.elements[e]; el && el->DialogOpen) {
            el->RefreshDialog();   // a deferred window is only marked, then written here
            ShowPendingElementDialog(*el);
        }
    for (int e = 1; e <= Count(); ++e) {
        const int state = GetElementDisplayState(e);
        if (state == kCloseRequested) {
            CloseElementDialog(e);
            SetElementDisplayState(e, kElementWindowClosed);
        } else if (state == kOpenRequested) {
            if (const cPlantElement* el = m_b.elements[e]; el && !el->DialogOpen) ShowElementDialog(e);
            SetElementDisplayState(e, kElementWindowOpen);
        }
    }
    ShowWindowButtons();
}

void cModelViewGlue::CloseAllWindows()
{
    DropUserEdits();
    for (int e = 1; e <= Count(); ++e)
        if (cPlantElement* el = m_b.elements[e]) el->CloseDialogWindow();
    if (IsModelViewOpen()) CloseModelView();
    ShowWindowButtons();
}

}  // namespace kestrel::plant_ui
