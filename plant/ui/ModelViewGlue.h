#pragma once
// The application side of the model view and the element windows, one piece for every
// application that owns a network of plant elements (the tank networks, the hybrid
// adsorption plant). It builds the model view's rows from the elements' show selections,
// refreshes their values at the display refresh after a plant step, writes the values the
// user typed back into the elements, exchanges the application's values with the elements so
// that only what a window changed is taken back, and turns the model view's Toggle requests
// into element-window requests, which the display refresh executes.
//
//     // in the application: the element table, its count and window states, its flags
//     cModelViewGlue glue{{.elements = Elements, .nElements = &NElements, .displayState = ElementDisplayState,
//                          .modelViewOpen = &theApp.m_bModelViewOpen, .entriesChanged = &EntriesChanged}};
//     MODELVIEW pressed:   glue.OpenModelView();
//     MODELVIEW released:  glue.CloseModelView();
//     every plant step, first:  const bool edited = glue.BeginPlantStep();
//         then per exchanged value:  glue.Exchange(element->Set[i], appValue);
//     every plant step, after the elements integrated:  glue.PlantStepRefresh();
//     a panel entry set appValue:  glue.NoteAppEntry(&appValue);
//     UpdateDisplay:       glue.ExecuteWindowRequests();
//     RESET, the restart values the application exchanges:  glue.Restart([&] { ...Exchange... });
//     EXIT, a new selection:  glue.DropUserEdits() (EXIT: glue.CloseAllWindows(), which does it)
//
// The user's edits: the glue keeps the one record of them, apart from any window (windows
// come and go). An element window opened through the glue writes its values at once and
// tells the glue (its ValueEdited), which notes them as the user's until a plant step takes
// them; the model view's Update (also OK, Enter) hands its typed rows to the glue, each for
// the value its box showed, where they wait (also once the model view is closed or replaced)
// until the start of the next plant step writes and notes them; a panel entry sets the application's value at once. When two of them set the
// same value before a step, the later one stands: a window's edit drops the waiting model-view
// edit of that value, and a panel entry drops both (the application's value is pushed); from the
// next display refresh the model view shows what the element holds, not the dropped number. EXIT
// and a new selection drop every edit that waits. RESET keeps the elements, so an edit waits on
// for the next plant step (in Step Mode the STEP that RESET runs), except where the restart
// itself writes the value (Restart): there the restart's value stands, and the model view and
// the element windows show it at once, so no confirmed number goes without a trace. A model
// view's rows are filled by a plant step (one opened while time is held stays empty until
// then), after the step has applied the edits: every row shows the element's value.
// A number the user holds (typed, not confirmed) or confirmed and not yet applied (waiting, or
// written by a window and not yet taken by a plant step) for a value whose writer comes on (a
// measured level under ENTRY or PLANT f/b) is not taken: the writer would write over it at the
// next step. Its loss is said once, naming the box and the writer's reason
// ('"2" for Level 29500 was not taken: the level is measured under ENTRY f/b.'), at the display
// refresh that sees the writer on, the Update that reads it, or the plant step, whichever comes
// first; a window's number already in its element gives way to what it replaced, and from the
// next display refresh the box shows what the element holds, read-only while the writer is on (a
// held model-view box whose value a show selection moved to another row is let go and shows its
// new row; the value's row shows the element's).
//
// Refresh rule, the same for every application: the model view and the element windows opened
// through the glue are written once per display refresh (only a burst's last step would be
// seen). The model view's values are those the last plant step left; every open element window
// shows what its element holds at the refresh, whoever wrote it (the plant's step, a measured
// level under ENTRY or PLANT f/b, the application). The model view's rows are filled whole, from
// one walk of the elements (names, keys, ranges, typeability, values): at the refresh after a
// plant step, after a number was dropped, and when a show selection lists other rows than it
// shows (a window's Update, also while time is held), each row then showing what its element
// holds; between fills only whether a row takes typing is asked again.
//
// The rows: per element a title row (its name, its number), then the shown properties of its
// connected input streams (as the source element holds them), its shown Set values, Prop
// values and output-stream properties; at most 80 rows, the rest empty. With namedOnly a value
// row is listed only when its name is not empty (title rows always are). A row's range is the
// element's TypedSetRange & co, and so is whether it takes a value: a title row, an empty row
// and a value someone else writes (a result of the element's own step, a value its application
// writes while its writer is on: PlantElement.h) take none, and their boxes are read-only, as
// in the element window. That is asked again at every display refresh. Toggle takes the
// element numbers of the network.
//
// Element window states: 0 closed, 1 open, 10 close requested, 11 open requested; -1 answers an
// element number outside the network.
//
// Only the newest model view is kept: OpenModelView first closes (the Cancel way) and releases
// an earlier one, so two windows never share the rows and the open flag. The model view is
// released when the QApplication's event loop ends, by Release, or with the glue (not once the
// process has begun to exit).
#include <QMetaObject>
#include <QPointer>
#include <QScopeGuard>
#include <cstdint>
#include <string>
#include <vector>

