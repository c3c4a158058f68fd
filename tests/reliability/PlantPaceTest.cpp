// PLANT f/b runs at real time against the real plant, whatever the operator does on the page:
// the SPEED slider nudged or dragged and PLANT f/b clicked again change neither simulated time
// nor the exchanges (a twin run without the acts is the reference), and the slider's thumb is
// back at 1 after every tick. The exchanges come an interval apart on the wall clock, from the
// choice of PLANT f/b on, through Step Mode's holds and releases, wherever in a second the
// operator acts; RESET's exchange comes where docs/file-io.md says.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "Session.h"
#include "apps/common/StandardOps.h"
#include "shell/kestrel.h"

namespace reliability {
namespace {

constexpr int kTicksPerSecond = 5;
constexpr double kTick = 1.0 / kTicksPerSecond;

int g_exchanges = 0;
void CountExchange(int, int, const cAnalogInput*, int, const cAnalogOutput*, int) { ++g_exchanges; }

// What one tick left: simulated time, the exchange clock, the exchanges it ran, and when it came
// on the harness's clock (whole seconds from the session's start, a tick a fifth of a second).
struct TickRecord {
    double time, nextIO;
    int exchanges;
    double wall;
    bool lag;
    bool operator==(const TickRecord& o) const { return time == o.time && nextIO == o.nextIO && exchanges == o.exchanges; }
};

// Drives a session's ticks five a wall second and records each one. Acts come between ticks:
// Tick() runs the next tick of the present second, the first of a new second after the fifth.
class Ticker {
public:
    explicit Ticker(Session& s) : m_s(s) { SetExchangeTableObserver(CountExchange); }
    ~Ticker() { SetExchangeTableObserver(nullptr); }
    Ticker(const Ticker&) = delete;
    Ticker& operator=(const Ticker&) = delete;

    // After a second's last tick, the clock moves on to the next second (its first tick not run).
    void StartSecond()
    {
        if (m_k < kTicksPerSecond) return;
        m_s.Harness().Advance(1);
        ++m_second;
        m_k = 0;
    }
    void Tick()
    {
        StartSecond();
        g_exchanges = 0;
        m_s.Harness().Tick();
        records.push_back({theApp.m_dTime, theApp.m_dNextIO, g_exchanges, Wall(), theApp.m_bLag});
        ++m_k;
        if (afterTick) afterTick();
    }
    void Ticks(int n)
    {
        for (int k = 0; k < n; ++k) Tick();
    }
    // To the end of the present second (after its last tick), then `n` whole seconds.
    void Seconds(int n) { Ticks(kTicksPerSecond - m_k + n * kTicksPerSecond); }
    // The wall time of the next tick: acts now come this close before it.
    double Wall() const { return m_second + kTick * m_k; }
    double NextTickWall() const { return m_k == kTicksPerSecond ? m_second + 1.0 : Wall(); }

