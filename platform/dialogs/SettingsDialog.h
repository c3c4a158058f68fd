#pragma once
// The modeless SETTINGS dialog of an application, described by one table: its size, caption
// and background picture, its static texts, and per edit field the control id, the rectangle
// and the application value it edits, in data-exchange order.
//
//     const SettingsTable& DmcSettings()                 // in the application's DlgSettings.cpp
//     {
//         static const SettingsTable table{
//             .cx = 376, .cy = 268,
//             .picture = ":/dialogs/DMC_Settings.wmf", .pictureRect = {7, 7, 362, 254},
//             .labels = {{"R ramp:", 54, 57}, {"Q ramp:", 78, 221}},
//             .buttons = {315, 9},
//             .fields = {{122, {193, 39, 40, 14}, &m_DMC.dTAmax, "dTA max", range::Limit(0, 100)}, ...},
//         };
//         return table;
//     }
//     void cDMC::OpenSettings() { OpenSettingsDialog(pSettingsDlg, DmcSettings()); }
//     (the dialog goes when the event loop ends; a Destroy among the static destructors
//     only clears pSettingsDlg)
//
// The dialog copies the values in when it is created; "Update" (133) reads the fields and
// copies every value back, and the dialog stays open; "OK" (1) does the same and, when every
// field read, takes the dialog off the screen; "Cancel" (134), the Escape key and the close box
// take it off without reading (values an earlier "Update" wrote stay in force). A field that
// does not hold a number: one message naming it and its range, focus on it; the fields before
// it in exchange order are taken, it and the later ones keep their values, and OK leaves the
// dialog open. A field whose text the user did not change gives back the very value it was
// given. Every field has a range (NumberRange.h): a number typed outside it is refused the same
// way, with the same message. A positive-sum group (a set of weights) whose
// typed values sum to 0 or less is refused as a whole: one message, the group keeps its values,
// and its boxes keep what was typed, held, as a field refused by its range does; the other
// fields are taken. A field refused after some of a group's members were read puts the group
// back the same way if what was read would leave it without a positive sum (its own message
// the only one).
#include <variant>
#include <vector>

#include "platform/dialogs/ExchangeDialog.h"
#include "platform/messages/NumberRange.h"

namespace kestrel::dialogs {

constexpr int IDC_SETTINGS_UPDATE = 133;
constexpr int IDC_SETTINGS_CANCEL = 134;

// The application value behind a field: a double, an int, or a flag shown and typed as 0/1
// (any other number is refused).
using SettingsValue = std::variant<double*, int*, bool*>;

struct SettingsField {
    int id = 0;
    DlgRect rect;
    SettingsValue value;
    const char* name = "";     // names the field in the message when it does not read
    NumberRange range;         // where its value makes sense (a flag: always 0..1)
};

// Fields (by control id) whose values must sum to more than 0, such as weights that are shares.
struct SettingsPositiveSum {
    std::vector<int> ids;
};

struct SettingsLabel {
    const char* text = "";
    int x = 0, y = 0;
};

struct SettingsFrame {         // a plain framed panel (dialogs without a picture)
    const char* title = "";
    DlgRect rect;
};

struct SettingsPoint {
    int x = 0, y = 0;
};

struct SettingsTable {
    const char* caption = "SETTINGS";
    int cx = 0, cy = 0;                     // dialog units
    const char* picture = nullptr;          // resource path of the background picture, or none
    DlgRect pictureRect;
    std::vector<SettingsFrame> frames;
    std::vector<SettingsLabel> labels;
    SettingsPoint buttons;                  // "OK" here, "Update" 15 units and "Cancel" 30 below, 50 x 14
    std::vector<SettingsField> fields;      // in data-exchange order
    std::vector<SettingsPositiveSum> positiveSums;
};

// "Please enter numbers whose sum is above 0 for "W1", "W2", "W3" and "W4"."
std::string PositiveSumMessage(const SettingsTable& table, const SettingsPositiveSum& group);

class CSettingsDialog : public CExchangeDialog {
public:
    // Builds the window (hidden) and copies the application's values in.
    explicit CSettingsDialog(const SettingsTable& table);

    // "Update": reads the fields and copies every value back; false when a field did not read.
    bool OnUpdate();
    void OnCommand(int id) override;
    void OnOK() override;

    const SettingsTable& Table() const { return m_table; }

protected:
    void DoDataExchange(DataExchange& dx) override;
    void ValuesRead() override;

private:
    friend void OpenSettingsDialog(CSettingsDialog*& dlg, const SettingsTable& table);
    using Member = std::variant<double, int, bool>;

    // Tab walks the fields in the dialog's reading order (ReadingOrder), then the buttons.
    void OrderTabs();
    void CopyIn();
    void CopyBack() const;
    // Copies the application's values in and shows them; done while the dialog is off the
    // screen (built, or opened again), where every field is written, what was typed included.
    void Refill();
    // Puts back every changed group whose sum, as it would be taken, is not above 0 (a group
    // left as the application holds it is not judged): its members go back to the application's
    // values; a box read from typed text keeps that text, held (NumberEdit::Refuse), any other
    // shows the application's value. The first such group is refused with its message, unless a
    // field refused the exchange already.
    void CheckSums(DataExchange& dx);
    // The value in its field as the exchange shows it (a flag as 0 or 1).
    static void ShowMember(NumberEdit* edit, const Member& member);

    SettingsTable m_table;
    std::vector<Member> m_members;          // one per field, as the dialog holds them
};

// One dialog per application, kept in dlg: the first call creates and shows it; a call while
// it is shown raises it and keeps what the user typed; a call after OK or Cancel shows it
// again, refilled from the application. Shown while a page is up, it belongs to the page
// (ExchangeDialog.h). When the application ends (ReleaseSettingsDialogs) and when the event
// loop ends (aboutToQuit) the dialog is deleted and dlg cleared, while the window system is
// still whole; so is dlg when anyone else deletes the dialog. dlg must outlive the dialog or be
// cleared with DestroySettingsDialog first.
void OpenSettingsDialog(CSettingsDialog*& dlg, const SettingsTable& table);
// Deletes the dialog (while the QApplication exists; later it is only forgotten, the process
// is ending) and clears dlg. Safe on a dialog already released and on a null dlg.
void DestroySettingsDialog(CSettingsDialog*& dlg);
// What the end of the event loop does, and the end of an application (EXIT, a new
// selection): deletes every dialog OpenSettingsDialog made that is still there, without
// taking what was typed in it, and clears the pointer that keeps it.
void ReleaseSettingsDialogs();

}  // namespace kestrel::dialogs
