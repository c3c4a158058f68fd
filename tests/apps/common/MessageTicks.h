#pragma once
// The program's message boxes with the timer running in their loop, as a real box's own event
// loop runs it: what a test sets in WhileMessageOpen runs while the message is "open".
//
//     SetMessageBoxHandler(message_ticks::TicksInTheMessage);
//     message_ticks::WhileMessageOpen() = [&] { h.RunSeconds(2, 2); };
#include <functional>

#include "ShellHarness.h"   // tests/shell

namespace message_ticks {

inline std::function<void()>& WhileMessageOpen()
{
    static std::function<void()> f;
    return f;
}

inline void TicksInTheMessage(const char* text)
{
    shelltest::RecordMessage(text);
    if (WhileMessageOpen()) WhileMessageOpen()();
}

}  // namespace message_ticks
