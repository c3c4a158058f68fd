// Controls under simulated mouse input: what the callbacks receive, and that Set operations
// call nothing.
#include <QLineEdit>
#include <QTest>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>

#include "DisplayFixture.h"
#include "tests/platform/display/PanelCheck.h"

using namespace display_fixture;
using display_test::ControlRect;
using display_test::SwitchPositionRect;

namespace {

// Each test starts with an empty Calls() record, so its assertions count only the callbacks that
// test triggers.
class Controls : public ::testing::Test {
protected:
    void SetUp() override { Calls().clear(); }
    // Presses and releases the left button at a point in the widget's own coordinates, with no
    // modifier keys.
    static void Click(QWidget* w, QPoint at) { QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at); }
    // One move event between press and release, so the control sees a single jump to the end point
    // and no positions in between.
    static void Drag(QWidget* w, QPoint from, QPoint to)
    {
        QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(w, to);
        QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, to);
    }
};

// A push button holds state 1 only while the mouse is down, and it calls back on both the press
// and the release.
TEST_F(Controls, PushButtonCallsBackPressedThenReleased)
{
    int id = 0;
    TestPage page([&](PanelHandle p, DrawContext) {
        // The third argument is 0 here, where the toggle tests pass 1.
        id = CreateButton(p, RecordState, 0, 0, 0.9, 0.1, 0.99, 0.16, RGB(234, 234, 234), "RESET", 0);
    });
    // A returned id of 0 means nothing was created, as UnknownHandlesAndIdsAreHarmless shows for
    // an unknown panel.
    ASSERT_GT(id, 0);
    QTest::mousePress(page.Region(), Qt::LeftButton, Qt::NoModifier, ControlRect(page.Panel(), id).center());
    // The state is read between press and release, which is the only moment it is 1.
    EXPECT_EQ(GetControlState(page.Panel(), id), 1);
    QTest::mouseRelease(page.Region(), Qt::LeftButton, Qt::NoModifier, ControlRect(page.Panel(), id).center());
    EXPECT_EQ(GetControlState(page.Panel(), id), 0);
    // Exactly two calls arrive in order: the press with value 1, then the release with value 0.
    ASSERT_EQ(Calls().size(), 2u);
    EXPECT_EQ(Calls()[0].panel, page.Panel());
    EXPECT_EQ(Calls()[0].id, id);
    EXPECT_EQ(Calls()[0].value, 1);
    EXPECT_EQ(Calls()[1].value, 0);
}

TEST_F(Controls, TogglesFollowTheStateConvention)
{
    // Plain and lamp-like (n = 3) toggles behave alike.
    for (int n : {0, 3}) {
        // Cleared again on each pass, because SetUp runs only once for the whole loop.
        Calls().clear();
        int id = 0;
        TestPage page([&](PanelHandle p, DrawContext) {
            // The last argument is 1 only for the lamp-like case (n == 3).
            id = CreateButton(p, RecordState, 1, n, 0.9, 0.3, 0.99, 0.36, RGB(204, 204, 255), "Step Mode", n == 3);
        });
        // Both clicks hit the same centre point, so each one flips the same toggle.
        const QPoint at = ControlRect(page.Panel(), id).center();
        EXPECT_EQ(GetControlState(page.Panel(), id), 0) << "starts released";
        Click(page.Region(), at);
        EXPECT_EQ(GetControlState(page.Panel(), id), 1);
        Click(page.Region(), at);
        EXPECT_EQ(GetControlState(page.Panel(), id), 0);
        // Each click reports the new state: the first click gives 1, the second gives 0.
        ASSERT_EQ(Calls().size(), 2u) << "n = " << n;
        EXPECT_EQ(Calls()[0].value, 1) << "pressed";
        EXPECT_EQ(Calls()[1].value, 0) << "released";

        // Set operations show the state and call nothing: 0 pressed, 1 released.
        Calls().clear();
        // SetControlState uses the inverse convention of GetControlState: setting 0 reads back as
        // 1, and setting 1 reads back as 0.
        SetControlState(page.Panel(), id, 0);
        EXPECT_EQ(GetControlState(page.Panel(), id), 1);
        SetControlState(page.Panel(), id, 1);
        EXPECT_EQ(GetControlState(page.Panel(), id), 0);
        SetControlColour(page.Panel(), id, RGB(255, 0, 0), 0);
        // ControlColour reads back the colour stored for index 0, the index just set.
        EXPECT_EQ(display_test::ControlColour(page.Panel(), id, 0), RGB(255, 0, 0));
        // None of the three Set calls reached RecordState.
        EXPECT_TRUE(Calls().empty());
    }
}

