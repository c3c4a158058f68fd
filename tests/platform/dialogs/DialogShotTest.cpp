// Writes PNGs of settings dialogs into the build folder (look at them after a change) and
// checks that their controls lie inside the dialog and apart.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <QPixmap>

#include "DialogFixture.h"
#include "platform/dialogs/DialogTest.h"
#include "platform/dialogs/PictureControl.h"
#include "platform/display/WindowPlacement.h"

using namespace dialog_fixture;
using namespace kestrel::dialogs;

namespace {

// The limits, ramps and ratio tolerance of the fractionator's DMC with their first-time values,
// on a layout of 376 x 268 units: the fields where DMC's template puts them, in its exchange
// order, over its picture.
struct DmcLimits {
    double dRmax = 85.0, dRmin = 20.0, dRramp = 10.0;
    double dQmax = 17.654, dQmin = 4.153, dQramp = 2.0;
    double dTAmax = 100.0, dTAmin = 10.0, dTBmax = 100.0, dTBmin = 10.0;
    double dRatioTol = 10.0;
};

SettingsTable DmcLayout(DmcLimits& v)
{
    SettingsTable t;
    t.cx = 376;
    t.cy = 268;
    t.picture = ":/dialogs/DMC_Settings.wmf";
    t.pictureRect = {7, 7, 362, 254};
    t.labels = {{"R ramp:", 54, 57}, {"Q ramp:", 78, 221}};
    t.buttons = {315, 9};
    const auto at = [](int x, int y) { return DlgRect{x, y, 40, 14}; };
    const NumberRange limit = range::Limit(0.0, 100.0), move = range::Move(100.0);
    t.fields = {
        {122, at(193, 39), &v.dTAmax, "dTA max", limit}, {127, at(322, 243), &v.dTBmax, "dTB max", limit},
        {131, at(139, 243), &v.dQmax, "Q max", limit},   {121, at(9, 29), &v.dRmax, "R max", limit},
        {125, at(187, 205), &v.dTAmin, "dTA min", limit}, {126, at(224, 243), &v.dTBmin, "dTB min", limit},
        {124, at(35, 243), &v.dQmin, "Q min", limit},    {123, at(9, 191), &v.dRmin, "R min", limit},
        {135, at(66, 102), &v.dRatioTol, "Ratio tolerance", range::kBandPercent},
        {129, at(107, 218), &v.dQramp, "Q ramp", move}, {128, at(82, 54), &v.dRramp, "R ramp", move},
    };
    return t;
}

int RedPixels(const QImage& shot)
{
    int red = 0;
    for (int y = 0; y < shot.height(); y += 2)
        for (int x = 0; x < shot.width(); x += 2) {
            const QColor c = shot.pixelColor(x, y);
            if (c.red() > 180 && c.green() < 60 && c.blue() < 60) ++red;
        }
    return red;
}

TEST(DialogShot, SettingsOverItsPicture)
{
    App();
    SetDialogMessageHandler(Record);
    struct Shot {
        const char* file;
        bool dmc;
    };
    for (const Shot s : {Shot{"dialog_settings_dmc.png", true}, Shot{"dialog_settings_demo.png", false}}) {
        SCOPED_TRACE(s.file);
        DmcLimits limits;
        DemoApp demo;
        const SettingsTable table = s.dmc ? DmcLayout(limits) : DemoTable(demo, ":/dialogs/DMC_Settings.wmf");
        CSettingsDialog* dlg = nullptr;
        OpenSettingsDialog(dlg, table);

        auto* picture = dlg->findChild<PictureControl*>();
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(picture->HasPicture()) << "the picture is compiled in";
        EXPECT_THAT(dialog_test::LayoutFaults(dlg), ::testing::IsEmpty());
        EXPECT_EQ(dlg->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(),
                  table.fields.size() + table.labels.size() + 4);

        const QImage shot = dlg->grab().toImage();
        EXPECT_TRUE(shot.save(QString(KESTREL_SHOT_DIR "/") + s.file));
        EXPECT_GT(RedPixels(shot), 200) << "the picture's red limit lines";
        DestroySettingsDialog(dlg);
    }
    SetDialogMessageHandler(nullptr);
}

TEST(DialogShot, LayoutFaultsAreFound)
{
    App();
    DemoApp app;
    SettingsTable table = DemoTable(app);
    table.fields[1].rect = {200, 45, 40, 14};   // onto field 122 at 193,39
    table.fields[2].rect = {360, 260, 40, 14};  // past the dialog's corner
    table.frames = {{"Dynamic Matrix Control", {2, 2, 300, 200}}};   // frames lie under the fields
    CSettingsDialog* dlg = nullptr;
    OpenSettingsDialog(dlg, table);
    EXPECT_THAT(dialog_test::LayoutFaults(dlg),
                ::testing::UnorderedElementsAre("122 overlaps 123", "128 sticks out of the dialog"));
    DestroySettingsDialog(dlg);
}

TEST(DialogShot, MissingPictureLeavesThePlainDialog)
{
    App();
    DemoApp app;
    CSettingsDialog* dlg = nullptr;
    OpenSettingsDialog(dlg, DemoTable(app, ":/dialogs/NoSuchPicture.wmf"));
    auto* picture = dlg->findChild<PictureControl*>();
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->HasPicture());
    EXPECT_FALSE(dlg->grab().isNull());
    DestroySettingsDialog(dlg);
}

}  // namespace

