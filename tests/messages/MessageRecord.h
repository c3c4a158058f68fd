#pragma once
// The messages a test program's code says, recorded instead of shown: a message box would
// wait for a press nobody makes. In every test program that can say one, the message guard
// (MessageGuard.cpp) routes the dialogs' messages through the program's message boxes
// (KMessageBox) and those into this record at the start of each test; a message the test has
// not looked at by its end fails it, and so do two boxes open at once.
//
// A test takes what it expects, or looks at the record (the fixtures' Messages() is Look()):
// what the record holds when the test looks counts as seen, what comes after does not.
//
//   Press(dlg, IDC_SETTINGS_UPDATE);
//   EXPECT_EQ(test_messages::Take(), std::vector<std::string>{"Please enter a number for \"Gain\"."});
//
// A handler of a test's own that does what a box does while it is open (runs the timer,
// delivers queued calls) records through an OpenBox, which counts the boxes open at once.
//
//   SetMessageBoxHandler([](const char* text) {
//       test_messages::OpenBox box(text);
//       harness->RunSeconds(2);   // the timer goes on while the box is open
//   });
#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace test_messages {

inline std::vector<std::string>& Recorded()
{
    static std::vector<std::string> texts;
    return texts;
}
// Where in the record the messages the test has not looked at begin. A test that shortens the
// record through the vector (clear, resize) takes its newest messages away: what is left
// before the next one recorded has been seen.
inline std::size_t& FirstUnseen()
{
    static std::size_t first = 0;
    return first;
}

inline void Record(const char* text)
{
    std::vector<std::string>& all = Recorded();
    FirstUnseen() = std::min(FirstUnseen(), all.size());
    all.emplace_back(text);
}

// The record, oldest first, looked at: what it holds now counts as seen.
inline std::vector<std::string>& Look()
{
    FirstUnseen() = Recorded().size();
    return Recorded();
}

// What was recorded so far, oldest first; the record is empty afterwards.
inline std::vector<std::string> Take()
{
    FirstUnseen() = 0;
    return std::exchange(Recorded(), {});
}

// What came after the test last looked and is still in the record.
inline std::vector<std::string> NotLookedAt()
{
    const std::vector<std::string>& all = Recorded();
    return {all.begin() + static_cast<std::ptrdiff_t>(std::min(FirstUnseen(), all.size())), all.end()};
}

inline int& OpenNow()
{
    static int open = 0;
    return open;
}
inline int& MostOpenAtOnce()
{
    static int most = 0;
    return most;
}

class OpenBox {
public:
    explicit OpenBox(const char* text)
    {
        Record(text);
        MostOpenAtOnce() = std::max(MostOpenAtOnce(), ++OpenNow());
    }
    ~OpenBox() { --OpenNow(); }
    OpenBox(const OpenBox&) = delete;
    OpenBox& operator=(const OpenBox&) = delete;
};

// An empty record for the next test.
inline void Restart()
{
    Take();
    OpenNow() = MostOpenAtOnce() = 0;
}

}  // namespace test_messages
