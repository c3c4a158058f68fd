// Random operation: from a seeded generator, at random simulated times, every control of the
// application's panel is operated through the region's mouse and keyboard handling (buttons,
// switch positions, sliders dragged anywhere including past both ends, entry fields and the
// fields of the dialogs it opened given nonsense, their Update, OK and Cancel), together
// with the shell's verbs (RESET, hold, single step, speed, span and
// intervals, feedback source, LOG, File-IO, EditChart, EXIT and a new selection). After every
// operation: finite readouts, trend records and outputs, trend sets within capacity, no
// message storm, no tick that runs more steps than its wall time allows (counted in that
// tick: only the harness ticks, and no step runs outside a tick); every 200
// operations the page renders with a finite number drawn in every readout; the logs hold
// finite numbers only.
// A failure prints the seed, the last operations and the last values typed into dialogs
// (KESTREL_MONKEY_SEED=n replays one seed).
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QTimer>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include "DialogDriver.h"
#include "Session.h"
#include "platform/dialogs/ExchangeDialog.h"
#include "platform/display/DisplayTest.h"
#include "res/Resource.h"
#include "shell/MainFrame.h"
#include "shell/kestrel.h"

namespace reliability {
namespace {

using kestrel::display::ControlKind;

// Typed into entry fields and dialog fields: nonsense, extremes and a few sound numbers.
const char* const kEntryTexts[] = {"", "abc", "1e39", "-0", "nan", "inf", "-1e300", "1e300", "-12345678",
                                   "99999999999", "0", "3.5", " 7 ", "1,5", "-", "1e-320", "-1", "1e308",
                                   "-1e308", "0.5", "2"};

class Monkey {
public:
    Monkey(int index, unsigned seed) : m_s(index), m_rng(seed), m_seed(seed)
    {
        m_tickMessages = shelltest::Messages().size();
    }

    void Run(int operations)
    {
        ASSERT_TRUE(m_s.Panel().Valid());
        for (int op = 0; op < operations; ++op) {
            RunTicks();
            if (::testing::Test::HasFatalFailure()) return;
            const std::size_t before = shelltest::Messages().size();
            Operate();
            QCoreApplication::processEvents();   // what the operation said, once it has finished
            for (const auto& [text, n] : MessagesSince(before))
                ASSERT_LE(n, 1) << "one operation raised \"" << text << "\" " << n << " times" << Trail();
            m_tickMessages = shelltest::Messages().size();
            Check();
            if (::testing::Test::HasFatalFailure()) return;
            if (op % 200 == 199) RenderAndCheck();
        }
        for (int k = 0; k < 20; ++k) m_s.Tick(1);
        Check();
        CheckLogs();
    }

private:
    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }
    double Real(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(m_rng); }

    void Note(const std::string& what)
    {
        std::ostringstream o;
        o << "t=" << theApp.m_dTime << " " << what;
        m_last.push_back(o.str());
        if (m_last.size() > 25) m_last.pop_front();
    }
    std::string Trail() const
    {
        std::string s = "\n  seed " + std::to_string(m_seed) + " (KESTREL_MONKEY_SEED), last operations:";
        for (const std::string& l : m_last) s += "\n    " + l;
        if (!m_typed.empty()) s += "\n  last values typed into dialogs:";
        for (const std::string& l : m_typed) s += "\n    " + l;
        return s;
    }

    // 0..3 wall seconds with a few ticks: a stall, a burst or a pause.
    void RunTicks()
    {
        const int n = Uniform(0, 3);
        for (int k = 0; k < n; ++k) {
            const int seconds = Uniform(0, 2);
            const long steps = m_s.Tick(seconds);
            QCoreApplication::processEvents();   // the event loop between ticks: what a tick said shows
            ASSERT_LE(steps, m_s.BurstBound(seconds)) << "one tick ran " << steps << " steps" << Trail();
            ASSERT_EQ(m_s.StepsOutsideTicks(), 0) << "the plant stepped outside the ticks" << Trail();
            if (theApp.GetAppIndex() != m_s.Index()) {
                // EXIT took effect: the user picks the application again.
                Note("select again");
                m_s.Harness().Select(m_s.Index());
                m_s.Refresh();
            }
        }
        // A message raised by the ticks alone is raised once, not on every tick.
        for (const auto& [text, n] : MessagesSince(m_tickMessages))
            ASSERT_LE(n, 1) << "the ticks raised \"" << text << "\" " << n << " times" << Trail();
    }

