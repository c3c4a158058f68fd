// Every application on the screens it runs on (1920 x 1080 and 1366 x 768: ctest runs these
// tests on an offscreen screen of each size): its page, and every dialog it opens (SETTINGS,
// the element windows, the model view, the chart's edit dialog, About) inside the screen's
// available area with its fields apart and its numbers whole; slider thumbs, selectors and
// two-position switches as the application holds its state, every button and switch label
// and every caption of its picture whole and uncovered. PNGs of the pages and dialogs go into the build folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "FieldFit.h"
#include "tests/platform/display/PanelCheck.h"
#include "PanelDriver.h"
#include "ShellHarness.h"
#include "apps/dmc_process/FourTankPanel.h"
#include "apps/tank_network/TankNetworkCallbacks.h"
#include "platform/dialogs/DialogTest.h"
#include "platform/dialogs/ExchangeDialog.h"
#include "platform/dialogs/PictureControl.h"
#include "platform/display/RegionWidget.h"
#include "platform/display/Registry.h"

using kestrel::display::Control;
using kestrel::display::ControlKind;
using reliability::PanelDriver;
using shelltest::ShellHarness;

namespace {

QString ScreenName()
{
    const QSize s = QGuiApplication::primaryScreen()->geometry().size();
    return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
}

QString ShotPath(const QString& name)
{
    return QStringLiteral(KESTREL_SHOT_DIR "/screen_%1_%2.png").arg(ScreenName(), name);
}

const Control* FindControl(const PanelDriver& panel, int id)
{
    return panel.Data() ? panel.Data()->FindControl(id) : nullptr;
}

// Where the painted thumb sits along its track, 0 at the (x1, y1) end (end1).
double PaintedFraction(const PanelDriver& panel, const Control& c)
{
    auto* r = kestrel::display::FindRegion(panel.Handle());
    const QRectF track = r->ControlRect(c);
    const QRectF thumb = r->ThumbRectOf(c);
    if (c.Horizontal()) return (thumb.left() - track.left()) / std::max(1.0, track.width() - thumb.width());
    return (thumb.top() - track.top()) / std::max(1.0, track.height() - thumb.height());
}

// The thumb sits where the slider's value is, and that value is the application's.
void ExpectSliderShows(const PanelDriver& panel, int id, double value, const std::string& what)
{
    const Control* c = FindControl(panel, id);
    ASSERT_NE(c, nullptr) << what;
    EXPECT_NEAR(c->value, value, 1e-6 + 1e-9 * std::abs(value)) << what;
    const double expected = std::clamp((c->value - c->end1) / (c->end2 - c->end1), 0.0, 1.0);
    EXPECT_NEAR(PaintedFraction(panel, *c), expected, 0.02) << what;
}

// A slider of a level or valve runs min..max: left to right, or bottom to top.
void ExpectMinAtStart(const PanelDriver& panel, int id, const std::string& what)
{
    const Control* c = FindControl(panel, id);
    ASSERT_NE(c, nullptr) << what;
    if (c->Horizontal())
        EXPECT_LT(c->end1, c->end2) << what << ": the left end is the smaller";
    else
        EXPECT_GT(c->end1, c->end2) << what << ": the bottom end is the smaller";
}

// A switch shows `position` (-1: none) and lights only that one: every other position has the
// unlit colour.
void ExpectSwitchShows(const PanelDriver& panel, int id, int position, COLORREF unlit, const std::string& what)
{
    const Control* c = FindControl(panel, id);
    ASSERT_NE(c, nullptr) << what;
    EXPECT_EQ(c->position, position) << what;
    for (int k = 0; k < c->positions; ++k)
        if (k != position) {
            EXPECT_EQ(c->colours[std::size_t(k)], unlit) << what << ", position " << k << " lit";
        }
}

// The four-tank rigs: tank-group sliders, the controller selector, AUTO/MANUAL and the solenoids.
void ExpectRigShowsItsState(const PanelDriver& panel, cFourTankRig& rig, int selector, COLORREF normal)
{
    for (int i = 0; i < cFourTankRig::kTanks; ++i) {
        const std::string tank = "tank " + std::to_string(i + 1);
        ExpectMinAtStart(panel, rig.idL[i], tank + " level");
        ExpectMinAtStart(panel, rig.idLsp[i], tank + " setpoint");
        ExpectMinAtStart(panel, rig.idX[i], tank + " valve");
        ExpectSliderShows(panel, rig.idL[i], rig.dL[i], tank + " level");
        ExpectSliderShows(panel, rig.idLsp[i], rig.dLsp[i], tank + " setpoint");
        ExpectSliderShows(panel, rig.idX[i], rig.dX[i], tank + " valve");
        ExpectSwitchShows(panel, rig.idS[i], rig.bS[i] ? 0 : 1, normal, tank + " solenoid");
    }
    int active = -1;
    for (int p = 0; p < cFourTankRig::kTanks && active < 0; ++p)
        if (rig.bPid[p]) active = p;
    if (active < 0 && rig.bDmc) active = kSelectorDmc;
    if (active < 0 && rig.bNewC) active = kSelectorNew;
    const Control* c = FindControl(panel, selector);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->position, active) << "the selector shows the active controller";
    for (int p = 0; p < c->positions; ++p) {
        const bool on = p < cFourTankRig::kTanks ? rig.bPid[p] : p == kSelectorDmc ? rig.bDmc : rig.bNewC;
        if (!on) {
            EXPECT_EQ(c->colours[std::size_t(p)], normal) << "selector position " << p << " lit";
        }
    }
}

