#pragma once
// CDlgModelView: the modeless "ModelView" dialog that lists up to 80 element values of the
// current plant network as rows of a read-only name and an editable value, with "Update",
// "Toggle" (ask for one element's property dialog to open or close) and OK/Cancel/close.
// The dialog only holds text, numbers and which value each row stands for; the owning glue
// (ModelViewGlue.h) fills the rows, takes the edits when an Update confirms them
// (EditsConfirmed) and serves the Toggle requests through the flags below:
//
//     auto* mv = new CDlgModelView(&theApp.m_bModelViewOpen);   // no parent; shown
//     ... write mv->RowNames[r] / RowKey[r] / RowTakesValue[r] / RowValues[r] (r 1..80),
//         mv->NeedFull = true when names changed
//     mv->Refresh();                 // only changed values are rewritten (all when NeedFull)
//     on EditsConfirmed: for r with mv->RowEdited[r]: mv->RowValueShown[r] goes to mv->ShownKey(r); mv->ClearEdits();
//     if (mv->ToggleRequest) { mv->ToggleRequest = false; ... mv->ToggleElement ... }
//     DestroyModelView(mv);          // while the QApplication exists
//
// Value boxes take signed decimal numbers and show at most 6 significant digits. "Update"
// (also OK and Enter) reads only the boxes whose text the user changed since they were last
// written and marks them in RowEdited; the other rows keep no value of their own, so nothing
// the user did not type is written back over a state that has moved on. A typed row stands for
// the value its box last showed (ShownKey), whatever the rows list by the time of the Update:
// a box the user holds is not rewritten, nor its name, key or range moved, when the list
// changes under it; let go, it is written with its row's value, name and key. A box typed
// before the first fill stands for the row that fill names beside it.
// A row that takes no value (a title, a value someone else writes at every step, an empty row)
// has its box read-only whenever the box is written with it: such a box is never held and
// always follows; a held box whose row stops taking a value is let go and written (its owner
// says what was typed there was not taken: TypedText), and so is one whose value its owner finds
// taken over while the list moved under it (LetGo). A box typed before the first fill that comes
// to sit beside such a row is written with the row, and the fill says once, after the event in
// hand, that what was typed there was not taken.
// Until the first full exchange towards the controls has shown values, Update and OK (and
// Enter) do nothing: the boxes are empty. Toggle reads the element number alone; a number it
// refuses (not a whole number, outside ToggleRange) raises no request.
// The open flag is cleared only when the dialog really leaves the screen (OK with a box that
// is not a number keeps it open, and the flag set).
// A typed value outside the range of the row it was typed for is refused as a non-number is.
#include <string>

#include "platform/dialogs/ExchangeDialog.h"
#include "platform/messages/NumberRange.h"

class QLineEdit;

namespace kestrel::plant_ui {

constexpr int IDC_MODELVIEW_UPDATE = 133;
constexpr int IDC_MODELVIEW_TOGGLE = 232;
constexpr int IDC_MODELVIEW_ELEMENT = 233;

class CDlgModelView : public kestrel::dialogs::CExchangeDialog {
    Q_OBJECT
public:
    static constexpr int kRows = 80;
    static constexpr int kNameLength = 20;

    // pModelViewOpen: the shell's flag that the model view is open (may be null).
    explicit CDlgModelView(bool* pModelViewOpen = nullptr);

    // Control ids of row r (1..80).
    static int NameId(int r);
    static int ValueId(int r);

    // Exchange towards the controls: values that changed since last shown, all when NeedFull.
    void Refresh() { UpdateData(false); }
    // "Update": reads the value boxes typed in and marks their rows, then sends EditsConfirmed
    // (also when a box did not read: the rows read before it are marked, and confirmed before
    // the message about it is shown). Nothing before the first values are shown (false).
    bool OnUpdate();
    // The boxes have been given values (a full exchange towards the controls).
    bool ShowsValues() const { return m_bShowsValues; }
    // "Toggle": reads the element-number box and raises a request for that element, none when
    // the box is refused.
    void OnToggle();
    // Closes the dialog the way Cancel does.
    void Close() { OnCancel(); }
    // Clears every RowEdited mark, once the edits are taken.
    void ClearEdits();
    // The value row r's box last showed a number for (null: none, or a title row).
    const double* ShownKey(int r) const { return r >= 1 && r <= kRows ? m_shown[r].key : nullptr; }
    // What the user typed into row r's box and no Update has read (empty: nothing).
    std::string TypedText(int r) const;
    // The value row r's box stands for while the user holds it (typed, or a position in it):
    // the one it last showed a number for, wherever the rows list it now; null when not held.
    const double* HeldKey(int r) const;
    // Someone else now writes the value row r's box holds a number for: the box is let go and
    // shows, read-only, that value's present number, until the next refresh writes it with its
    // row. Returns what was typed there and no Update read (empty: nothing), for the owner to
    // say it was not taken.
    std::string LetGo(int r, double value);

    void OnCommand(int id) override;
    void OnOK() override;
    void OnCancel() override;   // also the close box and Escape

    // Fields; rows are used from index 1.
    double RowValueShown[kRows + 1] = {};   // what each box was last given, or read from it
    int ToggleEntry = 1;
    bool NeedFull = false;
    bool ReadToggle = false;
    char RowNames[kRows + 1][kNameLength + 1] = {};
    double RowValues[kRows + 1] = {};
    bool ToggleRequest = false;
    int ToggleElement = 0;
    bool RowEdited[kRows + 1] = {};
    // The value each row stands for and where a value typed for it makes sense (the owner
    // fills them with the names).
    const double* RowKey[kRows + 1] = {};
    kestrel::dialogs::NumberRange RowRange[kRows + 1];
    // Whether a value typed in the row can be taken; false: its box is read-only.
    bool RowTakesValue[kRows + 1] = {};
    // The element numbers Toggle takes (the owner narrows it to its network).
    kestrel::dialogs::NumberRange ToggleRange{1.0, 100.0};

signals:
    // An Update (also OK's) read the boxes: RowEdited marks the rows it took.
    void EditsConfirmed();

protected:
    void DoDataExchange(kestrel::dialogs::DataExchange& dx) override;
    void ValuesRead() override;

private:
    void SetOpen(bool open);
    // Row r's box now stands for the row: its name beside it, its key and range noted, and
    // read-only when the row takes no value.
    void ShowName(int r);
    // What was typed into row r's box before the first fill, beside a row that takes no value.
    std::string NotTaken(int r) const;

    // What a value box last showed a number for: the row's key, range and name then.
    struct Shown {
        const double* key = nullptr;
        kestrel::dialogs::NumberRange range;
        std::string name;
        bool takesValue = false;
        bool letGo = false;   // LetGo: written at the next refresh, whatever changed
    };

    bool* m_pModelViewOpen;
    bool m_bShowsValues = false;
    bool m_bReadingRows = false;   // an Update reads the typed boxes
    Shown m_shown[kRows + 1];
    QLineEdit* m_pName[kRows + 1] = {};                       // the rows' boxes, looked up once
    kestrel::dialogs::NumberEdit* m_pValue[kRows + 1] = {};
};

// Deletes the dialog (call it while the QApplication exists) and clears dlg.
void DestroyModelView(CDlgModelView*& dlg);

}  // namespace kestrel::plant_ui
