// Closing the main frame: the timer stops before the display libraries shut down.
#include <gtest/gtest.h>

#include "ShellHarness.h"
#include "shell/PageGlue.h"

namespace {

// Starts true so the check below also fails when the hook is never called.
bool g_timerActiveAtShutdown = true;
int g_shutdowns = 0;
// Counts each call and samples the frame's timer at that moment, then forwards the flag so the
// display still shuts down.
void RecordShutdown(int flag)
{
    ++g_shutdowns;
    g_timerActiveAtShutdown = theApp.m_pMainWnd->IsTimerActive();
    ShutdownDisplay(flag);
}

TEST(FrameClose, StopsTheTimerBeforeTheDisplayShutsDown)
{
    shelltest::ShellHarness h;
    ASSERT_TRUE(theApp.m_pMainWnd->IsTimerActive());
    EXPECT_EQ(theApp.m_crDialogBk, RGB(192, 192, 192));
    EXPECT_EQ(QApplication::palette("QDialog").color(QPalette::Window), QColor(192, 192, 192));
    EXPECT_EQ(theApp.m_pMainWnd->m_nTimerInterval, 200);
    CMainFrame::s_pfnShutdownDisplay = RecordShutdown;
    theApp.m_pMainWnd->close();
    EXPECT_EQ(g_shutdowns, 1);
    EXPECT_FALSE(g_timerActiveAtShutdown);
    // A later ExitInstance must not shut the display down a second time.
    theApp.ExitInstance();
    EXPECT_EQ(g_shutdowns, 1);
}

} // namespace
