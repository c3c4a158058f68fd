#pragma once
// A press of a mouse button anywhere in a window lets go the number field that has the window's
// focus, unless the press is in that field: a click on the picture, a label or an empty spot
// moves no focus, yet the user has moved away from the field. One filter for the program,
// installed by the first number field made (a result asks it about each press on it).
//
//     WatchClicksElsewhere();   // idempotent; needs the application object
//
// Not the click that brings the window back: a press on an inactive window, or the first press
// in a window that the user (through the window manager: a click, its title bar, a key) has made
// active with no input in it since (a window manager activates a window on the press, before or
// after the press reaches it). Told by the order of events, not by time: a window manager's
// delay under load changes no outcome. An activation the program makes excuses no press: a window
// the program shows or raises (as a window's own button does), and the window that takes over
// when the program hides the active one (a message box closed). Such a mark lasts until the
// user's next press, or, once the activation has arrived, the user's next key or leaving the
// application: the user has worked on in the window or left it, and the click that brings it
// back (from another program, or another window of this one) is the user's. A press in another
// window concerns that window's fields only.
namespace kestrel::dialogs {

void WatchClicksElsewhere();

// Whether the press last judged (the one being delivered, or the press it was passed on from)
// is the click that brings its window back. False where nothing watches.
bool PressBringsWindowBack();

}  // namespace kestrel::dialogs