class cPlantElement;

namespace kestrel::plant_ui {

class CDlgModelView;

struct cModelViewBinding {
    cPlantElement* const* elements = nullptr;   // [0..100], index = element number
    const int* nElements = nullptr;
    int* displayState = nullptr;                // [0..100]
    bool* modelViewOpen = nullptr;              // the shell's flag
    bool* entriesChanged = nullptr;             // a panel entry changed: a full exchange, then cleared
    bool namedOnly = false;                     // skip value rows whose name is empty
};

// Shows a panel button lit (its window open) or released; the glue keeps no panel code.
using WindowButtonShow = void (*)(int panel, int id, bool lit);

class cModelViewGlue {
public:
    static constexpr int kElementWindowClosed = 0, kElementWindowOpen = 1;
    static constexpr int kCloseRequested = 10, kOpenRequested = 11;
    static constexpr int kWindows = 101;   // the model view and elements 1..100

    explicit cModelViewGlue(const cModelViewBinding& binding);
    ~cModelViewGlue();
    cModelViewGlue(const cModelViewGlue&) = delete;
    cModelViewGlue& operator=(const cModelViewGlue&) = delete;

    // A new model view (an earlier one closed and released first), the open flag set, asked for
    // a full exchange, its rows filled; the rows show with the next plant step's refresh.
    void OpenModelView();
    // Closes the model view the way its Cancel does (which clears the open flag).
    void CloseModelView();
    // Deletes the model view (while the QApplication exists); the open flag is cleared.
    void Release();
    CDlgModelView* ModelView() const { return m_pModelView; }

    // The element's property window, written at the display refresh; nothing for a number
    // outside the network.
    void ShowElementDialog(int e);
    void CloseElementDialog(int e);

    // The row walk into the model view, whole: each row's name, key, range, whether it takes
    // typing and value (the element's, a waiting edit's in its row) from the one walk, so no
    // row shows a value beside another's name. Returns the number of rows used.
    int FillModelViewRows();
    // Whether each listed row takes typing, asked of its element again (a writer such as a
    // measurement comes and goes with the feedback source); true when a row changed. Only rows
    // still listed as they were filled: a moved list is filled whole (FillModelViewRows).
    bool FillModelViewTypeability();
    // The waiting edits written into the elements and noted as the user's; nothing else is
    // written.
    void ApplyModelViewEdits();

    // -1 outside 1..NElements; a window the user closed reads as 0.
    int GetElementDisplayState(int e);
    void SetElementDisplayState(int e, int state);

    void SetModelViewOpen(bool open) { *m_b.modelViewOpen = open; }
    bool IsModelViewOpen() const { return *m_b.modelViewOpen; }

    // A Toggle request of the open model view: open request for a closed (or closing) window,
    // close request for an open (or opening) one.
    void PollModelViewToggle();

    // The start of a plant step, before the application exchanges values with the elements and
    // they integrate: the waiting edits into the elements (ApplyModelViewEdits). True when the
    // user set values since the last step (the application refreshes its panel from what it
    // takes).
    bool BeginPlantStep();
    // One value the application exchanges with an element at each plant step: the application
    // takes the element's value when the user set it since the last plant step (and nothing
    // later set the application's value from the panel); otherwise its value is pushed into the
    // element. A panel entry of appValue (NoteAppEntry) drops the user's edit, and so does one
    // of source: the value a working copy stands for, or one whose entry sets appValue too.
    void Exchange(double& elementValue, double& appValue, const void* source = nullptr);
    // The user set this element value since the last plant step (a window or the model view);
    // never within Restart, where the restart's values stand.
    bool IsUserEdit(const double* elementValue) const;
    // A model-view edit of this element value waits for the next plant step.
    bool IsWaiting(const double* elementValue) const;
    // An element window wrote this value of one of the glue's elements (what its ValueEdited
    // tells the glue).
    void NoteUserEdit(const double* elementValue);
    // A panel entry set this application value: the edits of the element values it is exchanged
    // with are dropped, waiting or written, so the entry stands.
    void NoteAppEntry(const void* appValue);
    // EXIT, a new selection: every edit that waits (the model view's, the written values not yet
    // taken) is dropped.
    void DropUserEdits();
    // RESET: writeRestartValues puts the application's restart values into the elements through
    // Exchange, which then pushes each one and drops its edits (waiting or written but not yet
    // taken): the restart's value stands, and a dropped number other than it is said once
    // ('"3" for Head0 18400 was not taken: RESET put back its restart value.'). Every other edit
    // stays for the next plant step. The
    // model view (once it shows values) and the open element windows are written at once, so
    // a box that showed a dropped edit shows what the plant now uses. Should writeRestartValues
    // throw, the glue leaves the restart all the same: the edits after it are the user's again.
    template <class WriteRestartValues>
    void Restart(WriteRestartValues&& writeRestartValues)
    {
        {
            m_bRestarting = true;
            const auto leave = qScopeGuard([this] { m_bRestarting = false; });
            writeRestartValues();
        }
        ShowRestart();
    }

