#pragma once
// Where the program's top-level windows go under a window manager, and who owns them.
//
// Qt places a window by its client area; the window manager adds its frame (borders and title
// bar) around it. Every window is placed so that its frame lies inside the available area of
// its screen (the screen less taskbars and docks), its title bar reachable. Until the window
// manager has framed a window Qt reports no frame: an allowance stands in, and the window is
// placed again once the real frame is known (KeepPlaced).
//
// Dialogs shown while a page is up belong to that page (the dialog owner): they stay in front
// of it and have no taskbar entry of their own. A page that closes hands its windows on to the
// next page (a rebuild of the display); the shell closes them when the application ends.
//
//     SetDialogOwner(page);                  // the shell, when a page opens
//     AdoptByOwner(dialog); dialog->show();  // a dialog, each time it is shown
//     ReleaseOwnedWindows(page);             // the page closing: its windows go off the screen
#include <QMargins>
#include <QRect>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace kestrel::display {

// The frame assumed until the window manager has framed a window: borders and a title bar.
inline constexpr QMargins kFrameAllowance{8, 32, 8, 8};

// The frame of w: the window manager's once it is known, the allowance before.
QMargins FrameOf(const QWidget& w);
// True once the window manager's frame of w is known.
bool FrameKnown(const QWidget& w);
// The available area of w's screen (the primary screen's when w has none); empty when none.
QRect AvailableAreaOf(const QWidget& w);
// The geometry of the primary screen, empty when there is none.
QRect PrimaryScreenGeometry();

// The client rectangle moved as little as possible so that its frame lies inside `available`;
// a frame larger than the area keeps its top-left corner (the title bar) inside.
QRect ClientInside(const QRect& client, const QMargins& frame, const QRect& available);
// An outer (frame) rectangle made no larger than `available` and moved inside it.
QRect OuterInside(const QRect& outer, const QRect& available);

// Stands in for the window manager and the screen in tests: every window's frame and the
// available area, as a window manager and a taskbar give them. nullopt goes back to Qt's.
struct PlacementEnvironment {
    QMargins frame;
    QRect available;
    QRect screen;          // the whole screen
    bool framed = true;    // false: no window framed yet (the allowance stands in)
};
void SetPlacementEnvironment(std::optional<PlacementEnvironment> environment);

// Calls place() again whenever the frame w reports is not the one it was last placed with
// (the window manager framing it after it was shown), and whenever a screen's available area
// changes (a taskbar started, moved or resized while w is on the screen). place() must record
// the frame it used with PlacedWith. Installed once per window.
void KeepPlaced(QWidget* w, std::function<void()> place);
void PlacedWith(QWidget* w, const QMargins& frame);

// The window that owns the dialogs shown from now on (the running application's page), or
// null. Setting an owner adopts the windows the previous page handed on, showing again those
// that were shown.
void SetDialogOwner(QWidget* owner);
QWidget* DialogOwner();
// Makes the top-level w owned by the dialog owner (when there is one): in front of it, no
// taskbar entry. w keeps its flags; hidden while it moves over.
void AdoptByOwner(QWidget* w);
// The owner is closing: its top-level windows lose it (they are not deleted with it), go off
// the screen, and wait for the next owner. No owner is left when it was the dialog owner.
void ReleaseOwnedWindows(QWidget* owner);
// The windows the owner holds and those waiting for the next one.
std::vector<QWidget*> OwnedWindows();
// Forgets the waiting windows: they stay off the screen until shown again.
void ForgetWaitingWindows();

}  // namespace kestrel::display
