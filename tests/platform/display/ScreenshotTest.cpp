// Writes PNGs of the demo panel into the build folder (look at them after a change).
#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

#include "DemoPanel.h"
#include "DisplayFixture.h"
#include "PanelCheck.h"

using namespace display_fixture;

namespace {

// One image to write: its file name in the shot folder, the page's size in pixels, and the demo
// panel's channel count and number of extra readouts.
struct Shot {
    const char* file;
    int width, height, channels, extra;
};

TEST(Screenshot, DemoPanel)
{
    const QString old = QDir::currentPath();
    // Page pictures load from the working folder, so the data folder is made current while the
    // pages are built, and the old one is restored at the end.
    QDir::setCurrent(QStringLiteral(KESTREL_DATA_DIR));
    // The demo at full size, at half size (912 x 513), and at full size loaded with 20 channels
    // and 120 extra readouts.
    for (const Shot s : {Shot{"display_demo.png", 1824, 1026, 7, 0}, Shot{"display_demo_small.png", 912, 513, 7, 0},
                         Shot{"display_demo_load.png", 1824, 1026, 20, 120}}) {
        demo_panel::Handles h;
        demo_panel::Options o;
        o.channels = s.channels;
        o.extraReadouts = s.extra;
        TestPage page([&](PanelHandle p, DrawContext dc) { demo_panel::Build(p, dc, o, &h); }, s.width, s.height);
        demo_panel::Feed(h, 900);
        const QImage img = display_test::RenderPage(page.page);
        ASSERT_FALSE(img.isNull());
        const QString path = QStringLiteral(KESTREL_SHOT_DIR "/") + QString::fromLatin1(s.file);
        EXPECT_TRUE(img.save(path)) << path.toStdString();
        display_check::ExpectPageClear(page.page, display_check::StandardRows());   // its shell rows stack too
        // The two 1:1 detail crops come only from the full-size page without extra readouts; their
        // rectangles are in its 1824 x 1026 pixels.
        if (s.width == 1824 && s.extra == 0) {   // 1:1 details
            img.copy(300, 300, 480, 500).save(QStringLiteral(KESTREL_SHOT_DIR "/display_detail_chart.png"));
            img.copy(1330, 420, 494, 500).save(QStringLiteral(KESTREL_SHOT_DIR "/display_detail_controls.png"));
        }
    }
    QDir::setCurrent(old);
}

}  // namespace
