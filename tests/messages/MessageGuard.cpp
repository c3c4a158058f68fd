// Linked into every test program that can say a message (cmake/Dependencies.cmake): at the
// start of each test the program's message paths lead into an empty record, whatever handler
// an earlier test left; at its end what the test said after the event is said into the record
// (not into a box of the test's own, whose fixture is gone), and a message the test has not
// looked at, or a box opened over another, fails it.
#include <gtest/gtest.h>

#include "daq/MessageBox.h"
#include "platform/messages/DialogMessage.h"
#include "platform/messages/LaterMessage.h"
#include "tests/messages/MessageRecord.h"

namespace {

// As the program has them: a dialog's message is one of the program's message boxes.
void RecordEveryMessage()
{
    kestrel::dialogs::SetDialogMessageHandler(KMessageBox);
    SetMessageBoxHandler(test_messages::Record);
}

class MessageGuard : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override
    {
        RecordEveryMessage();
        test_messages::Restart();
    }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        RecordEveryMessage();
        kestrel::dialogs::SayWaitingMessages();
        for (const std::string& text : test_messages::NotLookedAt())
            ADD_FAILURE() << "A message the test did not look at: \"" << text << "\"";
        if (test_messages::MostOpenAtOnce() > 1)
            ADD_FAILURE() << test_messages::MostOpenAtOnce() << " message boxes were open at once";
        RecordEveryMessage();
        test_messages::Restart();
    }
};

const bool g_installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new MessageGuard);
    return true;
}();

}  // namespace