TEST_F(Controls, SwitchReportsNewAndPreviousPositionInEitherLayout)
{
    // Six 16-character blocks, enough for the largest position count; the switch receives the
    // first block and reads one block per position.
    const char labels[6][16] = {"MODEL f/b", "ENTRY f/b", "PLANT f/b", "FOURTH", "FIFTH", "SIXTH"};
    // Layout 1 puts positions side by side and layout 0 stacks them, as the geometry checks below
    // require.
    for (int layout : {0, 1}) {
        for (int positions : {2, 3, 4, 6}) {
            Calls().clear();
            int id = 0;
            TestPage page([&](PanelHandle p, DrawContext) {
                id = CreateSwitch(p, RecordState, 0, 0.6, 0.2, 0.8, 0.3, RGB(204, 204, 255), positions, layout,
                                  labels[0], 0);
            });
            // Index of the far position: with 2 positions last is 1, so both clicks hit position
            // 1, and the second call reports value 1 with previous 1. Clicking the current
            // position still calls back.
            const int last = positions - 1;
            const QRect a = SwitchPositionRect(page.Panel(), id, 0), b = SwitchPositionRect(page.Panel(), id, last);
            // b may start on a's last pixel column (or row), so one shared edge pixel is allowed;
            // any further overlap fails.
            if (layout == 1) EXPECT_GT(b.left(), a.right() - 1) << "side by side";
            else EXPECT_GT(b.top(), a.bottom() - 1) << "stacked";
            Click(page.Region(), b.center());
            Click(page.Region(), SwitchPositionRect(page.Panel(), id, 1).center());
            ASSERT_EQ(Calls().size(), 2u);
            // previous 0 shows the switch starts at position 0.
            EXPECT_EQ(Calls()[0].value, last);
            EXPECT_EQ(Calls()[0].previous, 0);
            EXPECT_EQ(Calls()[1].value, 1);
            EXPECT_EQ(Calls()[1].previous, last);
            EXPECT_EQ(GetControlState(page.Panel(), id), 1);
            Calls().clear();
            // For a switch, SetControlState takes the position directly, with no inversion: 0
            // reads back as 0.
            SetControlState(page.Panel(), id, 0);
            EXPECT_EQ(GetControlState(page.Panel(), id), 0);
            EXPECT_TRUE(Calls().empty());
        }
    }
}

TEST_F(Controls, SwitchLabelsAreCutAtTheirBlockWidth)
{
    // Blocks of 20: a label of 17 shows whole; the same blocks of 16 cut it.
    char labels[2][20] = {"PID L2/BypassT2sp", "twenty characters.."};
    // The initializer already fills 19 characters plus the terminator; overwriting the terminator
    // leaves 20 characters with no terminator.
    labels[1][19] = '.';   // the second fills its block, no terminator
    int wide = 0, narrow = 0, unset = 0;
    TestPage page([&](PanelHandle p, DrawContext) {
        // A label width of 20 with two positions reads labels[0] and labels[1] as consecutive
        // 20-character blocks.
        wide = CreateSwitchWithLabelWidth(p, RecordState, 0.5, 0.5, 0.6, 0.6, RGB(204, 204, 255), 2, 0, labels[0],
                                          20);
        // A single position read at the default width of 16, so the 17-character label "PID
        // L2/BypassT2sp" loses its final 'p'.
        narrow = CreateSwitch(p, RecordState, 0, 0.7, 0.5, 0.8, 0.6, RGB(204, 204, 255), 1, 0, labels[0], 0);
        // Widths below 16 read as 16.
        unset = CreateSwitchWithLabelWidth(p, RecordState, 0.5, 0.7, 0.6, 0.8, RGB(204, 204, 255), 1, 0, labels[0],
                                           4);
    });
    EXPECT_EQ(display_test::ControlLabel(page.Panel(), wide, 0), "PID L2/BypassT2sp");
    // All 20 characters are read even though the block has no terminator.
    EXPECT_EQ(display_test::ControlLabel(page.Panel(), wide, 1), "twenty characters...");
    EXPECT_EQ(display_test::ControlLabel(page.Panel(), narrow, 0), "PID L2/BypassT2s");
    // Requested width 4 gives the same cut as the default 16.
    EXPECT_EQ(display_test::ControlLabel(page.Panel(), unset, 0), "PID L2/BypassT2s");
}

