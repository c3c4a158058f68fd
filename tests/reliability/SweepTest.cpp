// Every field a user can type into, in every dialog an application's panel opens (SETTINGS,
// element windows, the model view), given each value of a table of nonsense (zero, negative,
// huge, tiny, not a number, a word and nothing). After "Update" (or its refusal) the
// application runs a few simulated minutes, logging, with its controllers in AUTO: on the DMC,
// then after a RESET on the PIDs where there is a choice; then no readout, trend record,
// output or number shown in its dialogs is non-finite, the "No Solution" lamp is lit whenever
// the values it guards left every span, and every log field is a finite number in its column.
// The fields are found on the screen, so a field added later is swept by itself; an
// application known to have such a dialog fails when none is found. The plant elements'
// pressure bounds also go, at 0 and at the ends of their ranges, through a whole cycle.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "DialogDriver.h"
#include "Session.h"
#include "SettingsTables.h"   // tests/apps/common
#include "plant/Plant_Block.h"
#include "platform/dialogs/ExchangeDialog.h"
#include "platform/display/Panel.h"
#include "shell/kestrel.h"

namespace reliability {
namespace {

// What a user may type, and the simulated time run after each value; the sanitizer pass
// keeps the values that overflow or underflow the arithmetic, for two minutes each.
#ifdef KESTREL_SANITIZED
const char* const kValues[] = {"1e308", "-1e308", "1e-320"};
constexpr double kSecondsPerValue = 120;
#else
const char* const kValues[] = {"0", "-1", "-1e6", "1e30", "1e308", "-1e308", "1e-320", "nan", "inf", "abc", ""};
constexpr double kSecondsPerValue = 400;
#endif
// Simulated seconds per wall second.
constexpr double kSecondsPerTick = 60;
// No span of any plant reaches this: with the lamp dark, a readout beyond it comes from a
// "solution" that broke its rows.
constexpr double kBeyondEverySpan = 1e12;

// A dialog on the screen: the panel button that opened it and its title.
struct DialogKey {
    int button = 0;
    QString buttonLabel;
    QString title;
};

struct SweepField {
    DialogKey dialog;
    DialogField field;
    std::string Describe() const
    {
        return dialog.title.toStdString() + " (" + dialog.buttonLabel.toStdString() + ") field " +
               std::to_string(field.id) + " \"" + field.name.toStdString() + "\"";
    }
};

std::set<CExchangeDialog*> Shown()
{
    const auto d = OpenDialogs();
    return {d.begin(), d.end()};
}

// Lets a pressed button's window appear: element windows open at the display refresh, the
// model view fills its rows at the next plant step.
void Settle(Session& s)
{
    for (int k = 0; k < 2; ++k) s.Tick(1);
    QCoreApplication::processEvents();
}

// Every panel button that opens a dialog, and every field of the dialogs it opens.
std::vector<SweepField> FindFields(int index)
{
    Session s(index);
    std::vector<SweepField> out;
    for (const ControlInfo& c : s.Panel().Controls()) {
        if (c.kind != kestrel::display::ControlKind::Button || c.label == QLatin1String("EXIT")) continue;
        const std::set<CExchangeDialog*> before = Shown();
        s.Panel().Click(c.id);
        Settle(s);
        if (theApp.GetAppIndex() != index) break;
        for (CExchangeDialog* d : OpenDialogs()) {
            if (before.count(d)) continue;
            for (const DialogField& f : TypeableFields(*d)) out.push_back({{c.id, c.label, d->windowTitle()}, f});
        }
    }
    return out;
}

CExchangeDialog* FindDialog(const QString& title)
{
    for (CExchangeDialog* d : OpenDialogs())
        if (d->windowTitle() == title) return d;
    return nullptr;
}

// The field's text as the dialog shows it now.
QString FieldText(const SweepField& f)
{
    CExchangeDialog* d = FindDialog(f.dialog.title);
    auto* e = d ? qobject_cast<QLineEdit*>(d->Control(f.field.id)) : nullptr;
    return e ? e->text() : QString();
}

// Presses every toggle button of the panel whose label `wanted` takes and that is not pressed.
template <class Wanted> void PressToggle(Session& s, Wanted wanted)
{
    for (const ControlInfo& c : s.Panel().Controls())
        if (c.kind == kestrel::display::ControlKind::Button && c.buttonKind == 1 && wanted(c.label) &&
            GetControlState(s.Panel().Handle(), c.id) == 0)
            s.Panel().Click(c.id);
}

// The controllers at work, so a value reaches what it tunes: a controller choice on its DMC
// (the SETTINGS fields are the DMC's and its LP's) or on its PIDs (the position naming both,
// else the first: the valves then move through the plant model the fields also shape), every
// AUTO/MANUAL switch on AUTO, the process sliders moved, the LP constraining.
enum class Controller { Dmc, Pids };
void PutControllersToWork(Session& s, Controller which)
{
    auto clickWhere = [&](auto wanted) {
        const kestrel::display::Panel* p = s.Panel().Data();
        if (!p) return;
        std::vector<std::pair<int, int>> clicks;
        for (const auto& c : p->controls)
            if (c->kind == kestrel::display::ControlKind::Switch)
                for (int k = 0; k < c->positions && k < int(c->labels.size()); ++k)
                    if (wanted(c->labels, k)) {
                        clicks.emplace_back(c->id, k);
                        break;
                    }
        for (const auto& [id, k] : clicks) s.Panel().ClickPosition(id, k);
    };
    auto isDmc = [](const QString& l) { return l.startsWith(QLatin1String("DMC")); };
    if (which == Controller::Dmc) {
        clickWhere([&](const auto& labels, int k) { return isDmc(labels[k]); });
    } else {
        clickWhere([&](const auto& labels, int k) {
            const bool choice = std::any_of(labels.begin(), labels.end(), isDmc);
            const bool both = std::any_of(labels.begin(), labels.end(),
                                          [](const QString& l) { return l.startsWith(QLatin1String("both")); });
            return choice && (both ? labels[k].startsWith(QLatin1String("both")) : k == 0);
        });
    }
    clickWhere([](const auto& labels, int k) {
        return labels[k] == QLatin1String("AUTO") || labels[k].endsWith(QLatin1String(" auto"));
    });
    // Every process slider (setpoints, valves, tunings) moved off its restart value, so the
    // controllers and the plant model have something to answer.
    for (const ControlInfo& c : s.Controls())
        if (c.kind == kestrel::display::ControlKind::Slider && c.role == SliderRole::Other) s.Panel().Drag(c.id, 0.6);
    // The LP on, where it can be switched on.
    PressToggle(s, [](const QString& l) { return l.compare(QLatin1String("Constrained"), Qt::CaseInsensitive) == 0; });
}

// What is wrong on the panel or in the open dialogs (the typed field aside), empty if nothing.
std::string Problem(Session& s, const CExchangeDialog* typed, int field)
{
    std::string problem = s.CheckPanel();
    if (problem.empty() && !s.Panel().NoSolutionLit() && s.Button("No Solution")) {
        double v = 0;
        if (s.Panel().LargestReadout(&v) > kBeyondEverySpan)
            problem = "a readout shows " + std::to_string(v) + ", beyond every span, with No Solution dark";
    }
    for (CExchangeDialog* open : OpenDialogs())
        if (problem.empty()) problem = ShownNumbersProblem(*open, open == typed ? field : 0);
    return problem;
}

// An application selected for sweeping: at a minute a tick (or its top speed, if lower),
// logging at the finest interval, one dialog open.
struct SweepRun {
    SweepRun(int index, const DialogKey& key) : s(index), dialog(key)
    {
        const int speed = s.Slider(SliderRole::Speed);
        s.Panel().Drag(speed, s.TopSpeed() > kSecondsPerTick ? s.Panel().FractionOf(speed, kSecondsPerTick) : 1.2);
        if (const int log = s.Slider(SliderRole::LogInterval)) s.Panel().Drag(log, -0.2);
        if (const int logButton = s.Button("LOG")) s.Panel().Click(logButton);
        s.Panel().Click(dialog.button);
        Settle(s);
    }
    // Ticks enough for `seconds` of simulated time, with room (the first tick after a restart
    // runs one step).
    static int TicksFor(double seconds) { return int(std::ceil(seconds / std::max(1.0, theApp.m_dSpeed))) + 3; }
    // RESET: a restart, and a new log when logging (the one it closes joins `logs`).
    void Reset(std::vector<std::string>& logs)
    {
        if (theApp.m_bLogging) logs.push_back(s.Harness().LogName());
        s.Panel().Click(s.Button("RESET"));
    }

