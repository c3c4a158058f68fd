// NO FILTER's look after RESET, in every application: the restart turns the input filter on
// again, so the button must be released with it, and a single press then turns the filter off.
// Each application runs as an operator runs it: File-IO on, PLANT f/b chosen on its page (SCD
// has no switch), NO FILTER pressed (MLD: DEFAULT CYCLE, which turns the filter off), RESET.
#include <gtest/gtest.h>

#include <QTest>
#include <string>

#include "ShellHarness.h"
#include "platform/display/DisplayTest.h"
#include "platform/display/Panel.h"
#include "res/Resource.h"
#include "shell/MainFrame.h"

using shelltest::ShellHarness;

namespace {

// A control of the page found by its label: a button, or a switch's position (found by the
// start of its label).
struct Found {
    RegionHandle region = 0;
    int id = 0;
    int position = -1;   // a switch's; -1: a button
    explicit operator bool() const { return id != 0; }
};

Found FindControl(const QString& label, bool prefix = false)
{
    for (RegionHandle r : display_test::PageRegions(theApp.m_hPage))
        for (const auto& item : display_test::PaintedItems(r)) {
            if (item.kind != display_test::PaintedItem::kControl) continue;
            for (int p = 0; p < 6; ++p) {
                const QString text = display_test::ControlLabel(r, item.id, p);
                if (prefix && text.startsWith(label)) return {r, item.id, p};
                if (!prefix && text == label) return {r, item.id, -1};
            }
        }
    return {};
}

void Click(const Found& c)
{
    const QRect rect = c.position < 0 ? display_test::ControlRect(c.region, c.id)
                                      : display_test::SwitchPositionRect(c.region, c.id, c.position);
    QTest::mouseClick(display_test::RegionWidget(c.region), Qt::LeftButton, {}, rect.center());
}

bool LooksPressed(const Found& c)
{
    return GetControlState(c.region, c.id) == 1;
}

class NoFilterAfterReset : public ::testing::TestWithParam<int> {};

TEST_P(NoFilterAfterReset, TheButtonShowsTheFilterTurnedOnAgain)
{
    ShellHarness h;
    ShellHarness::CopyAllData();
    theApp.m_pMainWnd->OnCommand(ID_FILEIO_ON);
    h.Select(GetParam());
    const AppRow* row = FindAppRow(GetParam());
    ASSERT_NE(row, nullptr);
    SCOPED_TRACE(row->pszCode);
    ShellHarness::WriteFile("FileInput.txt", "0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5\n");
    if (const Found plant = FindControl("PLANT", true)) Click(plant);
    h.RunSeconds(3, 1);

    Found filter = FindControl("NO FILTER");
    if (!filter) filter = FindControl("DEFAULT CYCLE");
    ASSERT_TRUE(filter) << "no NO FILTER on the page";
    const Found reset = FindControl("RESET");
    ASSERT_TRUE(reset);

    // Released by hand first: the look of the filter on, as the application gives it.
    ASSERT_FALSE(LooksPressed(filter));
    Click(filter);
    Click(filter);
    ASSERT_TRUE(theApp.m_bFilter);
    const COLORREF released = display_test::ControlColour(filter.region, filter.id, 0);
    Click(filter);
    ASSERT_FALSE(theApp.m_bFilter);
    h.RunSeconds(2, 1);
    EXPECT_TRUE(LooksPressed(filter)) << "the refresh released NO FILTER while the filter is off";
    EXPECT_FALSE(theApp.m_bFilter);

    Click(reset);
    h.RunSeconds(1, 1);
    EXPECT_TRUE(theApp.m_bFilter) << "the restart turns the filter on";
    EXPECT_FALSE(LooksPressed(filter)) << "NO FILTER still looks pressed with the filter on";
    EXPECT_EQ(display_test::ControlColour(filter.region, filter.id, 0), released) << "the colour of the filter on";

    // One press is what the operator gives to take the file's value at once.
    Click(filter);
    EXPECT_FALSE(theApp.m_bFilter) << "a press on NO FILTER after RESET left the filter on";
    EXPECT_TRUE(LooksPressed(filter));

    theApp.m_bExitRequest = true;
    h.Tick();
    h.DeliverLaterMessages();
    shelltest::Messages().clear();
}

std::string Code(const ::testing::TestParamInfo<int>& info)
{
    const AppRow* row = FindAppRow(info.param);
    return row ? row->pszCode : "app" + std::to_string(info.param);
}

INSTANTIATE_TEST_SUITE_P(EveryApplication, NoFilterAfterReset, ::testing::Range(1, 25), Code);

} // namespace
