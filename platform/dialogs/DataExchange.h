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
// refused when read), or one with part of its text selected by the user (NumberEdit.h). A
// refresh never overwrites what is being typed nor drops the selection it will replace; a
// field that merely has the focus, or whose whole text the user selected, follows its value.
// A dialog that remembers what a field shows notes a value only where LeavesAlone is false.
// A hidden window's fields are all written, so a window shown again starts from the values.
//
// Reading (IsSaving) a field that does not hold a number shows one message naming the field,
// puts the focus on it and stops the exchange there: the values read before it keep what was
// read, it and every later one keep their values, and Failed() is true. A number outside the
// field's range (NumberRange.h) is refused the same way, unless it is the very value the field
// was given.
#include <QString>
#include <limits>
#include <string>
#include <string_view>

#include "platform/dialogs/NumberRange.h"

class QAbstractButton;
class QWidget;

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
    // A 0/1 flag in an integer field: any whole number other than 0 reads as true.
    bool Flag(NumberEdit* edit, bool& value, const char* fieldName);
    bool Text(QWidget* field, QString& text);            // QLineEdit or QLabel
    bool Check(QAbstractButton* box, bool& checked);
    // Refuses what was read (a check across fields): the message, the focus on field, Failed().
    bool Refuse(QWidget* field, const std::string& message) { return Fail(field, message); }

private:
    template <class T> bool Field(NumberEdit* edit, T& value, const char* fieldName);
    template <class T> bool Ranged(NumberEdit* edit, T& value, const char* fieldName, const NumberRange& range);
    bool Fail(QWidget* field, const char* fieldName, bool whole);
    bool Fail(QWidget* field, const std::string& message);

    bool m_bSaving;
    bool m_bFailed = false;
};

// "Please enter a number for "dTA max"." (whole: "Please enter a whole number ..."). Where the
// text typed holds a comma that a point would make a number of the field ("1,5"), the message
// says so: "... Please use a point for the decimal point ("1.5").".
std::string NotANumberMessage(const char* fieldName, bool whole, std::string_view typed = {});

}  // namespace kestrel::dialogs