TEST_F(Controls, SwitchShowsEachPositionInItsOwnColour)
{
    const char labels[3][16] = {"A", "B", "C"};
    int id = 0;
    TestPage page([&](PanelHandle p, DrawContext) {
        id = CreateSwitch(p, RecordState, 0, 0.5, 0.5, 0.56, 0.62, RGB(204, 204, 255), 3, 0, labels[0], 0);
    });
    // Selects position 1; colour index k below belongs to position k.
    SetControlState(page.Panel(), id, 1);
    SetControlColour(page.Panel(), id, RGB(255, 255, 0), 0);   // several positions lit
    SetControlColour(page.Panel(), id, RGB(255, 0, 0), 1);
    // Position 2 was never recoloured, so it keeps the colour given at creation.
    const COLORREF expect[3] = {RGB(255, 255, 0), RGB(255, 0, 0), RGB(204, 204, 255)};
    // One render is sampled for all three positions.
    const QImage img = display_test::RenderRegion(page.Panel());
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(display_test::ControlColour(page.Panel(), id, k), expect[k]);
        // Sample the face away from the label and the bevel.
        const QRect r = SwitchPositionRect(page.Panel(), id, k);
        // Samples 5 pixels inside the right edge, at half height.
        const QColor c = img.pixelColor(r.right() - 5, r.top() + r.height() / 2);
        // A tolerance of 40 per channel absorbs shading; each wrong colour used here differs by at
        // least 51 in some channel.
        EXPECT_NEAR(c.red(), GetRValue(expect[k]), 40) << k;
        EXPECT_NEAR(c.green(), GetGValue(expect[k]), 40) << k;
        EXPECT_NEAR(c.blue(), GetBValue(expect[k]), 40) << k;
    }
    // Neither SetControlState nor SetControlColour called back.
    EXPECT_TRUE(Calls().empty());
}

// Button and switch labels: a face below 8 points grows toward filling its control (a 5-point
// label is a few pixels high at the reference page), to at most twice its size; 8 points and
// above keep their size where they fit; every label, grown or shrunk, stays inside its control.
TEST_F(Controls, SmallLabelsGrowToFillTheirControlAndLargerOnesKeepTheirSize)
{
    // One label case: text, point size, switch or button, rectangle as page fractions, and whether
    // the label must grow.
    struct LabelCase {
        const char* label;
        int points;
        bool isSwitch;
        double x1, y1, x2, y2;
        bool grows;
    };
    // "Step Mode" at 7 points sits in a 0.02 by 0.02 rectangle, so it is expected not to grow even
    // though it is below 8 points.
    const LabelCase cases[] = {
        {"DEFAULT CYCLE", 5, false, 0.85, 0.29, 0.895, 0.32, true},
        {"STEP", 7, false, 0.923, 0.94, 0.994, 0.99, true},
        {"LOG", 9, false, 0.923, 0.94, 0.994, 0.99, false},
        {"VA2:1", 7, true, 0.42, 0.6, 0.47, 0.72, true},
        {"VA2:1", 8, true, 0.52, 0.6, 0.57, 0.72, false},
        {"Step Mode", 7, false, 0.6, 0.1, 0.62, 0.12, false},
    };
    for (const LabelCase& k : cases) {
        SCOPED_TRACE(testing::Message() << k.label << " at " << k.points << " points");
        // Three zeroed 16-character blocks, each filled with the same label; snprintf truncates to
        // 15 characters and always terminates.
        char block[3][16] = {};
        for (auto& b : block) std::snprintf(b, sizeof b, "%s", k.label);
        int id = 0;
        TestPage page([&](PanelHandle p, DrawContext) {
            // The font is defined before the control is created, and its point size is the
            // k.points the checks compare against.
            DefineFont(0, "Arial", k.points, 0);
            id = k.isSwitch ? CreateSwitch(p, RecordState, 0, k.x1, k.y1, k.x2, k.y2, RGB(255, 255, 204), 3, 0, block[0], 0)
                            : CreateButton(p, RecordState, 1, 0, k.x1, k.y1, k.x2, k.y2, RGB(255, 255, 204), k.label, 0);
        });
        // Switches are checked at their middle position 1; buttons have only position 0.
        const int position = k.isSwitch ? 1 : 0;
        const QRect control = k.isSwitch ? SwitchPositionRect(page.Panel(), id, position) : ControlRect(page.Panel(), id);
        int px = 0;
        // Returns the label's drawn rectangle and writes its pixel size into px.
        const QRect text = display_test::ControlLabelExtent(page.Panel(), id, position, &px);
        ASSERT_FALSE(text.isEmpty());
        // Points converted to pixels at 96 per inch, rounded: 5 gives 7, 7 gives 9, 8 gives 11, 9
        // gives 12.
        const int ownPx = int(std::lround(k.points * 96.0 / 72.0));
        EXPECT_LE(text.width(), control.width());
        // Height may exceed the control by up to 10%; width may not exceed it at all.
        EXPECT_LE(text.height(), control.height() * 1.1);
        if (k.grows) {
            EXPECT_GT(px, ownPx);
            EXPECT_LE(px, 2 * ownPx);
            // Filled: the label reaches across or down its face, or has grown to twice its size.
            EXPECT_TRUE(px == 2 * ownPx || text.width() >= 0.75 * (control.width() - 6) ||
                        text.height() >= 0.75 * control.height())
                << text.width() << " x " << text.height() << " in " << control.width() << " x " << control.height();
        } else {
            EXPECT_LE(px, ownPx);
        }
        // From 8 points up, the label must keep exactly its own size, so those cases also assert
        // that it fits unshrunk.
        if (k.points >= 8) {
            EXPECT_EQ(px, ownPx) << "fits at its own size";
        }
    }
}