void ExpectTankNetworkShowsItsState(const PanelDriver& panel, cTankNetworkApp& app, int solenoids)
{
    for (int k = 0; k < solenoids; ++k)
        ExpectSwitchShows(panel, app.idPanel.solenoid[k], app.Solenoid(k + 1) ? 0 : 1, kTankNetworkNormal,
                          "solenoid " + std::to_string(k + 1));
}

// What the application holds, as its panel should show it (the applications whose controls
// the screens got wrong, and the state a selection leaves).
void ExpectPanelShowsState(const PanelDriver& panel, const std::string& code)
{
    if (code == "MED") ExpectRigShowsItsState(panel, theApp.m_MED, theApp.m_MED.idSelector, 0xccffff);
    if (code == "OSP") ExpectRigShowsItsState(panel, theApp.m_OSP, theApp.m_OSP.idSelector, 0xccffff);
    if (code == "DFS") ExpectTankNetworkShowsItsState(panel, theApp.m_DFS, 3);
    if (code == "HHO") ExpectTankNetworkShowsItsState(panel, theApp.m_HHO, 2);
    if (code == "MTM") ExpectTankNetworkShowsItsState(panel, theApp.m_MTM, 2);
    // Every two-position switch of every panel lights at most the position it shows. A
    // position is unlit in the switch's own colour, in the panel's normal one (the colour most
    // switch positions have), or in a colour no switch of the panel shows its position in (an
    // application's colour for the position not chosen).
    std::map<COLORREF, int> colours;
    std::set<COLORREF> shownColours;
    for (const auto& c : panel.Controls()) {
        if (c.kind != ControlKind::Switch) continue;
        const Control* sw = FindControl(panel, c.id);
        for (COLORREF colour : sw->colours) ++colours[colour];
        if (sw->position >= 0) shownColours.insert(sw->colours[std::size_t(sw->position)]);
    }
    COLORREF normal = 0;
    int most = 0;
    for (const auto& [colour, n] : colours)
        if (n > most) normal = colour, most = n;
    for (const auto& c : panel.Controls()) {
        const Control* sw = FindControl(panel, c.id);
        if (c.kind != ControlKind::Switch || sw->positions != 2) continue;
        for (int k = 0; k < 2; ++k) {
            const COLORREF colour = sw->colours[std::size_t(k)];
            const bool lit = colour != normal && colour != sw->created && shownColours.count(colour);
            EXPECT_FALSE(k != sw->position && lit) << code << " switch \"" << c.label.toStdString()
                                                   << "\" lights position " << k << " but shows " << sw->position;
        }
    }
    // Every slider of every panel: the thumb where its value is.
    for (const auto& c : panel.Controls())
        if (c.kind == ControlKind::Slider)
            ExpectSliderShows(panel, c.id, FindControl(panel, c.id)->value, code + " slider " + std::to_string(c.id));
}