    void Operate()
    {
        PanelDriver& p = m_s.Panel();
        const std::vector<ControlInfo> controls = p.Controls();
        const std::vector<CExchangeDialog*> dialogs = OpenDialogs();
        if (!dialogs.empty() && Uniform(0, 99) < 25) {
            OperateDialog(*dialogs[std::size_t(Uniform(0, int(dialogs.size()) - 1))]);
            return;
        }
        const int kind = Uniform(0, 99);
        if (kind < 55 && !controls.empty()) {
            OperateControl(controls[std::size_t(Uniform(0, int(controls.size()) - 1))]);
        } else if (kind < 62) {
            const int id = m_s.Slider(SliderRole::Speed);
            const double v = Real(1.0, m_s.TopSpeed());
            Note("speed " + std::to_string(v));
            p.Drag(id, p.FractionOf(id, v));
        } else if (kind < 67) {
            Note("RESET");
            p.Click(m_s.Button("RESET"));
        } else if (kind < 72) {
            Note("Step Mode (hold)");
            p.Click(m_s.Button("Step Mode"));
        } else if (kind < 77) {
            Note("STEP");
            p.Click(m_s.Button("STEP"));
        } else if (kind < 81) {
            Note("LOG");
            p.Click(m_s.Button("LOG"));
        } else if (kind < 86) {
            const int pos = Uniform(0, 2);
            Note("source " + std::to_string(pos));
            if (const int at = m_s.SourcePosition(pos); at >= 0) p.ClickPosition(m_s.SourceSwitch(), at);
        } else if (kind < 89) {
            const bool on = Uniform(0, 1) == 1;
            Note(on ? "File-IO on" : "File-IO off");
            theApp.m_pMainWnd->OnCommand(on ? ID_FILEIO_ON : ID_FILEIO_OFF);
            if (on) WriteInputs();
        } else if (kind < 94) {
            const SliderRole roles[] = {SliderRole::TrendSpan, SliderRole::LogInterval, SliderRole::StepInterval};
            const SliderRole role = roles[Uniform(0, 2)];
            const double t = Uniform(0, 3) == 0 ? (Uniform(0, 1) ? -0.3 : 1.3) : Real(0, 1);
            Note("shell slider " + std::to_string(int(role)) + " to " + std::to_string(t));
            p.Drag(m_s.Slider(role), t);
        } else if (kind < 96) {
            EditChart();
        } else if (kind < 98) {
            WriteInputs();
        } else {
            Note("EXIT");
            p.Click(m_s.Button("EXIT"));
        }
    }

    void OperateControl(const ControlInfo& c)
    {
        PanelDriver& p = m_s.Panel();
        switch (c.kind) {
        case ControlKind::Button:
            Note("button " + c.label.toStdString());
            p.Click(c.id);
            break;
        case ControlKind::Switch: {
            const int pos = Uniform(0, std::max(0, c.positions - 1));
            Note("switch " + c.label.toStdString() + " position " + std::to_string(pos));
            p.ClickPosition(c.id, pos);
            break;
        }
        case ControlKind::Slider: {
            const int end = Uniform(0, 4);
            const double t = end == 0 ? -0.3 : end == 1 ? 1.3 : Real(0, 1);
            Note("slider " + std::to_string(c.id) + " to " + std::to_string(t));
            p.Drag(c.id, t);
            break;
        }
        case ControlKind::Entry: {
            const std::size_t n = sizeof kEntryTexts / sizeof kEntryTexts[0];
            const char* text = kEntryTexts[std::size_t(Uniform(0, int(n) - 1))];
            Note("entry " + std::to_string(c.id) + " \"" + text + "\"");
            p.Type(c.id, QString::fromUtf8(text));
            break;
        }
        }
    }

    // A dialog the panel opened (SETTINGS, an element window, the model view): a field typed
    // into, then Update, OK or Cancel.
    void OperateDialog(CExchangeDialog& d)
    {
        const std::vector<DialogField> fields = TypeableFields(d);
        const std::string title = d.windowTitle().toStdString();
        if (!fields.empty() && Uniform(0, 3) > 0) {
            const DialogField& f = fields[std::size_t(Uniform(0, int(fields.size()) - 1))];
            const std::size_t n = sizeof kEntryTexts / sizeof kEntryTexts[0];
            const char* text = kEntryTexts[std::size_t(Uniform(0, int(n) - 1))];
            const std::string typed =
                title + " field " + std::to_string(f.id) + " \"" + f.name.toStdString() + "\" typed \"" + text + "\"";
            Note(typed);
            // What was typed may act long after: the trail lists the last typings as well.
            m_typed.push_back("t=" + std::to_string(theApp.m_dTime) + " " + typed);
            if (m_typed.size() > 25) m_typed.pop_front();
            TypeInto(d, f.id, QString::fromUtf8(text));
        }
        static const char* const kButtons[] = {"Update", "Update", "OK", "Cancel"};
        const char* button = kButtons[Uniform(0, 3)];
        Note(title + " " + button);
        ClickButton(d, QString::fromUtf8(button));
    }