// Labels too long for their face are never cut: MED's solenoid switches (tall and narrow: the
// words go on two lines) and MLD's valve switches (short and wide: a selected position's
// label keeps clear of its notch) read at 7 pixels or more at the sizes of both screens, the
// selected position's too; every label lies within its face.
TEST_F(Controls, LabelsShrinkToFitTheirFaceNeverCut)
{
    // minPx is the smallest label pixel size accepted for each position.
    struct LabelCase {
        const char* name;
        const char* labels[3];
        int positions, layout, selected;
        double x1, y1, x2, y2;
        int minPx;
    };
    const LabelCase cases[] = {
        {"solenoid", {"S1 OPEN", "S1 SHUT"}, 2, 1, 1, 0.947, 0.1, 0.99, 0.186, 7},
        {"solenoid, first selected", {"S1 OPEN", "S1 SHUT"}, 2, 1, 0, 0.947, 0.1, 0.99, 0.186, 7},
        {"valve", {"VA4:1", "VA4:0", "VA4:P"}, 3, 0, 1, 0.44, 0.27, 0.465, 0.323, 7},
    };
    // Each case runs at both window sizes, which TestPage takes as width and height.
    for (QSize size : {QSize(1824, 1026), QSize(1297, 729)})
        for (const LabelCase& k : cases) {
            SCOPED_TRACE(testing::Message() << k.name << " at " << size.width() << " x " << size.height());
            char block[3][16] = {};
            // Only the used blocks get a label; the rest stay zeroed.
            for (int i = 0; i < k.positions; ++i) std::snprintf(block[i], sizeof block[i], "%s", k.labels[i]);
            int id = 0;
            TestPage page(
                [&](PanelHandle p, DrawContext) {
                    id = CreateSwitch(p, RecordState, 0, k.x1, k.y1, k.x2, k.y2, RGB(255, 255, 204), k.positions,
                                      k.layout, block[0], 0);
                },
                size.width(), size.height());
            // Changes which position is selected, so the selected position's label is measured
            // too.
            SetControlState(page.Panel(), id, k.selected);
            for (int position = 0; position < k.positions; ++position) {
                SCOPED_TRACE(position);
                int px = 0;
                const QRect text = display_test::ControlLabelExtent(page.Panel(), id, position, &px);
                const QRect face = SwitchPositionRect(page.Panel(), id, position);
                EXPECT_GE(px, k.minPx) << text.width() << " x " << text.height() << " in " << face.width() << " x "
                                       << face.height();
                // Both horizontal edges of the label must lie inside the face, which rules out a
                // cut.
                EXPECT_GE(text.left(), face.left());
                EXPECT_LE(text.right(), face.right());
            }
            // A panel-wide check from PanelCheck then runs over every control's label.
            display_check::ExpectControlLabelsFit(page.Panel());
        }
}