namespace {

// A settings dialog as tall as the largest templates (393 x 513 units, 590 x 834 pixels) in the
// available areas of the screens it runs on: where it does not fit it is scaled as a whole
// (places, sizes, fonts), its fields stay apart and inside it, and a larger area gives it back
// its laid-out size.
TEST(DialogFit, ScalesIntoTheAvailableAreaAndBack)
{
    App();
    // No window framed yet: the frame is the allowance.
    kestrel::display::SetPlacementEnvironment(kestrel::display::PlacementEnvironment{{}, {}, {}, false});
    DemoApp app;
    SettingsTable t = DemoTable(app);
    t.cx = 393;
    t.cy = 513;
    CSettingsDialog dlg(t);
    const QSize natural = DluToPixels(393, 513);
    const QRect field = dlg.Control(274)->geometry();
    const int fontPixels = dlg.Control(274)->font().pixelSize();

    struct Area {
        QRect rect;
        bool fits;
    };
    const Area areas[] = {{{0, 0, 1920, 1040}, true}, {{0, 0, 1366, 728}, false}, {{0, 0, 1024, 600}, false},
                          {{0, 0, 1920, 1080}, true}};
    for (const Area& a : areas) {
        dlg.FitInto(a.rect);
        const QSize shown = dlg.size();
        EXPECT_LE(shown.width() + kFrameAllowanceX, a.rect.width());
        EXPECT_LE(shown.height() + kFrameAllowanceY, a.rect.height());
        EXPECT_THAT(dialog_test::LayoutFaults(&dlg), ::testing::IsEmpty());
        if (a.fits) {
            EXPECT_EQ(dlg.Scale(), 1.0);
            EXPECT_EQ(shown, natural);
            EXPECT_EQ(dlg.Control(274)->geometry(), field);
            EXPECT_EQ(dlg.Control(274)->font().pixelSize(), fontPixels);
        } else {
            const double s = dlg.Scale();
            EXPECT_LT(s, 1.0);
            EXPECT_NEAR(shown.height(), a.rect.height() - kFrameAllowanceY, 2);   // as large as fits
            EXPECT_EQ(dlg.Control(274)->geometry(), ScaleRect(field, s));
            EXPECT_LT(dlg.Control(274)->font().pixelSize(), fontPixels);
        }
    }
    kestrel::display::SetPlacementEnvironment(std::nullopt);
}

TEST(DialogFit, ScaleOfAnAreaWithRoomIsOne)
{
    EXPECT_EQ(FitScale({590, 834}, {1920, 1080}), 1.0);
    EXPECT_NEAR(FitScale({590, 834}, {1366, 768}), (768.0 - kFrameAllowanceY) / 834.0, 1e-12);
    EXPECT_NEAR(FitScale({1002, 595}, {800, 600}), (800.0 - kFrameAllowanceX) / 1002.0, 1e-12);
    EXPECT_EQ(FitScale({590, 834}, {0, 0}), 1.0);     // no area reported: as laid out
    EXPECT_EQ(FitScale({0, 0}, {1366, 768}), 1.0);
}

}  // namespace