    // A plant that answers through File-IO: random values, at times nonsense.
    void WriteInputs()
    {
        std::string text;
        const int n = Uniform(0, 20);
        for (int k = 0; k < n; ++k) {
            const int what = Uniform(0, 19);
            text += what == 0 ? "nan\n" : what == 1 ? "abc\n" : what == 2 ? "1e39\n" : what == 3 ? "-5\n"
                                                                                     : std::to_string(Real(0, 1)) + "\n";
        }
        Note("FileInput.txt " + std::to_string(n) + " values");
        shelltest::ShellHarness::WriteFile("FileInput.txt", text);
    }

    // EditChart opened by a double click on the chart, a few ticks while it is open, then
    // answered with random (also inverted or equal) bounds, or cancelled.
    void EditChart()
    {
        Note("EditChart");
        bool answered = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dlg || answered) return;
            answered = true;
            // The program keeps running while the dialog is open.
            for (int k = 0; k < 3; ++k)
                if (const long steps = m_s.Tick(1); steps > m_s.BurstBound(1)) m_editBurst = steps;
            if (Uniform(0, 2) == 0) {
                dlg->reject();
                return;
            }
            const double lo = Uniform(0, 3) == 0 ? 50.0 : Real(-1e3, 100);
            const double hi = Uniform(0, 3) == 0 ? lo : Real(-100, 1e3);
            if (auto* s = dlg->findChild<QLineEdit*>(QStringLiteral("yMin"))) s->setText(QString::number(lo, 'g', 17));
            if (auto* s = dlg->findChild<QLineEdit*>(QStringLiteral("yMax"))) s->setText(QString::number(hi, 'g', 17));
            for (auto* box : dlg->findChildren<QCheckBox*>()) box->setChecked(Uniform(0, 1) == 1);
            dlg->accept();
        });
        poll.start(1);
        m_s.Panel().DoubleClickChart();
        for (int k = 0; k < 200 && !answered; ++k) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        poll.stop();
        QCoreApplication::processEvents();
        ASSERT_EQ(m_editBurst, 0) << "a tick under EditChart ran " << m_editBurst << " steps" << Trail();
        if (theApp.GetAppIndex() == m_s.Index() && theApp.m_hPage != 0) m_s.Refresh();
    }

    // The paint code, too: the whole page renders, and the panel draws its chart and a finite
    // number in every readout.
    void RenderAndCheck()
    {
        if (theApp.GetAppIndex() != m_s.Index() || !m_s.Panel().Valid()) return;
        ASSERT_FALSE(display_test::RenderPage(theApp.m_hPage).isNull()) << Trail();
        ASSERT_EQ(m_s.Panel().PaintedProblem(), "") << Trail();
    }

    void Check()
    {
        if (theApp.GetAppIndex() != m_s.Index()) return;
        const std::string problem = m_s.CheckPanel();
        ASSERT_EQ(problem, "") << Trail();
        if (theApp.m_pLog) m_logs.insert(m_s.Harness().LogName());
    }

    void CheckLogs()
    {
        theApp.CloseRunLog();
        const int header = HeaderLines(m_s.Index());
        for (const std::string& name : m_logs) {
            std::string what;
            EXPECT_GE(CheckLogLines(name, header, &what), 0) << what << Trail();
        }
    }

    Session m_s;
    std::mt19937 m_rng;
    unsigned m_seed;
    std::deque<std::string> m_last;
    std::deque<std::string> m_typed;
    std::size_t m_tickMessages = 0;
    long m_editBurst = 0;
    std::set<std::string> m_logs;
};

class MonkeyRun : public ::testing::TestWithParam<int> {};

TEST_P(MonkeyRun, RandomOperationOfEveryControl)
{
    const int index = GetParam();
    const Scale& scale = SuiteScale();
    std::vector<unsigned> seeds;
    if (const char* replay = std::getenv("KESTREL_MONKEY_SEED"))
        seeds.push_back(unsigned(std::strtoul(replay, nullptr, 10)));
    else
        for (int k = 0; k < scale.seeds; ++k) seeds.push_back(unsigned(1000 * index + k + 1));
    for (unsigned seed : seeds) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Monkey(index, seed).Run(scale.operations);
        if (HasFatalFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryApplication, MonkeyRun, ::testing::ValuesIn(RegisteredApps()),
                         [](const auto& info) { return AppCode(info.param); });

}  // namespace
}  // namespace reliability