// The buttons that open a dialog or window.
bool OpensADialog(const QString& label)
{
    static const QRegularExpression kOpeners(QStringLiteral("^(SETTINGS|Settings|DMC settings|MODELVIEW|e[0-9]+)$"));
    return kOpeners.match(label).hasMatch();
}

std::vector<kestrel::dialogs::CExchangeDialog*> OpenDialogs()
{
    std::vector<kestrel::dialogs::CExchangeDialog*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = dynamic_cast<kestrel::dialogs::CExchangeDialog*>(w); d && d->isVisible()) out.push_back(d);
    return out;
}

// Every caption of the dialog's pictures, at the size the dialog shows them, whole and clear
// of the picture's lines and fills and of the widgets over it (fields, labels, buttons; a
// frame's edge as a line); no line of a picture or frame touching a letter of the dialog's own
// labels over it.
void ExpectDialogPictureTextsClear(const QWidget* dlg)
{
    for (const QWidget* child : dlg->findChildren<const QWidget*>()) {
        // Not a QObject class of its own: found by its C++ type.
        const auto* pc = dynamic_cast<const kestrel::dialogs::PictureControl*>(child);
        if (!pc || !pc->isVisible() || !pc->Picture()) continue;
        const QRect shown = pc->geometry();
        std::vector<QRect> over;
        std::vector<QPainterPath> lines;
        std::vector<display_check::Caption> captions;
        for (const QWidget* w : pc->parentWidget()->findChildren<const QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (w == pc || !w->isVisible() || !w->geometry().intersects(shown)) continue;
            if (const auto* label = qobject_cast<const QLabel*>(w); label && !label->text().isEmpty())
                captions.push_back({label->text(), display_check::LabelGlyphs(*label)});
            if (qobject_cast<const QGroupBox*>(w)) {
                QPainterPath edge;
                edge.addRect(QRectF(w->geometry()).adjusted(-1, -1, 1, 1));
                QPainterPath inside;
                inside.addRect(QRectF(w->geometry()).adjusted(1, 1, -1, -1));
                lines.push_back(edge.subtracted(inside));
            } else {
                over.push_back(w->geometry());
            }
        }
        display_check::ExpectPictureTextsClear(*pc->Picture(), QRectF(shown), over, lines);
        display_check::ExpectCaptionsClearOfPictureLines(*pc->Picture(), QRectF(shown), captions, lines);
    }
}

// On the screen with its frame, every field inside it and apart from the others, every number
// field showing its whole text, its pictures' captions clear.
void ExpectFits(kestrel::dialogs::CExchangeDialog* dlg, const QString& name)
{
    const QRect area = dlg->screen()->availableGeometry();
    const QRect frame = dlg->frameGeometry();
    EXPECT_TRUE(area.contains(frame)) << name.toStdString() << ": " << frame.width() << " x " << frame.height()
                                      << " at " << frame.x() << ", " << frame.y() << " beyond the screen's "
                                      << area.width() << " x " << area.height();
    EXPECT_THAT(dialog_test::LayoutFaults(dlg), ::testing::IsEmpty()) << name.toStdString();
    EXPECT_THAT(field_fit::CutFields(dlg), ::testing::IsEmpty()) << name.toStdString();
    {
        SCOPED_TRACE(name.toStdString() + " picture captions");
        ExpectDialogPictureTextsClear(dlg);
    }
    EXPECT_TRUE(dlg->grab().save(ShotPath(name)));
}

// The clock's boxes, found by what they show: the shell's clock, time and run number set to
// numbers no other box shows, the display refreshed, the boxes showing them read, the values
// put back.
struct ClockBox {
    std::string what;
    RegionHandle region = 0;
    int id = 0;
    QRect box;
};

