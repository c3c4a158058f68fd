// Writes a PNG of the demonstration settings dialog over DMC's picture into the build folder
// (look at it after a change), and checks that its controls lie apart and on the dialog.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPixmap>

#include "DialogFixture.h"
#include "platform/dialogs/PictureControl.h"

using namespace dialog_fixture;
using namespace kestrel::dialogs;

namespace {

TEST(DialogShot, SettingsOverItsPicture)
{
    App();
    SetDialogMessageHandler(Record);
    DemoApp app;
    const SettingsTable table = DemoTable(app, ":/dialogs/DMC_Settings.wmf");
    CSettingsDialog* dlg = nullptr;
    OpenSettingsDialog(dlg, table);

    auto* picture = dlg->findChild<PictureControl*>();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->HasPicture()) << "the picture is compiled in";

    // Edits, buttons and labels: inside the dialog and apart from each other.
    std::vector<QWidget*> controls;
    for (QWidget* w : dlg->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != picture) controls.push_back(w);
    EXPECT_EQ(controls.size(), table.fields.size() + table.labels.size() + 3);
    for (size_t i = 0; i < controls.size(); ++i) {
        EXPECT_TRUE(dlg->rect().contains(controls[i]->geometry())) << controls[i]->objectName().toStdString();
        for (size_t j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry()))
                << controls[i]->objectName().toStdString() << " / " << controls[j]->objectName().toStdString();
    }

    const QImage shot = dlg->grab().toImage();
    EXPECT_TRUE(shot.save(QStringLiteral(KESTREL_SHOT_DIR "/dialog_settings_demo.png")));
    // The picture drew something: red limit lines on white paper.
    int red = 0;
    for (int y = 0; y < shot.height(); y += 2)
        for (int x = 0; x < shot.width(); x += 2) {
            const QColor c = shot.pixelColor(x, y);
            if (c.red() > 180 && c.green() < 60 && c.blue() < 60) ++red;
        }
    EXPECT_GT(red, 200);

    DestroySettingsDialog(dlg);
    SetDialogMessageHandler(nullptr);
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