    std::vector<TickRecord> records;
    std::function<void()> afterTick;

private:
    Session& m_s;
    int m_second = 0, m_k = kTicksPerSecond;
};

void ChooseSource(Session& s, int source)
{
    s.Panel().ClickPosition(s.SourceSwitch(), s.SourcePosition(source));
}

// ---- the slider and the source switch ------------------------------------------------------

class PlantPace : public ::testing::TestWithParam<int> {};

// The run under PLANT f/b, with or without the operator's acts: a nudge of SPEED to 1.5, 2 and
// 10 at a second's start and after its last tick, a drag of three seconds with a move before
// every tick, PLANT f/b clicked again in the middle of a second and after its last tick.
std::vector<TickRecord> RunUnderPlant(int index, bool acts, std::string* thumbProblem)
{
    Session s(index);
    const int speed = s.Slider(SliderRole::Speed);
    Ticker t(s);
    t.Seconds(2);
    ChooseSource(s, 2);
    EXPECT_TRUE(theApp.m_bPlantFb);
    int actsSinceTick = 0;
    t.afterTick = [&] {
        // From the refresh after any act the thumb shows the speed of the real plant, 1.
        if (acts && speed && actsSinceTick && s.Panel().SliderValue(speed) != 1.0 && thumbProblem->empty()) {
            std::ostringstream m;
            m << "the SPEED thumb at " << s.Panel().SliderValue(speed) << " after the refresh at " << t.Wall();
            *thumbProblem = m.str();
        }
        actsSinceTick = 0;
    };
    const auto act = [&](const std::function<void()>& f) {
        if (!acts) return;
        f();
        ++actsSinceTick;
    };
    const auto nudge = [&](double v) {
        if (speed) act([&] { s.Panel().Drag(speed, s.Panel().FractionOf(speed, v)); });
    };
    t.Seconds(2);
    for (double v : {1.5, 2.0, 10.0}) {
        nudge(v);   // after a second's last tick
        t.StartSecond();
        nudge(v);   // at the next second's start, before its first tick
        t.Seconds(1);
    }
    // A drag of three seconds: a move before every tick, to one end or the other.
    std::vector<double> moves;
    for (int k = 0; k < 3 * kTicksPerSecond; ++k) moves.push_back(s.Panel().FractionOf(speed, k % 2 ? 2.0 : 10.0));
    if (acts && speed) {
        ++actsSinceTick;
        s.Panel().DragHeld(speed, moves, [&] {
            ++actsSinceTick;
            t.Tick();
        });
    } else {
        t.Ticks(static_cast<int>(moves.size()));
    }
    t.Seconds(1);
    t.Ticks(2);
    act([&] { ChooseSource(s, 2); });   // in the middle of a second
    t.Seconds(0);
    act([&] { ChooseSource(s, 2); });   // after its last tick
    t.Seconds(4);
    return t.records;
}

TEST_P(PlantPace, TheSliderAndTheSourceSwitchLeaveRealTimeAlone)
{
    {
        Session probe(GetParam());
        if (probe.SourcePosition(2) < 0) GTEST_SKIP() << "no PLANT f/b";
    }
    std::string thumb;
    const std::vector<TickRecord> twin = RunUnderPlant(GetParam(), false, &thumb);
    const std::vector<TickRecord> acted = RunUnderPlant(GetParam(), true, &thumb);
    ASSERT_EQ(acted.size(), twin.size());
    for (std::size_t k = 0; k < twin.size(); ++k) {
        if (acted[k] == twin[k]) continue;
        ADD_FAILURE() << "at wall " << twin[k].wall << " s: simulated time " << acted[k].time << " against "
                      << twin[k].time << " without the acts, exchange clock " << acted[k].nextIO << " against "
                      << twin[k].nextIO << ", exchanges in the tick " << acted[k].exchanges << " against "
                      << twin[k].exchanges;
        break;
    }
    EXPECT_EQ(thumb, "");
}

INSTANTIATE_TEST_SUITE_P(EveryApplication, PlantPace, ::testing::ValuesIn(RegisteredApps()),
                         [](const ::testing::TestParamInfo<int>& info) { return AppCode(info.param); });

// ---- the exchanges' pace ------------------------------------------------------------------

// The exchange times of a run, each with the tick's wall time.
std::vector<double> ExchangeTimes(const std::vector<TickRecord>& records, std::size_t from = 0)
{
    std::vector<double> times;
    for (std::size_t k = from; k < records.size(); ++k)
        for (int n = 0; n < records[k].exchanges; ++n) times.push_back(records[k].wall);
    return times;
}

// No two exchanges closer than the interval less a tick (a tick's jitter on the wall clock).
void ExpectAnIntervalApart(const std::vector<double>& times, double interval, const std::string& what)
{
    for (std::size_t k = 1; k < times.size(); ++k)
        EXPECT_GE(times[k] - times[k - 1], interval - kTick - 1e-9)
            << what << ": exchanges at " << times[k - 1] << " s and " << times[k] << " s";
}

class ExchangePace : public ::testing::TestWithParam<const char*> {
protected:
    int Index() const
    {
        for (int index : RegisteredApps())
            if (AppCode(index) == GetParam()) return index;
        return 0;
    }
};

// PLANT f/b chosen before each tick of a second; then Step Mode holds time (3 s STEPs), STEP
// comes in the middle of a second and at a second's start, and Step Mode is released in the
// middle of a second.
TEST_P(ExchangePace, FromTheChoiceThroughHoldsNoTwoComeCloserThanTheInterval)
{
    for (int point = 0; point < kTicksPerSecond; ++point) {
        SCOPED_TRACE(::testing::Message() << "PLANT f/b chosen before tick " << point << " of a second");
        Session s(Index());
        const double interval = theApp.m_dIOInterval;
        Ticker t(s);
        t.Seconds(2);
        t.Ticks(point);
        const double chosen = t.NextTickWall();
        ChooseSource(s, 2);
        const std::size_t from = t.records.size();
        t.Seconds(8);
        const std::vector<double> first = ExchangeTimes(t.records, from);
        ASSERT_FALSE(first.empty());
        EXPECT_LE(first[0] - chosen, interval + kTick + 1e-9) << "the first exchange, after the choice at " << chosen;
        theApp.m_dStepInterval = 3;
        s.Panel().Click(s.Button("Step Mode"));
        t.Seconds(6);
        t.Ticks(2);
        s.Panel().Click(s.Button("STEP"));
        t.Seconds(5);
        s.Panel().Click(s.Button("STEP"));
        t.Seconds(4);
        t.Ticks(3);
        s.Panel().Click(s.Button("Step Mode"));
        t.Seconds(8);
        for (const TickRecord& r : t.records) {
            EXPECT_LE(r.exchanges, 1) << "in the tick at " << r.wall;
            EXPECT_FALSE(r.lag) << "LAG lit in the tick at " << r.wall << ": nothing fell behind";
        }
        ExpectAnIntervalApart(ExchangeTimes(t.records, from), interval, "after the choice");
    }
}

// PLANT f/b chosen while Step Mode holds time: nothing runs until STEP; STEP at a second's start
// runs one exchange in the tick after it, STEP in the middle of a second none in that second and
// one at the first tick of the next.
TEST_P(ExchangePace, ChosenWhileHeldTheFirstExchangeComesAfterStep)
{
    for (const bool midSecond : {false, true}) {
        SCOPED_TRACE(midSecond ? "STEP in the middle of a second" : "STEP at a second's start");
        Session s(Index());
        if (!s.Button("Step Mode")) GTEST_SKIP() << "no Step Mode";
        const double interval = theApp.m_dIOInterval;
        Ticker t(s);
        theApp.m_dStepInterval = 3;
        s.Panel().Click(s.Button("Step Mode"));
        t.Seconds(5);
        ASSERT_GE(theApp.m_dTime, theApp.m_dHold) << "held";
        t.Ticks(2);
        ChooseSource(s, 2);
        t.Seconds(2);
        if (midSecond) t.Ticks(2);
        const std::size_t from = t.records.size();
        EXPECT_EQ(ExchangeTimes(t.records).size(), 0u) << "an exchange while held";
        s.Panel().Click(s.Button("STEP"));
        t.Ticks(1);
        if (midSecond) {
            t.Seconds(0);
            EXPECT_EQ(ExchangeTimes(t.records, from).size(), 0u) << "in the rest of STEP's second";
            t.Ticks(1);
        }
        EXPECT_EQ(t.records.back().exchanges, 1) << "in the first tick that runs";
        t.Seconds(6);
        ExpectAnIntervalApart(ExchangeTimes(t.records, from), interval, "after STEP");
    }
}

// RESET under PLANT f/b, clicked before each tick of a second: the tick after the click runs
// the restart's exchange; the next comes at the first tick of a second, within an interval of
// simulated time of the restart, and from it on they come an interval apart again.
TEST_P(ExchangePace, ResetsExchangeComesInTheTickAfterTheClick)
{
    for (int point = 0; point < kTicksPerSecond; ++point) {
        SCOPED_TRACE(::testing::Message() << "RESET before tick " << point << " of a second");
        Session s(Index());
        const double interval = theApp.m_dIOInterval;
        Ticker t(s);
        t.Seconds(1);
        ChooseSource(s, 2);
        t.Seconds(5);
        t.Ticks(point);
        s.Panel().Click(s.Button("RESET"));
        const std::size_t from = t.records.size();
        t.Ticks(1);
        EXPECT_EQ(t.records.back().exchanges, 1) << "in the tick after RESET";
        t.Seconds(8);
        const std::vector<double> after = ExchangeTimes(t.records, from);
        ASSERT_GE(after.size(), 3u);
        EXPECT_DOUBLE_EQ(after[1], std::floor(after[1])) << "the next at a second's first tick";
        EXPECT_LE(after[1] - after[0], interval + 1e-9) << "the next within an interval";
        ExpectAnIntervalApart(std::vector<double>(after.begin() + 1, after.end()), interval, "after the restart's");
    }
}

INSTANTIATE_TEST_SUITE_P(OneTwoAndThreeSecondExchanges, ExchangePace,
                         ::testing::Values("MED", "OSP", "DFS", "CRA", "FRP"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace reliability