    // The model-view work of one plant step, after the elements integrated: the rows again when
    // a show selection changed, a full exchange after a panel entry, then the Toggle poll; the
    // windows' edits are taken. The values and the widgets are written at the display refresh.
    void PlantStepRefresh();
    // The display refresh: the model view's rows and widgets, whole when a plant step ran since,
    // a number was dropped or the show selections list other rows (else which rows take
    // typing), every open element window (ElementDialogHook.h), then the
    // element-window requests, at most one per element: 10 closes (-> 0), 11
    // opens (-> 1).
    void ExecuteWindowRequests();
    // EXIT: the edits that wait dropped, every element window closed the way its close box
    // does, and an open model view.
    void CloseAllWindows();

    // The panel button of window w (0 the model view, e element e's window), shown with show:
    // lit exactly while its window is open, whichever way the window opened or closed, so one
    // press on a released button always opens its window. A button of another panel than the
    // ones bound before replaces them all (the page was built anew).
    void SetWindowButton(int w, int panel, int id, WindowButtonShow show);
    // Every bound button from its window (the glue calls it whenever a window opens or closes).
    void ShowWindowButtons();
    // The control id bound to window w (0: none).
    int WindowButton(int w) const { return w >= 0 && w < kWindows ? m_nButton[w] : 0; }

private:
    cPlantElement* Element(int e) const;
    int Count() const { return *m_b.nElements; }

    // Element e's window tells the glue of its edits and when it closes (connected once).
    void WatchElementWindow(cPlantElement& el);
    // What the model view's Update confirmed: each typed row (RowEdited) into the waiting edits,
    // for the value its box showed (ShownKey); the marks cleared. Of the two rows of one
    // connected stream property the first typed one wins.
    void TakeModelViewEdits();
    // The element value at key, if it is one of the network's; else null.
    double* NetworkValue(const double* key) const;
    // The element holding the value at key, its name and whether someone other than the user
    // writes it now; no element when it is none of the network's.
    struct Owned {
        const cPlantElement* element = nullptr;
        const char* name = nullptr;
        bool writtenByOthers = false;
    };
    Owned Owner(const double* key) const;
    // Someone other than the user writes the element value at key now (a result, a value its
    // application writes while its writer is on): a typed number for it is not taken.
    bool WrittenByOthers(const double* key) const;
    // The number typed (as text) for the value at key was not taken, as its writer came on:
    // noted for one message (SayNotTaken) that names the value and why (the writer's reason
    // when why is null).
    void NoteNotTaken(const std::string& typed, const double* key, const char* why = nullptr);
    void SayNotTaken();
    // The numbers whose writer came on since dropped and noted: typed and held in the model view
    // (the box let go), confirmed and waiting, or written by a window watched here and not yet
    // taken by a plant step (put back); true when one was dropped, so the rows are filled again.
    bool DropTakenOver();
    // A waiting edit of this element value is dropped, and the rows filled at the next refresh.
    void DropWaiting(const double* elementValue);
    void Record(const double* elementValue);
    // The show selections list other values or titles than the model view's rows name.
    bool ListMoved() const;
    // The end of Restart: the model view's rows and the open element windows written now.
    void ShowRestart();

    // An exchanged pair: the element value and the addresses of the application values a panel
    // entry sets for it (kept as numbers: a working copy's is gone after the exchange).
    struct ExchangedPair {
        const double* element;
        std::uintptr_t app;
        std::uintptr_t source;
    };
    // A model-view edit waiting for the next plant step.
    struct WaitingEdit {
        double* element;
        double value;
    };
    std::vector<const double*> m_userEdits;   // element values the user set since the last step
    std::vector<WaitingEdit> m_waiting;
    std::vector<WaitingEdit> m_replaced;   // what a window's edit not yet taken replaced
    std::vector<ExchangedPair> m_pairs;
    std::string m_notTaken;   // the losses noted, said together
    // An element window this glue is connected to, and the connections (undone with the glue).
    struct WatchedWindow {
        QPointer<QObject> window;
        QMetaObject::Connection finished, edited;
    };
    std::vector<WatchedWindow> m_watched;

    cModelViewBinding m_b;
    CDlgModelView* m_pModelView = nullptr;
    // Rows to be filled and written at the next display refresh: a plant step ran, an Update
    // found a number not taken, or a waiting number was dropped.
    bool m_bShowPending = false;
    bool m_bRestarting = false;    // within Restart: Exchange writes the restart's values
    int m_nButtonPanel = 0;
    WindowButtonShow m_pShowButton = nullptr;
    int m_nButton[kWindows] = {};   // [0] MODELVIEW, [e] element e; 0: no button
};

// Releases the model view of every glue (what the end of the event loop does, for a process
// whose QApplication never ends its loop, such as a test's).
void ReleaseModelViews();

}  // namespace kestrel::plant_ui
