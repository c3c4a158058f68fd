#pragma once
// MLD selected through the shell on a fake clock (MldFixture.h), its page built with the
// process picture; the panel's controls are worked through their callbacks, as the display
// library calls them.
#include <QWidget>
#include <cstdint>

#include "MldFixture.h"
#include "apps/hybrid/MLD_Callbacks.h"
#include "apps/hybrid/MLD_PanelTable.h"
#include "platform/display/DisplayTest.h"
#include "platform/display/Panel.h"
#include "shell/kestrel.h"

class MldPanelTest : public MldTest {
protected:
    void SetUp() override
    {
        shelltest::ShellHarness::CopyData("MLD_screen_background02.wmf");
        Select();
        ASSERT_EQ(theApp.m_nApp, kMld);
    }

    static cMLD& App() { return theApp.m_MLD; }
    static PanelHandle Panel() { return App().hPanel; }
    static int Id(mld::PanelId id) { return mld::PanelIdOf(App(), id); }

    // A switch moved by the user to position: shown there, then its callback. Returns the
    // position it left.
    static int Move(PanelCallback cb, int id, int position)
    {
        const int previous = GetControlState(Panel(), id);
        SetControlState(Panel(), id, position);
        cb(Panel(), id, position, previous);
        return previous;
    }
    // A slider moved by the user to value.
    static void Slide(PanelCallback cb, int id, double value)
    {
        SetSliderValue(Panel(), id, value);
        cb(Panel(), id, reinterpret_cast<std::intptr_t>(&value), 0);
    }
    static COLORREF Colour(int id, int position) { return display_test::ControlColour(Panel(), id, position); }
    // The control under a point of the page (fractions), 0 for none.
    static int ControlAt(double x, double y)
    {
        const QWidget* region = display_test::RegionWidget(Panel());
        const QPoint at(int(x * region->width()), int(y * region->height()));
        for (const display_test::PaintedItem& item : display_test::PaintedItems(Panel()))
            if (item.kind == display_test::PaintedItem::kControl && item.box.contains(at)) return item.id;
        return 0;
    }
};
