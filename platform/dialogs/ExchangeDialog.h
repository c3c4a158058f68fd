#pragma once
// A modeless dialog laid out in dialog units whose fields are exchanged with its values by
// DoDataExchange, with the classic command handling: OK (1) reads the fields and, when every
// field read, takes the dialog off the screen; Cancel (2), the Escape key and the close box
// take it off without reading. A subclass adds its controls, its exchange and its commands:
//
//     class CMyDlg : public CExchangeDialog {
//     public:
//         CMyDlg() : CExchangeDialog("SETTINGS", 200, 100)
//         {
//             AddNumberEdit(121, {9, 29, 40, 14});
//             AddButton(1, "OK", {140, 9, 50, 14}, true);
//             AddButton(133, "Update", {140, 24, 50, 14});
//         }
//     protected:
//         void DoDataExchange(DataExchange& dx) override { dx.Number(Edit(121), m_dMax, "max"); }
//         void OnCommand(int id) override { if (id == 133) UpdateData(true); else CExchangeDialog::OnCommand(id); }
//     };
//
// A dialog never extends beyond the available area of its screen: shown where its dialog
// units do not fit, every control is scaled down alike (places, sizes, fonts) until the dialog
// with its frame fits, so every field stays on the screen and reachable, and the window, frame
// and title bar included, is kept inside the area (WindowPlacement.h: the window manager's
// frame once known, an allowance before, placed again when the real frame arrives or the
// area changes, as when a taskbar starts).
// Shown the first time it is centred over its owner (else the area); shown again it is where
// it last was.
//
// Shown while a page is up, a dialog belongs to the page (display::DialogOwner): it stays in
// front of it, has no taskbar entry of its own, moves on to the page that replaces it, and is
// closed by the shell when its application ends.
//
// The object outlives its window's closing: it is hidden, not deleted, and whoever created it
// deletes it (before the QApplication ends). Every control's object name is its control id.
#include <QDialog>
#include <QString>

#include "platform/dialogs/DataExchange.h"
#include "platform/dialogs/DialogUnits.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kestrel::dialogs {

class NumberEdit;
class PictureControl;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

class CExchangeDialog : public QDialog {
public:
    // Caption and size in dialog units; no parent window until it is shown.
    CExchangeDialog(const QString& caption, int cx, int cy);

    // Runs DoDataExchange: saving reads the fields into the values, otherwise the values are
    // shown. False when a field did not read. A read lets go every field the user held
    // (NumberEdit.h; what is typed and was not read stays), hands over what it took
    // (ValuesRead), and only then says a refusal (its message, the focus on the field).
    bool UpdateData(bool saving = true);

    // The control with this id, nullptr when there is none.
    QWidget* Control(int id) const;
    NumberEdit* Edit(int id) const;

    // Scales the dialog to fit an available area with its frame (see above) and keeps it
    // inside that area; showing the dialog does this with the area of its screen.
    void FitInto(const QRect& available);
    // The scale the dialog is shown at: 1 as laid out.
    double Scale() const { return m_scale; }
    void setVisible(bool visible) override;

    // Command handling, as the buttons send it.
    virtual void OnCommand(int id);
    virtual void OnOK();
    virtual void OnCancel();
    virtual void OnClose();   // the close box

protected:
    virtual void DoDataExchange(DataExchange& dx) = 0;
    // After a read, before any message about it: the values read go where they take effect
    // (the message box's event loop runs the timer, which refreshes the window and steps on).
    virtual void ValuesRead() {}
    // Takes the dialog off the screen; the object stays.
    void EndDialog(int result) { done(result); }

    PictureControl* AddPicture(const QString& resource, const DlgRect& r);
    // A framed picture control with nothing in it (a black or etched frame of a template).
    QGroupBox* AddFrame(const QString& title, const DlgRect& r);
    // Static text at (x, y), one line high, as wide as its text.
    QLabel* AddLabel(const QString& text, int x, int y);
    NumberEdit* AddNumberEdit(int id, const DlgRect& r);
    // A read-only text field (names and tags), bordered or not.
    QLineEdit* AddTextField(int id, const DlgRect& r, bool border);
    QCheckBox* AddCheck(int id, const DlgRect& r);
    QPushButton* AddButton(int id, const QString& text, const DlgRect& r, bool isDefault = false);

    void reject() override;                       // Escape
    void closeEvent(QCloseEvent* event) override; // the close box

private:
    void Fit(const QRect& available, const QMargins& frame);
    // Fits and places the window: where it is (or last was), else centred; frame inside the area.
    void Place();

    QSize m_natural;          // the client area as laid out
    double m_scale = 1.0;
    bool m_bPlaced = false;   // placed once: m_clientPos is where it was
    QPoint m_clientPos;
};

}  // namespace kestrel::dialogs
