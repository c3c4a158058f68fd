#pragma once
// Gives the plant elements their property dialogs. The elements are headless: each holds an
// abstract dialog hook, which this library fills. Register once the QApplication exists:
//
//     QApplication app(argc, argv);
//     kestrel::plant_ui::RegisterElementDialogs();
//
// From then on an element's ShowDialog creates its CElementDialog on first use and reuses it;
// the element owns it. The dialogs are released when the application's event loop ends
// (aboutToQuit) or by ReleaseElementDialogs, so the elements, which live on until the
// applications are destroyed, never delete a widget after the QApplication has gone.
class cPlantElement;

namespace kestrel::plant_ui {

class CElementDialog;

void RegisterElementDialogs();
// Deletes every element dialog window (the elements keep their values; a later ShowDialog
// creates a new one).
void ReleaseElementDialogs();
// The element's dialog window, nullptr before its first ShowDialog.
CElementDialog* ElementDialogWindow(const cPlantElement& element);

// An element's window written by its owner once per display refresh instead of at every
// refresh of the element (only a burst's last one would be seen): from then on the element's
// refresh only marks its window, and ShowPendingElementDialog writes it when marked. Nothing
// before the element's first ShowDialog.
void DeferElementDialogRefresh(const cPlantElement& element);
void ShowPendingElementDialog(const cPlantElement& element);

}  // namespace kestrel::plant_ui