// Track rectangle as page fractions, value at each end (end1 may exceed end2), and step size.
struct SliderCase {
    const char* name;
    double x1, y1, x2, y2;
    double end1, end2, resolution;
};

TEST_F(Controls, SliderMapsItsTrackToValues)
{
    const SliderCase cases[] = {
        {"horizontal", 0.3, 0.9, 0.4, 0.93, 1.0, 1000.0, 0.1},
        {"vertical reversed (end1 on top)", 0.8, 0.6, 0.82, 0.75, 1.0, 0.0, 0.01},
        {"negative range", 0.5, 0.5, 0.65, 0.53, -50.0, 50.0, 1.0},
        {"vertical, fine resolution", 0.7, 0.2, 0.71, 0.32, 0.05, 0.0, 0.001},
    };
    for (const auto& sc : cases) {
        Calls().clear();
        int id = 0;
        TestPage page([&](PanelHandle p, DrawContext) {
            // The last argument is the start value, set here to end1, so the thumb starts at the
            // end1 end.
            id = CreateSlider(p, RecordValue, sc.x1, sc.y1, sc.x2, sc.y2, RGB(0, 255, 0), sc.end1, sc.end2,
                              sc.resolution, 0.0, sc.end1);
        });
        const QRect r = ControlRect(page.Panel(), id);
        // Orientation follows the rectangle's shape: wider than tall means horizontal.
        const bool horiz = r.width() > r.height();
        // The thumb rests at the end1 end; drag it past the end2 end, then back past end1.
        const QPoint start = horiz ? QPoint(r.left() + 3, r.center().y()) : QPoint(r.center().x(), r.top() + 3);
        // Releasing 40 pixels past the far end checks that the value clamps to end2.
        const QPoint far = horiz ? QPoint(r.right() + 40, r.center().y()) : QPoint(r.center().x(), r.bottom() + 40);
        Drag(page.Region(), start, far);
        ASSERT_FALSE(Calls().empty()) << sc.name;
        // The last reported value equals end2 within 1e-9, so it is clamped, not extrapolated.
        EXPECT_NEAR(Calls().back().number, sc.end2, 1e-9) << sc.name;
        EXPECT_EQ(Calls().back().id, id);
        double v = 0;
        GetSliderValue(page.Panel(), id, &v);
        EXPECT_NEAR(v, sc.end2, 1e-9) << sc.name;
        // The thumb's centre half way along the track gives the middle value (within a step
        // and a pixel).
        Drag(page.Region(), display_test::SliderThumbRect(page.Panel(), id).center(), r.center());
        // Value per pixel; for example, the horizontal case spans 999 over the track width.
        const double pixel = std::abs(sc.end2 - sc.end1) / (horiz ? r.width() : r.height());
        // Allows three pixels of value plus one resolution step.
        EXPECT_NEAR(Calls().back().number, (sc.end1 + sc.end2) / 2, 3 * pixel + sc.resolution) << sc.name;
        // Every value handed out lies on the resolution grid.
        for (const auto& c : Calls()) {
            // Each value divided by the resolution must be an integer within 1e-6; for example,
            // with resolution 0.01 a value of 0.37 gives 37.
            const double steps = c.number / sc.resolution;
            EXPECT_NEAR(steps, std::round(steps), 1e-6) << sc.name;
        }
    }
}

TEST_F(Controls, SliderKeepsAStartValueOutsideItsRangeAndSetCallsNothing)
{
    int id = 0;
    TestPage page([&](PanelHandle p, DrawContext) {
        // Range 10 to 1800 with a start value of 3600, which lies outside the range.
        id = CreateSlider(p, RecordValue, 0.3, 0.9, 0.4, 0.93, RGB(0, 255, 0), 10.0, 1800.0, 1.0, 20.0, 3600.0);
    });
    double v = 0;
    GetSliderValue(page.Panel(), id, &v);
    EXPECT_EQ(v, 3600.0);
    // SetSliderValue keeps -5, although it is below both ends; nothing clamps it.
    SetSliderValue(page.Panel(), id, -5.0);
    GetSliderValue(page.Panel(), id, &v);
    EXPECT_EQ(v, -5.0);
    EXPECT_TRUE(Calls().empty());
}

