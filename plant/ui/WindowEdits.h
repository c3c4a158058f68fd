#pragma once
// The element values the user wrote through a window (an element's property window or the
// model view) since the last plant step took them. An application that exchanges a value
// with an element takes the element's value back only when a window wrote it: the values the
// application itself writes into its elements between exchanges (a model library built on an
// element, a panel entry not yet pushed) are never mistaken for the user's edits.
//
//     NoteWindowEdit(&element.Set[5]);          // a window wrote it
//     if (IsWindowEdit(&element.Set[5])) ...    // at the next plant step's exchange
//     ClearWindowEdits();                       // the end of that plant step
namespace kestrel::plant_ui {

void NoteWindowEdit(const double* value);
bool IsWindowEdit(const double* value);
void ClearWindowEdits();

}  // namespace kestrel::plant_ui
