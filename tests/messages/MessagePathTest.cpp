// The message path itself (platform/messages): one count of the boxes open, however they nest,
// and what is said after the event waits for all of them; a handler that throws leaves the
// path free for the messages after it.
#include <gtest/gtest.h>

#include <QApplication>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/messages/DialogMessage.h"
#include "platform/messages/LaterMessage.h"
#include "tests/messages/MessageRecord.h"

namespace {

using kestrel::dialogs::DialogMessage;
using kestrel::dialogs::SayAfterThisEvent;

void EnsureApp()
{
    static int argc = 1;
    static char name[] = "message-path-test";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
}

// The event loop a box runs while it is open: the calls posted so far are delivered.
void RunTheBoxLoop() { QCoreApplication::processEvents(); }

// What the outer box saw while it was open, and what it recorded (the guard counts the boxes
// an OpenBox records; these nest on purpose and are recorded plainly).
std::vector<std::string> g_whileOuterOpen;

void NestingBoxes(const char* text)
{
    test_messages::Record(text);
    if (std::string(text) != "outer") return;
    // A refusal said from inside this box's loop (a tick it ran) opens a box over it; one said
    // after the event meanwhile waits for both, and still for this one once the inner is gone.
    DialogMessage("inner");
    SayAfterThisEvent("later");
    RunTheBoxLoop();
    g_whileOuterOpen = test_messages::Look();
}

TEST(MessagePath, AMessageSaidAfterTheEventWaitsForEveryBoxOpenOneInsideAnother)
{
    EnsureApp();
    kestrel::dialogs::SetDialogMessageHandler(NestingBoxes);
    DialogMessage("outer");
    EXPECT_EQ(g_whileOuterOpen, (std::vector<std::string>{"outer", "inner"}));
    EXPECT_FALSE(kestrel::dialogs::MessageBoxOpen());
    RunTheBoxLoop();
    EXPECT_EQ(test_messages::Take(), (std::vector<std::string>{"outer", "inner", "later"}));
}

bool g_throw = false;
void ThrowingOnce(const char* text)
{
    if (g_throw) {
        g_throw = false;
        throw std::runtime_error(text);
    }
    test_messages::Record(text);
}

// A handler that throws (out of memory, say) while the waiting messages are shown: the ones
// behind it, and those said later, are still shown.
TEST(MessagePath, AHandlerThatThrowsLeavesThePathFree)
{
    EnsureApp();
    kestrel::dialogs::SetDialogMessageHandler(ThrowingOnce);
    SayAfterThisEvent("throws");
    SayAfterThisEvent("behind it");
    g_throw = true;
    EXPECT_THROW(kestrel::dialogs::SayWaitingMessages(), std::runtime_error);
    EXPECT_FALSE(kestrel::dialogs::MessageBoxOpen());
    RunTheBoxLoop();
    EXPECT_EQ(test_messages::Take(), std::vector<std::string>{"behind it"});
    SayAfterThisEvent("said later");
    RunTheBoxLoop();
    EXPECT_EQ(test_messages::Take(), std::vector<std::string>{"said later"});
}

// A handler that runs a box's event loop and then throws: the loop delivered the calls posted
// for the message behind it, which found the box open and left it waiting; it still follows,
// after the event, with nothing else said to bring it out.
void ThrowingAfterItsLoop(const char* text)
{
    if (g_throw) {
        g_throw = false;
        RunTheBoxLoop();
        throw std::runtime_error(text);
    }
    test_messages::Record(text);
}

TEST(MessagePath, AMessageBehindOneWhoseHandlerThrewStillFollowsAfterTheEvent)
{
    EnsureApp();
    kestrel::dialogs::SetDialogMessageHandler(ThrowingAfterItsLoop);
    SayAfterThisEvent("throws");
    SayAfterThisEvent("behind it");
    g_throw = true;
    EXPECT_THROW(kestrel::dialogs::SayWaitingMessages(), std::runtime_error);
    EXPECT_FALSE(kestrel::dialogs::MessageBoxOpen());
    EXPECT_EQ(test_messages::Take(), std::vector<std::string>{});
    RunTheBoxLoop();
    EXPECT_EQ(test_messages::Take(), std::vector<std::string>{"behind it"});
}

}  // namespace
