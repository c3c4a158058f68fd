#pragma once
// Operates the modeless dialogs an application opened (SETTINGS, element windows, the model
// view) as a user does: every field a user can type into is found on the screen, typed into
// with the keyboard, and the dialog's buttons are clicked. Fields are named by the text left
// of them, so a message can say which one failed without knowing the dialog.
#include <QString>
#include <string>
#include <vector>

namespace kestrel::dialogs {
class CExchangeDialog;
}

namespace reliability {

using kestrel::dialogs::CExchangeDialog;

// The exchange dialogs on the screen, in creation order.
std::vector<CExchangeDialog*> OpenDialogs();

struct DialogField {
    int id = 0;          // the control id (its object name)
    QString name;        // the text left of it, or the dialog's table name
};
// The number fields of the dialog a user can type into (shown, enabled, not read-only).
std::vector<DialogField> TypeableFields(const CExchangeDialog& dialog);

// Replaces the field's text as the keyboard does (select all, type; "" clears it).
void TypeInto(CExchangeDialog& dialog, int id, const QString& text);
// Clicks the dialog's button with this text ("Update", "OK", "Cancel"); false when none.
bool ClickButton(CExchangeDialog& dialog, const QString& text);
// Every shown number field other than `except` holds a finite number or nothing; else the
// first that does not, described.
std::string ShownNumbersProblem(const CExchangeDialog& dialog, int except = 0);

}  // namespace reliability