// Kept as a global because the callback is a plain function and cannot capture test state.
int g_sliderCalls = 0;
int MovesItsOwnSlider(PanelHandle panel, int id, std::intptr_t, int)
{
    ++g_sliderCalls;
    // Moves the slider from inside its own callback.
    SetSliderValue(panel, id, 42.0);   // e.g. a callback that snaps the value
    return 1;
}

TEST_F(Controls, CallbackMovingItsOwnSliderIsNotCalledAgain)
{
    int id = 0;
    TestPage page([&](PanelHandle p, DrawContext) {
        id = CreateSlider(p, MovesItsOwnSlider, 0.3, 0.9, 0.4, 0.93, RGB(0, 255, 0), 0.0, 100.0, 1.0, 10.0, 0.0);
    });
    g_sliderCalls = 0;
    const QRect r = ControlRect(page.Panel(), id);
    // Clicks near the right end, away from the thumb at value 0. Exactly one call means the
    // SetSliderValue inside the callback did not call back again.
    Click(page.Region(), QPoint(r.right() - 2, r.center().y()));   // a page step on the track
    EXPECT_EQ(g_sliderCalls, 1);
    double v = 0;
    GetSliderValue(page.Panel(), id, &v);
    // The value set inside the callback survives the click.
    EXPECT_EQ(v, 42.0);
}

TEST_F(Controls, EntryFieldHandsOverTheTypedValue)
{
    int id = 0;
    TestPage page([&](PanelHandle p, DrawContext) {
        id = CreateEntry(p, RecordValue, 0.4, 0.07, 0.48, 0.09, RGB(225, 47, 17), 60.0, 1);
    });
    // The entry field is the first QLineEdit child of the region.
    auto* edit = page.Region()->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), QStringLiteral("60.0"));
    edit->setText(QStringLiteral("72.5"));
    // Return commits the text, giving one callback carrying the parsed number.
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(Calls()[0].id, id);
    EXPECT_EQ(Calls()[0].number, 72.5);
    // SetSliderValue also updates an entry field's text, without a callback.
    SetSliderValue(page.Panel(), id, 12.0);
    EXPECT_EQ(edit->text(), QStringLiteral("12.0"));
    EXPECT_EQ(Calls().size(), 1u);
}

TEST_F(Controls, KeysDoNothingAndControlsTakeNoFocus)
{
    int id = 0;
    TestPage page([&](PanelHandle p, DrawContext) {
        id = CreateButton(p, RecordState, 1, 0, 0.9, 0.3, 0.99, 0.36, RGB(204, 204, 255), "LOG", 0);
    });
    // The click toggles LOG to 1 and records the one expected callback.
    Click(page.Region(), ControlRect(page.Panel(), id).center());
    EXPECT_EQ(page.Region()->focusPolicy(), Qt::NoFocus);
    QTest::keyClick(page.Region(), Qt::Key_Space);
    QTest::keyClick(page.Region(), Qt::Key_Return);
    // Escape goes to the page widget itself, not to the region.
    QTest::keyClick(display_test::PageWidget(page.page), Qt::Key_Escape);
    EXPECT_EQ(Calls().size(), 1u);
    EXPECT_EQ(GetControlState(page.Panel(), id), 1);
    // The page is still valid, so Escape did not close it.
    EXPECT_TRUE(IsPageValid(page.page));
}

TEST_F(Controls, UnknownHandlesAndIdsAreHarmless)
{
    TestPage page([](PanelHandle, DrawContext) {});
    // An unknown panel handle creates nothing and returns 0.
    EXPECT_EQ(CreateButton(987654, RecordState, 0, 0, 0, 0, 0.1, 0.1, 0, "X", 0), 0);
    SetControlState(page.Panel(), 999, 0);
    SetControlColour(page.Panel(), 999, 0, 3);
    SetSliderValue(page.Panel(), 999, 1.0);
    double v = 5;
    // Reading an unknown id overwrites v with 0.
    GetSliderValue(page.Panel(), 999, &v);
    EXPECT_EQ(v, 0.0);
    EXPECT_EQ(GetControlState(page.Panel(), 999), 0);
    // Pushing a record to an unknown data set handle reaches no callback.
    PushRecord(424242, &v, 0);
    EXPECT_TRUE(Calls().empty());
}

}  // namespace