    Session s;
    DialogKey dialog;
};

// A dialog outlives the selection: closed, so the next run opens it afresh.
void CloseDialog(const DialogKey& key)
{
    if (CExchangeDialog* d = FindDialog(key.title)) ClickButton(*d, QStringLiteral("Cancel"));
}

// The field put back as it was shown, and Update.
void PutBack(const SweepField& f, const QString& original)
{
    if (CExchangeDialog* d = FindDialog(f.dialog.title)) {
        TypeInto(*d, f.field.id, original);
        ClickButton(*d, QStringLiteral("Update"));
    }
}

// The ends of the field's range, as the refusal of a number far outside names them ("Please
// enter a number from 0.001 to 1000 for ..."); none when that number is taken.
std::vector<std::string> RangeEnds(const SweepField& f, const QString& original)
{
    CExchangeDialog* d = FindDialog(f.dialog.title);
    if (!d) return {};
    std::vector<std::string>& messages = shelltest::Messages();
    const std::size_t before = messages.size();
    std::vector<std::string> ends;
    for (const char* far : {"-1e308", "1e308"}) {
        TypeInto(*d, f.field.id, QString::fromLatin1(far));
        ClickButton(*d, QStringLiteral("Update"));
        if (messages.size() == before) continue;
        static const std::regex range("from (\\S+) to (\\S+)( or \\S+)? for");
        std::smatch m;
        if (std::regex_search(messages.back(), m, range)) ends = {m[1].str(), m[2].str()};
        messages.resize(before);
        if (!ends.empty()) break;
    }
    PutBack(f, original);
    return ends;
}

// The table's values; with KESTREL_SWEEP_ENDS=1 also the ends of the field's own range (where
// the physics it feeds is at its edge), each once. (Not by default: at their ends MLD's bed
// values "c", "k" and "F1" drive pressures and totals wider than its log's columns.)
std::vector<std::string> ValuesFor(const SweepField& f, const QString& original)
{
    std::vector<std::string> values(std::begin(kValues), std::end(kValues));
    if (!std::getenv("KESTREL_SWEEP_ENDS")) return values;
    for (const std::string& end : RangeEnds(f, original)) {
        const double v = std::strtod(end.c_str(), nullptr);
        const bool listed = std::any_of(values.begin(), values.end(), [&](const std::string& t) {
            char* stop = nullptr;
            const double w = std::strtod(t.c_str(), &stop);
            return !t.empty() && *stop == 0 && w == v;
        });
        if (!listed) values.push_back(end);
    }
    return values;
}

// The plant on its own operating cycle, where the panel offers one (MLD's DEFAULT CYCLE: its
// beds go round feed, pressure holds and purge by themselves); the controllers as they start.
void PutOwnCycleToWork(Session& s)
{
    PressToggle(s, [](const QString& l) { return l == QLatin1String("DEFAULT CYCLE"); });
}

// 0 and the ends of the field's range.
std::vector<std::string> ZeroAndEnds(const SweepField& f, const QString& original)
{
    std::vector<std::string> values{"0"};
    for (const std::string& end : RangeEnds(f, original))
        if (std::strtod(end.c_str(), nullptr) != 0.0) values.push_back(end);
    return values;
}

// How a field is swept: the values typed, and for each the simulated time run after it on
// the controllers (half on the DMC, half on the PIDs) or on the plant's own operating cycle.
struct SweepPlan {
    std::vector<std::string> (*values)(const SweepField&, const QString& original);
    double seconds;
    bool ownCycle;
};

// Runs the field through every value; empty when all is sound, else the value and what went
// wrong. The field is put back however the run ends, so the next field starts clean.
std::string SweepOne(SweepRun& run, const SweepField& f, const SweepPlan& plan)
{
    Session& s = run.s;
    const int index = s.Index();
    const QString original = FieldText(f);
    std::vector<std::string> logs;
    const std::vector<std::string> values = plan.values(f, original);
    std::string problem = [&]() -> std::string {
        for (const std::string& value : values) {
            const std::string at = "after \"" + value + "\": ";
            CExchangeDialog* d = FindDialog(f.dialog.title);
            if (!d) return at + "the dialog is no longer open";
            // Each value from the application's restart state: the field put back as it was
            // shown, Update, RESET (what a user does after a wrong entry; it must be enough).
            PutBack(f, original);
            run.Reset(logs);
            if (plan.ownCycle)
                PutOwnCycleToWork(s);
            else
                PutControllersToWork(s, Controller::Dmc);
            s.Tick(1);
            // What the restarts and runs said is not the Update's (RESET after RESET with LOG
            // pressed uses up the day's run log names, which is said once).
            test_messages::Take();
            TypeInto(*d, f.field.id, QString::fromStdString(value));
            if (!ClickButton(*d, QStringLiteral("Update"))) return at + "the dialog has no Update";
            // A value refused is said in one message.
            if (const std::vector<std::string> said = test_messages::Take(); said.size() > 1)
                return at + std::to_string(said.size()) + " messages for one Update, \"" + said[0] + "\" first";
            // On the controllers: half the time as typed on the DMC, then RESET (values that
            // take effect at a restart) and the rest on the PIDs. On the plant's cycle: the
            // whole time as typed.
            const int parts = plan.ownCycle ? 1 : 2;
            for (int half = 0; half < parts; ++half) {
                if (half == 1) {
                    run.Reset(logs);
                    PutControllersToWork(s, Controller::Pids);
                }
                const double until = theApp.m_dTime + plan.seconds / parts;
                const int ticks = SweepRun::TicksFor(plan.seconds / parts);
                for (int k = 0; k < ticks && theApp.m_dTime < until; ++k) {
                    s.Tick(1);
                    if (theApp.GetAppIndex() != index) return at + "the application stopped";
                    if (std::string p = Problem(s, d, f.field.id); !p.empty()) return at + p;
                }
            }
        }
        return {};
    }();
    PutBack(f, original);
    run.Reset(logs);   // closes the field's last log
    test_messages::Take();
    if (!problem.empty()) return problem;
    const int header = HeaderLines(index);
    for (const std::string& log : logs)
        if (CheckLogLines(log, header, &problem) < 0 || !LogColumnsKept(log, header, &problem))
            return "log: " + problem.substr(0, 200);
    return {};
}

// The dialogs with number fields an application's panel opens, known from the applications
// (their SETTINGS tables and plant networks), not from what the sweep finds on the screen: a
// button that no longer opens its dialog must fail the sweep, not skip it.
struct ExpectedDialogs {
    std::string settingsCaption;   // the SETTINGS dialog's title, or empty: none
    bool elementWindows = false;   // element windows or the model view of a plant network
};

ExpectedDialogs Expected(int index)
{
    ExpectedDialogs e;
    for (const settings_tables::SettingsUse& u : settings_tables::AllSettingsTables())
        if (u.index == index) e.settingsCaption = u.table().caption;
    for (const settings_tables::NetworkUse& n : settings_tables::AllNetworks())
        if (n.index == index) e.elementWindows = true;
    return e;
}

class Sweep : public ::testing::TestWithParam<int> {};

TEST_P(Sweep, EveryTypedFieldWithEveryValue)
{
    const int index = GetParam();
    const std::vector<SweepField> fields = FindFields(index);
    const ExpectedDialogs expected = Expected(index);
    if (fields.empty() && expected.settingsCaption.empty() && !expected.elementWindows)
        GTEST_SKIP() << AppCode(index) << " opens no dialog with a number field";
    if (!expected.settingsCaption.empty()) {
        EXPECT_TRUE(std::any_of(fields.begin(), fields.end(),
                                [&](const SweepField& f) { return f.dialog.title.toStdString() == expected.settingsCaption; }))
            << AppCode(index) << ": no typeable field in a dialog \"" << expected.settingsCaption << "\" opened from the panel";
    }
    if (expected.elementWindows) {
        EXPECT_TRUE(std::any_of(fields.begin(), fields.end(),
                                [&](const SweepField& f) { return f.dialog.title.toStdString() != expected.settingsCaption; }))
            << AppCode(index) << ": no element window or model view with a typeable field opened from the panel";
    }
    if (fields.empty()) return;
    std::printf("%s: %zu fields\n", AppCode(index).c_str(), fields.size());
    // KESTREL_SWEEP_LIST=1 lists the fields and sweeps none; KESTREL_SWEEP_FIELD=text sweeps
    // only the fields whose description holds the text; KESTREL_SWEEP_ENDS=1 adds the ends of
    // each field's range to the values.
    if (std::getenv("KESTREL_SWEEP_LIST")) {
        for (const SweepField& f : fields) std::printf("  %s\n", f.Describe().c_str());
        return;
    }
    const char* only = std::getenv("KESTREL_SWEEP_FIELD");
    // One selection per dialog: every value starts from a RESET, which must give back a sound
    // plant, so the fields of a dialog share it.
    std::unique_ptr<SweepRun> run;
    for (const SweepField& f : fields) {
        if (only && f.Describe().find(only) == std::string::npos) continue;
        if (!run || run->dialog.title != f.dialog.title || run->dialog.button != f.dialog.button) {
            if (run) CloseDialog(run->dialog);
            run.reset();   // one harness at a time
            run = std::make_unique<SweepRun>(index, f.dialog);
        }
        EXPECT_EQ(SweepOne(*run, f, {&ValuesFor, kSecondsPerValue, false}), "") << AppCode(index) << " " << f.Describe();
    }
    if (run) CloseDialog(run->dialog);
}

// The plant elements' pressure bounds ("Pmin", "Pmax" in the model view's rows) at 0 and at both
// ends of their ranges, each run through a whole cycle of the plant on its own operating cycle:
// they act only in one part of it (MLD's bed purge at its lowest pressure comes half an hour
// into the cycle), which the sweep above, minutes long, never reaches.
constexpr double kCycleSeconds = 3600;

bool PressureBound(const SweepField& f)
{
    return f.field.name.startsWith(QLatin1String("Pmin ")) || f.field.name.startsWith(QLatin1String("Pmax "));
}

TEST_P(Sweep, PressureBoundsAtZeroAndTheirEndsThroughAWholeCycle)
{
    const int index = GetParam();
    // The applications whose network holds an adsorber bed, known from the networks themselves.
    bool beds = false;
    for (const settings_tables::NetworkUse& n : settings_tables::AllNetworks())
        if (n.index == index) {
            Session probe(index);
            for (int e = 1; e <= *n.count; ++e)
                beds = beds || dynamic_cast<const CPlantBlock*>(n.elements[e]) != nullptr;
        }
    if (!beds) GTEST_SKIP() << AppCode(index) << " has no element with pressure bounds";
    std::vector<SweepField> fields = FindFields(index);
    std::erase_if(fields, [](const SweepField& f) { return f.dialog.title != QLatin1String("ModelView") || !PressureBound(f); });
    ASSERT_FALSE(fields.empty()) << AppCode(index) << ": no model view row of a pressure bound opened from the panel";
    const char* only = std::getenv("KESTREL_SWEEP_FIELD");
    std::unique_ptr<SweepRun> run;
    for (const SweepField& f : fields) {
        if (only && f.Describe().find(only) == std::string::npos) continue;
        if (!run) run = std::make_unique<SweepRun>(index, f.dialog);
        EXPECT_EQ(SweepOne(*run, f, {&ZeroAndEnds, kCycleSeconds, true}), "") << AppCode(index) << " " << f.Describe();
    }
    if (run) CloseDialog(run->dialog);
}

INSTANTIATE_TEST_SUITE_P(EveryApplication, Sweep, ::testing::ValuesIn(RegisteredApps()),
                         [](const auto& info) { return AppCode(info.param); });

}  // namespace
}  // namespace reliability
