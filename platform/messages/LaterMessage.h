#pragma once
// A message the program says about something an operator's action or a tick was doing (a
// write that failed, logging turned off): shown once the event being handled has finished,
// from the event loop. A message box runs an event loop of its own, in which the timer ticks;
// opened inside a restart or a tick, it would let ticks run on a half-restarted application
// and drive the rig or File-IO from that state. Without a QCoreApplication it is shown at once.
//
// One box at a time: a message waits while any of the program's message boxes is open (a
// refusal's, whose own event loop runs the ticks that say it, included: DialogMessage.h) and
// follows it once it is closed. Messages said together (a selection that finds several files
// missing) are shown one after another, each once the box before it is closed. Shown through
// DialogMessage (the program routes it to its message boxes).
#include <string>

namespace kestrel::dialogs {

void SayAfterThisEvent(const std::string& text);

// What waits, said now unless a box is open (the message guard's end of a test: a message a
// test said is judged with that test).
void SayWaitingMessages();

// DialogMessage's: the last open box has closed; what waited for it follows, after the event
// that closed it.
void FollowTheClosedBox();

}  // namespace kestrel::dialogs
