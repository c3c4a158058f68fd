#pragma once
// An edit field holding one number. It remembers the value it was given and the text it
// showed for it: while the text stays as shown, reading gives back exactly that value, so a
// field shown with fewer digits than the value has (narrow fields) or a value the user did not
// touch round-trips bit for bit. A changed text is parsed by ParseNumber / ParseInteger; an
// empty field (also one never given a value) is not a number and does not read.
//
// A number shown is fitted to the field: of NumberForms' texts (at most the digits set), the
// first whose width, in the field's font, fits the room the field gives its text; the field
// fits it again when its size, font or style changes (a dialog scaled down to fit its screen)
// while the text is still as shown. Where fewer digits show, the tooltip holds the shortest
// round-trip text. A value that does not fit even with one digit shows its narrowest text.
//
//     auto* e = new NumberEdit(dialog, 122);   // object name "122"
//     e->ShowNumber(17.654);                   // shortest round-trip text
//     double v; if (!e->ReadNumber(&v)) ...    // not a number: v untouched
//
// A refresh between any two of the user's acts changes nothing the user did. What the user did
// is read from what an act leaves in the field, whatever event brought it (a key, any mouse
// button, a paste of any kind, a drop, an input method, a context-menu action): text the user
// changed makes the field typed; a caret or a selection the user changed (a caret shown by a
// click that gave the field the focus, a mouse button still down in it) holds it, and so does
// an input method's composition while it lasts (its text is not in text() until committed; a
// composition cancelled leaves the field as it was before it began), and so does its context
// menu while it is open (what the menu copies is what the field showed when it opened);
// the whole text selected with no button down makes it follow its value, a new number shown
// selected whole so that what is typed replaces it. An act that changes nothing (Shift alone,
// Copy) changes nothing. The program's own writes are never the user's. A held field (typed,
// holding a position, composing) is left alone by a refresh (DataExchange), so what the user
// types acts on the number as the user found it.
// A read takes every field typed into since it was last read, as its text reads (also a
// number typed back to what it showed), and lets every held field go: a position alone is
// not read, and the field follows again. The user lets a field go by moving away from it
// inside its window (another control, Tab, a click anywhere else in the window), or the
// window leaves the screen; typed text stays held until it is read. Leaving the window, a
// popup or a context menu, and coming back, lets nothing go, nor does the click that brings
// the window back, wherever it lands (a label, a frame, a greyed control, a result, the
// picture, an empty spot), however long the window manager took to activate the window. A focus or a selection the program gives (a dialog shown again) is not the
// user's. A double-click selects the whole number, not the digits on one side of its point.
// A result (read-only) takes the focus by Tab, from a click on it, or with a selection the user
// has made in it by mouse (a drag, a double-click, Select All from its menu) once the button is
// up, so that a key acts on what the user sees selected: the copy key copies the result, and a
// key typed goes into no field. The click that brings the window back moves nothing, also on a
// result; a selection made by it (a drag) takes the focus when the button is up. A result keeps
// the user's selection across refreshes (a whole one stays whole on the new number), so the
// copy key copies the number shown. The presses that let a field go, and the ones that do not:
// ClickElsewhere.h.
// A held field is tinted (HeldTint), so that a number that no longer follows the plant never
// passes for a live one (a style sheet of the field's own tints with QLineEdit[held="true"]);
// a result shows the window's background, not the base colour, so the user sees where keys
// will not go.
#include <QColor>
#include <QLineEdit>
#include <QString>
#include <string>

namespace kestrel::dialogs {

// The pale yellow of a held field.
QColor HeldTint();

class NumberEdit : public QLineEdit {
public:
    NumberEdit(QWidget* parent, int id);

    // Significant digits shown at most (0: up to the shortest text that reads back to the same
    // double); fewer where the field is too narrow for them.
    void SetDigits(int digits) { m_nDigits = digits; }
    // Only digits can be typed (an element-number box); numbers typed are still whole fields.
    void SetDigitsOnly();
    // Only what makes a signed decimal number can be typed: sign, digits, point, exponent.
    void SetDecimalOnly();

    void ShowNumber(double value);
    void ShowInteger(int value);
    bool ReadNumber(double* out);
    bool ReadInteger(int* out);

    // Typed into since it was last shown or read (also where the text reads as it did), or its
    // text changed behind the field's back: the next read takes the text.
    bool IsEdited() const { return m_bTyped || text() != m_strShown; }
    // Edited, holding a position the user put into it, an input method's composition under way
    // in it, or its context menu open.
    bool IsHeld() const { return IsEdited() || m_mark == Mark::kPosition || m_bComposing || m_bMenu; }
    // The user's position or whole selection is let go (a read, a click elsewhere): the next
    // refresh writes the field afresh. What is typed stays.
    void LetGo();
    // The number just read was refused (outside its range, or by a rule across fields): the
    // field goes back to the value it was given, and text the read took from the user stays
    // typed, for the next read to judge again. A field whose text was not typed is unchanged.
    void Refuse();

protected:
    bool event(QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Show(const std::string& text, double value);
    // What the user's latest act left in the field: nothing of the user's, the whole number
    // selected, or a position (a caret, part of the text selected, a drag under way).
    enum class Mark { kNone, kWhole, kPosition };
    // What an act can change in the field.
    struct Look {
        QString text;
        int cursor = 0, selectionStart = -1, selectionLength = 0;
        bool focus = false;      // the focus widget of its window: a caret shows
        bool pressing = false;   // a button that places the caret is down in it
        bool operator==(const Look&) const = default;
    };
    Look Now() const;
    // After an act of the user's: marks what it left, if it changed anything.
    void Compare(const Look& before);
    // After an act of the user's in a result: the focus follows a selection made in it.
    void TakeFocusWithSelection();
    // Before a press on a result is handled: the focus moves to it, unless the press brings
    // its window back.
    void TakeFocusFromPress();

    // The number's text in the box: selected whole where the user had it so, else from its start.
    void SetShownText(const QString& text);
    // Notes what a user's act left (called after the act).
    void TakeMark();
    // The focus and the window's comings and goings.
    void Follow(const QEvent& event);
    // The tint of a held field, on or off as the field is now.
    void ShowHeld();
    bool Read(bool whole, double* out);
    // Pixels across the field gives its text.
    int TextRoom() const;
    // The text of value for this field: the first of its forms that fits.
    QString FittedText(double value) const;
    // Fits the number shown again, if its text is still as shown.
    void Refit();
    void ShowTip();

    int m_nDigits = 0;
    QString m_strShown;       // text as last shown or read
    double m_dValue = 0.0;    // value behind m_strShown (whole numbers too: exact in a double)
    QString m_strGiven;       // the same before the last read
    double m_dGiven = 0.0;
    bool m_bFitted = false;   // m_strShown is m_dValue as ShowNumber fitted it
    Mark m_mark = Mark::kNone;
    bool m_bTyped = false;      // the user changed the text since it was last shown or read
    bool m_bReadTyped = false;  // the last read took the user's text (Refuse gives it back)
    bool m_bPressing = false;   // the left or middle button went down in the field, not up yet
    bool m_bComposing = false;  // an input method's composition (preedit text) is under way in it
    bool m_bMenu = false;       // its context menu is open
    int m_nWrites = 0;          // the program's writes, and how the last one left the field
    Look m_written;
    enum class Tone { kUnset, kTyping, kHeld, kResult };   // the background shown
    Tone m_tone = Tone::kUnset;
};

}  // namespace kestrel::dialogs