std::vector<ClockBox> FindClockBoxes(const AppRow& row)
{
    CKestrelApp& a = theApp;
    const int hour = a.m_nClockHour, minute = a.m_nClockMinute, second = a.m_nClockSecond;
    const double time = a.m_dTime, run = a.m_dRunId;
    a.m_nClockHour = 23, a.m_nClockMinute = 58, a.m_nClockSecond = 47, a.m_dTime = 86311, a.m_dRunId = 7319;
    row.UpdateDisplay(row.pObject);
    std::vector<ClockBox> boxes = {{"hour 23", 0, 0, {}}, {"minute 58", 0, 0, {}}, {"second 47", 0, 0, {}},
                                   {"t 86311", 0, 0, {}}, {"run 7319", 0, 0, {}}};
    for (RegionHandle region : display_test::PageRegions(theApp.m_hPage))
        for (const display_test::PaintedItem& item : display_test::PaintedItems(region)) {
            if (item.kind != display_test::PaintedItem::kReadout) continue;
            for (ClockBox& b : boxes)
                if (item.label.trimmed().toStdString() == b.what.substr(b.what.find(' ') + 1)) {
                    EXPECT_EQ(b.id, 0) << b.what << ": shown twice, by boxes " << b.id << " and " << item.id;
                    b = {b.what, region, item.id, item.box};
                }
        }
    a.m_nClockHour = hour, a.m_nClockMinute = minute, a.m_nClockSecond = second, a.m_dTime = time, a.m_dRunId = run;
    row.UpdateDisplay(row.pObject);
    return boxes;
}

// The clock as every page has it: hour, minute and second in a row, left to right, then the
// time "t" and the run number, each with its caption beside it; no edge of the picture across
// any of them.
void ExpectClockCaptioned(const AppRow& row)
{
    const std::vector<ClockBox> boxes = FindClockBoxes(row);
    for (const ClockBox& b : boxes) {
        ASSERT_NE(b.id, 0) << b.what << ": no box shows it";
        display_check::ExpectBoxClearOfPictureLines(b.region, b.id);
    }
    const QRect& h = boxes[0].box;
    const QRect& m = boxes[1].box;
    const QRect& s = boxes[2].box;
    EXPECT_TRUE(h.right() < m.left() && m.right() < s.left() && std::abs(h.top() - m.top()) <= 1 &&
                std::abs(m.top() - s.top()) <= 1 && m.left() - h.right() <= h.height() && s.left() - m.right() <= h.height())
        << "hour, minute and second in a row: " << h.x() << ", " << m.x() << ", " << s.x() << " at " << h.y() << ", "
        << m.y() << ", " << s.y();
    display_check::ExpectCaptionBeside(boxes[3].region, boxes[3].id, "t");
    display_check::ExpectCaptionBeside(boxes[4].region, boxes[4].id, "run");
}

// The modal dialog `open` runs (the chart's edit dialog, About): on the screen with its frame,
// then cancelled.
void ExpectModalFits(const std::function<void()>& open, const QString& name)
{
    bool seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dlg || seen) return;
        seen = true;
        const QRect area = dlg->screen()->availableGeometry();
        const QRect frame = dlg->frameGeometry();
        EXPECT_TRUE(area.contains(frame)) << name.toStdString() << ": " << frame.width() << " x " << frame.height()
                                          << " at " << frame.x() << ", " << frame.y();
        EXPECT_TRUE(dlg->grab().save(ShotPath(name)));
        dlg->reject();
    });
    poll.start(10);
    open();
    QElapsedTimer waited;
    waited.start();
    while (!seen && waited.elapsed() < 3000) QTest::qWait(10);
    EXPECT_TRUE(seen) << name.toStdString() << " did not open";
}

class Screens : public ::testing::TestWithParam<int> {};

