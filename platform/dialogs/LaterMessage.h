#pragma once
// A message the program says about something an operator's action or a tick was doing (a
// write that failed, logging turned off): shown once the event being handled has finished,
// from the event loop. A message box runs an event loop of its own, in which the timer ticks;
// opened inside a restart or a tick, it would let ticks run on a half-restarted application
// and drive the rig or File-IO from that state. Without a QCoreApplication it is shown at once.
//
// Messages said together (a selection that finds several files missing) are shown one after
// another, each once the box before it is closed, never one box over another. Shown through
// DialogMessage (the program routes it to its message boxes).
#include <string>

namespace kestrel::dialogs {

void SayAfterThisEvent(const std::string& text);

}  // namespace kestrel::dialogs
