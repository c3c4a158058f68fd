// The message guard, from outside: this program runs its own disabled cases (what a test might
// do with a message) in a child process and reads how they ended. A message left unseen fails
// its test (one said after the test's last look at the record, or after it cleared the record,
// alone), and so does one it said after the event and left waiting (that test, not the next to
// run the event loop); a handler an earlier test left (the dialogs' own box, which waits for a
// press) never reaches the next test; a box opened over another fails the test that opened it.
#include <gtest/gtest.h>

#include <QApplication>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "daq/MessageBox.h"
#include "platform/messages/DialogMessage.h"
#include "platform/messages/LaterMessage.h"
#include "tests/messages/MessageRecord.h"

namespace {

// A box can only wait where a QApplication exists.
void EnsureQApp()
{
    static int argc = 1;
    static char name[] = "message-guard-test";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
}

TEST(MessageGuardChild, DISABLED_LeavesAMessage) { kestrel::dialogs::DialogMessage("left behind"); }

TEST(MessageGuardChild, DISABLED_SaysOneAfterItsLastLook)
{
    KMessageBox("seen");
    EXPECT_EQ(test_messages::Look().size(), 1u);
    KMessageBox("after the look");
}

TEST(MessageGuardChild, DISABLED_ClearsTheRecordThenSaysAgain)
{
    std::vector<std::string>& record = test_messages::Look();
    KMessageBox("cleared");
    record.clear();
    KMessageBox("after the clear");
}

// Its own box, which a fixture might have set up, is gone with the test: the guard records.
// The record shortened after the test looked at it: what comes next is still unseen.
TEST(MessageGuardChild, DISABLED_ShortensTheRecordAfterItsLookThenSays)
{
    KMessageBox("one");
    KMessageBox("two");
    std::vector<std::string>& record = test_messages::Look();
    record.resize(1);
    KMessageBox("after the shortening");
}

// Between two tests (a suite's set-up, say) something was recorded and a box of another's left
// in place: the test starts with an empty record, its messages recorded.
class MessageGuardSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        test_messages::Record("before the test");
        SetMessageBoxHandler([](const char* text) { std::printf("the suite's own box: %s\n", text); });
    }
};

TEST_F(MessageGuardSuite, DISABLED_StartsWithAnEmptyRecord)
{
    EXPECT_EQ(test_messages::Look(), std::vector<std::string>{});
    KMessageBox("in the test");
    EXPECT_EQ(test_messages::Take(), std::vector<std::string>{"in the test"});
}

TEST(MessageGuardChild, DISABLED_SaysOneAfterTheEvent)
{
    EnsureQApp();
    SetMessageBoxHandler([](const char* text) { std::printf("the test's own box: %s\n", text); });
    kestrel::dialogs::SayAfterThisEvent("said after the event");
}

TEST(MessageGuardChild, DISABLED_RunsTheEventLoop)
{
    EnsureQApp();
    QCoreApplication::processEvents();
    EXPECT_EQ(test_messages::Take(), std::vector<std::string>{});
}

TEST(MessageGuardChild, DISABLED_TakesItsMessage)
{
    EnsureQApp();
    kestrel::dialogs::DialogMessage("taken");
    KMessageBox("taken too");
    EXPECT_EQ(test_messages::Take(), (std::vector<std::string>{"taken", "taken too"}));
}

TEST(MessageGuardChild, DISABLED_LeavesTheWaitingBoxes)
{
    kestrel::dialogs::SetDialogMessageHandler(nullptr);
    SetMessageBoxHandler(nullptr);
}

TEST(MessageGuardChild, DISABLED_OpensABoxOverAnother)
{
    SetMessageBoxHandler([](const char* text) {
        test_messages::OpenBox box(text);
        if (std::string(text) == "first") KMessageBox("second");   // as a box's own event loop may
    });
    KMessageBox("first");
    EXPECT_EQ(test_messages::Take(), (std::vector<std::string>{"first", "second"}));
}

struct ChildCase {
    const char* name;
    const char* filter;   // the disabled cases the child runs, in this file's order
    bool passes;
    const char* says;                // in the child's output
    const char* notSaid = nullptr;   // nowhere in it
};

void PrintTo(const ChildCase& c, std::ostream* os) { *os << c.name; }

class MessageGuard : public ::testing::TestWithParam<ChildCase> {};

TEST_P(MessageGuard, EndsTheTestAsItsMessagesSay)
{
    const ChildCase& c = GetParam();
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    // A child that waits on a box is ended after 30 s, and so fails.
    const std::string command = "timeout 30 '" + self + "' --gtest_also_run_disabled_tests --gtest_filter='" +
                                c.filter + "' 2>&1";
    FILE* child = popen(command.c_str(), "r");
    ASSERT_NE(child, nullptr);
    std::string output;
    std::array<char, 4096> chunk;
    for (std::size_t n; (n = std::fread(chunk.data(), 1, chunk.size(), child)) > 0;) output.append(chunk.data(), n);
    const int status = pclose(child);
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status) == 0, c.passes) << "exit " << WEXITSTATUS(status) << "\n" << output;
    EXPECT_NE(output.find(c.says), std::string::npos) << output;
    if (c.notSaid) {
        EXPECT_EQ(output.find(c.notSaid), std::string::npos) << output;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MessageGuard,
    ::testing::Values(
        ChildCase{"MessageLeft", "MessageGuardChild.DISABLED_LeavesAMessage", false,
                  "A message the test did not look at: \"left behind\""},
        ChildCase{"MessageAfterTheLastLook", "MessageGuardChild.DISABLED_SaysOneAfterItsLastLook", false,
                  "did not look at: \"after the look\"", "did not look at: \"seen\""},
        ChildCase{"MessageAfterTheRecordWasCleared", "MessageGuardChild.DISABLED_ClearsTheRecordThenSaysAgain", false,
                  "did not look at: \"after the clear\"", "did not look at: \"cleared\""},
        ChildCase{"MessageAfterTheRecordWasShortened", "MessageGuardChild.DISABLED_ShortensTheRecordAfterItsLookThenSays",
                  false, "did not look at: \"after the shortening\"", "did not look at: \"one\""},
        ChildCase{"EmptyRecordAtTheStart", "MessageGuardSuite.DISABLED_StartsWithAnEmptyRecord", true,
                  "[  PASSED  ] 1 test", "the suite's own box"},
        ChildCase{"MessageSaidAfterTheEvent", "MessageGuardChild.DISABLED_SaysOneAfterTheEvent", false,
                  "did not look at: \"said after the event\"", "the test's own box"},
        ChildCase{"MessageSaidAfterTheEventFailsTheTestThatSaidIt",
                  "MessageGuardChild.DISABLED_SaysOneAfterTheEvent:MessageGuardChild.DISABLED_RunsTheEventLoop", false,
                  "[  FAILED  ] MessageGuardChild.DISABLED_SaysOneAfterTheEvent",
                  "[  FAILED  ] MessageGuardChild.DISABLED_RunsTheEventLoop"},
        ChildCase{"MessagesTaken", "MessageGuardChild.DISABLED_TakesItsMessage", true, "[  PASSED  ] 1 test"},
        ChildCase{"WaitingBoxesLeftByAnEarlierTest",
                  "MessageGuardChild.DISABLED_LeavesTheWaitingBoxes:MessageGuardChild.DISABLED_TakesItsMessage", true,
                  "[  PASSED  ] 2 tests"},
        ChildCase{"BoxOverAnother", "MessageGuardChild.DISABLED_OpensABoxOverAnother", false,
                  "2 message boxes were open at once"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
