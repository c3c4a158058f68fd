#pragma once
// One exchange between a dialog's fields and its values, in either direction, field by field
// in the order the dialog's DoDataExchange calls them:
//
//     void DoDataExchange(DataExchange& dx) override
//     {
//         dx.Number(Edit(122), m_dTAmax, "dTA max");
//         dx.Integer(Edit(144), m_nopt, "nopt");
//     }
//
// Showing leaves alone a number field on the screen that the user holds: one typed into (or
// refused when read), or one the user put a caret or a part selection into (NumberEdit.h). A
// refresh never overwrites what is being typed nor moves the caret or the selection it will
// act on; a field that merely has the focus, or whose whole text the user selected, follows
// its value.
// A dialog that remembers what a field shows notes a value only where LeavesAlone is false.
// A hidden window's fields are all written, so a window shown again starts from the values.
//
// Reading (IsSaving) takes only the fields the user typed into (NumberEdit::IsEdited), as their
// text reads; a field not typed into leaves its value as it is (it may have moved on since it
// was shown). A typed field that does not hold a number refuses it and stops the exchange
// there: the values read before it keep what was read, it and every later one keep their
// values and their text, and Failed() is true. A number outside the field's range (NumberRange.h) is
// refused the same way, unless it is the very value the field was given. The refusal is said
// by SayRefusal, once the dialog has handed over what was read: one message naming the field
// and its range, the same for a non-number as for a number outside (RefusalMessage), then the
// focus on it, its text selected. (A message box runs an event loop, in which the timer
// refreshes the window and steps the plant: what was read must already be where it goes.)
#include <QPointer>
#include <QString>
#include <QWidget>
#include <string>

#include "platform/messages/NumberRange.h"

class QAbstractButton;

namespace kestrel::dialogs {

class NumberEdit;

class DataExchange {
public:
    explicit DataExchange(bool saving) : m_bSaving(saving) {}

    bool IsSaving() const { return m_bSaving; }
    // A refresh (showing) leaves this field as the user holds it.
    static bool LeavesAlone(const NumberEdit& edit);
    bool Failed() const { return m_bFailed; }

    // Each returns false once the exchange has failed (nothing is exchanged any more).
    bool Number(NumberEdit* edit, double& value, const char* fieldName);
    // The same, refusing a number outside range as it refuses a non-number (its own message).
    bool Number(NumberEdit* edit, double& value, const char* fieldName, const NumberRange& range);
    bool Integer(NumberEdit* edit, int& value, const char* fieldName);
    bool Integer(NumberEdit* edit, int& value, const char* fieldName, const NumberRange& range);
    // A 0/1 flag in an integer field: 0 or 1, anything else refused naming 0 to 1.
    bool Flag(NumberEdit* edit, bool& value, const char* fieldName);
    bool Text(QWidget* field, QString& text);            // QLineEdit or QLabel
    bool Check(QAbstractButton* box, bool& checked);
    // Refuses what was read (a check across fields): the message, the focus on field, Failed().
    bool Refuse(QWidget* field, const std::string& message) { return Fail(field, message); }
    // The message of the refused field, if any, then the focus on it (once).
    void SayRefusal();

private:
    // Exchanges the field; range only names what the field takes when its text does not read.
    template <class T> bool Field(NumberEdit* edit, T& value, const char* fieldName, const NumberRange& range);
    template <class T> bool Ranged(NumberEdit* edit, T& value, const char* fieldName, const NumberRange& range);
    bool Fail(QWidget* field, const std::string& message);

    bool m_bSaving;
    bool m_bFailed = false;
    QPointer<QWidget> m_refused;   // the field the exchange stopped at, until it is said
    std::string m_message;
};

}  // namespace kestrel::dialogs
