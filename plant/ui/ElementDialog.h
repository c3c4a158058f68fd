#pragma once
// The modeless property dialog of a junction, tank or adsorber column: its tag and name, up
// to eight Set rows, eight Prop rows and eight rows for each of its first three input and
// output streams, each a name, a value and a show box (which chooses the model view's rows).
// One class serves templates 131, 132 and 153; the element's DialogTemplate picks the places
// and the background picture.
//
// The element reaches it through its dialog hook (ElementDialogHook.h): ShowDialog creates
// it on first use; its owner refreshes it at every display refresh, whoever wrote the values.
// The values live in the element; the dialog keeps one exchange member per control, so a
// refresh rewrites only the fields whose value or show
// flag changed since they were last exchanged (names only on a full exchange), and "Update"
// reads the value fields the user typed in and every show box of the rows in use; a field not
// typed in keeps the element's present value, which may have moved on since it was shown. An
// input row shows and edits the stream as its source element holds it. Values show with at
// most 6 significant digits.
// A typed value outside the element's range for its row (TypedSetRange & co, PlantElement.h)
// is refused as a non-number is: one message naming it and its range. A row is read-only when
// that range says someone else writes the value (a result of the element's step, a value its
// application writes while its writer is on), asked again at every refresh. A number typed into
// a row whose writer came on before it was read (at a refresh or at Update) is not taken: one
// message says so, naming the row and the writer's reason, and the field shows, read-only, what
// the element holds.
//
//     "Update" (261): reads the typed rows into the element, sends ValueEdited for each, stays open.
//     "OK" (1):       the same, then closes; a field that is not a number keeps it open.
//     "Cancel" (2), Escape, close box: close without reading; DialogOpen is cleared.
#include <array>
#include <utility>
#include <vector>

#include "plant/ui/ElementDialogLayout.h"
#include "platform/dialogs/ExchangeDialog.h"

class cPlantElement;

namespace kestrel::plant_ui {

class CElementDialog : public kestrel::dialogs::CExchangeDialog {
    Q_OBJECT
public:
    CElementDialog(cPlantElement& element, int dialogTemplate);

    cPlantElement& Element() const { return m_element; }
    int Template() const { return m_nTemplate; }

    // Shows the window titled so; a hidden one is first filled with every name and value.
    void Open(const QString& title);
    // Takes the window off the screen without reading; DialogOpen is cleared.
    void CloseWithoutReading();
    // One exchange towards the controls.
    void Refresh() { UpdateData(false); }
    // "Update": false when a field did not hold a number (its message was shown).
    bool OnUpdate();

    void OnCommand(int id) override;
    void OnOK() override;
    void OnCancel() override;

signals:
    // Update wrote this value the user typed: of the element, or of an input row's source;
    // before: what it held until then.
    void ValueEdited(const double* value, double before);

protected:
    void DoDataExchange(kestrel::dialogs::DataExchange& dx) override;
    void ValuesRead() override;

private:
    struct RowMembers {
        double value = 0.0;
        bool show = false;
        bool inUse = false;   // the row showed a value at the last exchange towards the controls
    };

    void ShowRowInUse(int r, bool inUse);

    cPlantElement& m_element;
    int m_nTemplate;
    int m_nTagMember = 0;
    std::array<RowMembers, kRowCount> m_rows{};
    // Values a read wrote from typed fields and what they held before, until handed over.
    std::vector<std::pair<const double*, double>> m_written;
};

}  // namespace kestrel::plant_ui