TEST_P(Screens, DialogsFitAndControlsShowTheState)
{
    const int index = GetParam();
    const AppRow* row = FindAppRow(index);
    if (!row) GTEST_SKIP() << "application " << index << " is not registered";
    const std::string code = row->pszCode;
    ShellHarness h;
    for (const auto& f : std::filesystem::directory_iterator(shelltest::DataDir()))
        ShellHarness::CopyData(f.path().filename().string());
    h.Select(index);
    ASSERT_TRUE(theApp.m_bRunning);
    h.RunSeconds(3);

    PanelDriver panel;
    ASSERT_TRUE(panel.Valid());
    EXPECT_TRUE(display_test::RenderPage(theApp.m_hPage).save(ShotPath(QString::fromStdString(code))));
    for (RegionHandle region : display_test::PageRegions(theApp.m_hPage)) {
        SCOPED_TRACE(code + " labels and captions");
        display_check::ExpectControlLabelsFit(region);
        display_check::ExpectPictureTextsClear(region);
    }
    {
        SCOPED_TRACE(code + " clock");
        ExpectClockCaptioned(*row);
    }
    {
        SCOPED_TRACE(code + " as selected");
        ExpectPanelShowsState(panel, code);
    }

    // Every dialog the panel opens.
    int opened = 0;
    for (const auto& c : panel.Controls()) {
        if (c.kind != ControlKind::Button || !OpensADialog(c.label)) continue;
        panel.Click(c.id);
        h.Tick();   // windows asked for open at the display refresh
        for (auto* dlg : OpenDialogs()) {
            static const QRegularExpression kOdd(QStringLiteral("[^A-Za-z0-9]+"));
            QString name = QString::fromStdString(code) + "_" + c.label + "_" + dlg->windowTitle();
            name.replace(kOdd, "_");
            ExpectFits(dlg, name);
            dlg->OnCancel();
            ++opened;
        }
        h.Tick();
    }
    ExpectModalFits([&] { panel.DoubleClickChart(); }, QString::fromStdString(code) + "_EditChart");

    const bool hasDialogs = code == "DMC" || code == "LLE" || code == "STR" || code == "SRE" || code == "TIS" ||
                            code == "CRA" || code == "MED" || code == "OSP" || code == "DFS" || code == "HHO" ||
                            code == "MTM" || code == "MLD";
    if (hasDialogs) {
        EXPECT_GT(opened, 0) << code << " opens its dialogs from its panel";
    }

    // The rigs' selector after a choice, and the tank networks' solenoids after a switch.
    if (code == "MED" || code == "OSP") {
        cFourTankRig& rig = code == "MED" ? static_cast<cFourTankRig&>(theApp.m_MED) : theApp.m_OSP;
        const int selector = code == "MED" ? theApp.m_MED.idSelector : theApp.m_OSP.idSelector;
        panel.ClickPosition(selector, 1);
        h.RunSeconds(1);
        SCOPED_TRACE(code + " with PID2 chosen");
        EXPECT_TRUE(rig.bPid[1]);
        ExpectRigShowsItsState(panel, rig, selector, 0xccffff);
    }
    if (code == "DFS" || code == "HHO") {
        cTankNetworkApp& app = code == "DFS" ? static_cast<cTankNetworkApp&>(theApp.m_DFS) : theApp.m_HHO;
        const int solenoids = code == "DFS" ? 3 : 2;
        const bool was = app.Solenoid(1);
        {
            // The application moves S1 (as its on/off control does): the display follows.
            SetTankLine(app, 0, !was);
            h.RunSeconds(1);
            SCOPED_TRACE(code + " with S1 moved by the application");
            EXPECT_NE(app.Solenoid(1), was);
            ExpectTankNetworkShowsItsState(panel, app, solenoids);
        }
        {
            panel.ClickPosition(app.idPanel.solenoid[0], was ? 0 : 1);
            h.RunSeconds(1);
            SCOPED_TRACE(code + " with S1 switched back");
            EXPECT_EQ(app.Solenoid(1), was);
            ExpectTankNetworkShowsItsState(panel, app, solenoids);
        }
    }
    SCOPED_TRACE(code + " after its dialogs and switches");
    ExpectPanelShowsState(panel, code);
    for (RegionHandle region : display_test::PageRegions(theApp.m_hPage)) display_check::ExpectControlLabelsFit(region);
}

INSTANTIATE_TEST_SUITE_P(Index, Screens, ::testing::Range(1, 25));

TEST(ScreensAbout, AboutFits)
{
    ShellHarness h;
    ExpectModalFits([] { theApp.OnAppAbout(); }, QStringLiteral("About"));
}

}  // namespace
