// Which values of an element kind are results, found from behaviour and compared with what the
// kind declares (readOnly in its ranges): a value is a result when its own step writes it and
// never reads it, that is, when a value put there before a step leaves every value after the
// step as it is without it, and is itself gone. Every value of each kind is tried: the tank
// network's junction and tanks over a step with the flows taken at their demand, an adsorber
// column in each of its seven modes, and an end element that passes its values on.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ColumnSetup.h"
#include "plant/Plant_Block.h"
#include "plant/Plant_MixSplit.h"
#include "plant/Plant_Tank.h"

namespace {

enum class Family { Set, Prop, Stream };

struct ValueAt {
    Family family;
    int s, i;   // stream (Stream only), index
};

double& Value(cPlantElement& e, const ValueAt& v)
{
    return v.family == Family::Set ? e.Set[v.i] : v.family == Family::Prop ? e.Prop[v.i] : e.OutStrProp[v.s][v.i];
}

cValueRange KindRange(const cPlantElement& e, const ValueAt& v)
{
    return v.family == Family::Set ? e.SetRange(v.i) : v.family == Family::Prop ? e.PropRange(v.i)
                                                                                : e.OutStrPropRange(v.s, v.i);
}

std::string Name(const ValueAt& v)
{
    const char* f = v.family == Family::Set ? "Set " : v.family == Family::Prop ? "Prop " : "stream ";
    return f + (v.family == Family::Stream ? std::to_string(v.s) + " " : std::string()) + std::to_string(v.i);
}

// Every value of every element and what the flow program is handed, bit for bit.
std::vector<std::uint64_t> State(const std::vector<cPlantElement*>& elements)
{
    std::vector<std::uint64_t> bits;
    auto add = [&](double v) { bits.push_back(std::bit_cast<std::uint64_t>(v)); };
    for (const cPlantElement* e : elements) {
        for (int i = 1; i <= cPlantElement::kMaxValues; ++i) {
            add(e->Set[i]);
            add(e->Prop[i]);
        }
        for (int s = 1; s <= cPlantElement::kMaxStreams; ++s)
            for (int j = 1; j <= cPlantElement::kMaxValues; ++j) add(e->OutStrProp[s][j]);
        for (int k = 0; k < cPlantElement::kFlowSlots; ++k) {
            add(e->FlowMode[k]);
            add(e->FlowHi[k]);
            add(e->FlowLo[k]);
            add(e->FlowDemand[k]);
        }
    }
    return bits;
}

// A number within the value's range that differs from v and from what the step writes there
// untouched (after), so a value written is seen to be.
double Another(const cValueRange& r, double v, double after)
{
    const double base = IsDefined(v) ? v : 0.0;
    const double step = 0.1 * std::max(1.0, std::fabs(base));
    for (double p : {base + step, base - step, base + 0.37 * step, r.lo, r.hi, 0.5 * (r.lo + r.hi)})
        if (r.Nearest(p) != v && r.Nearest(p) != after) return r.Nearest(p);
    return r.hi;
}

// A network made anew, its element `which` to be tried, and one step of it.
struct Trial {
    std::function<std::vector<cPlantElement*>()> make;   // owned by the trial's caller
    int which;
    std::function<void(const std::vector<cPlantElement*>&)> step;
};

// True when the value is a result of the step in every trial.
bool ResultInEvery(const std::vector<Trial>& trials, const ValueAt& v)
{
    for (const Trial& t : trials) {
        const std::vector<cPlantElement*> twin = t.make();
        const std::vector<cPlantElement*> tried = t.make();
        t.step(twin);
        double& value = Value(*tried[t.which], v);
        const double put = Another(KindRange(*tried[t.which], v), value, Value(*twin[t.which], v));
        value = put;
        t.step(tried);
        const bool gone = Value(*tried[t.which], v) != put;
        const bool same = State(twin) == State(tried);
        for (cPlantElement* e : twin) delete e;
        for (cPlantElement* e : tried) delete e;
        if (!gone || !same) return false;
    }
    return true;
}

// tank 1 (a source) -> junction 2 -> tank 3 (a sink), the tanks as the networks build them.
std::vector<cPlantElement*> SmallNetwork(double level1, double level3)
{
    cPlantElement::ResetElementCount();
    auto* t1 = new CPlantTank;
    auto* j = new CPlantMixSplit;
    auto* t3 = new CPlantTank;
    j->ConnectInput(1, t1, 1);
    t3->ConnectInput(1, j, 1);
    t1->Set[2] = 3.0;     // FtotINSP
    t1->Set[3] = 10.0;    // FtotIN Max
    t3->Prop[3] = 8.0;    // FtotOUT Max
    t3->Prop[2] = 2.0;    // FtotOUTSP
    t1->Prop[5] = level1;
    t3->Prop[5] = level3;
    t3->Prop[4] = 1.0;    // O/F Level: below the level, so the sink overflows
    j->OutStrProp[1][3] = UNDEFINED;
    j->OutStrProp[1][5] = -2.5;   // a fixed rate
    cPlantElement* all[] = {nullptr, t1, j, t3};
    NormaliseValueCounts(all, 3);
    return {t1, j, t3};
}

// One network step with every flow taken at its demand (within its bounds), as a flow program
// without other constraints would settle them.
void NetworkStep(const std::vector<cPlantElement*>& elements)
{
    for (cPlantElement* e : elements) e->CalcFlowLimits(1.0);
    for (cPlantElement* e : elements)
        for (int k = 0; k < cPlantElement::kFlowSlots; ++k) {
            double f = IsDefined(e->FlowDemand[k]) ? e->FlowDemand[k] : 0.0;
            if (IsDefined(e->FlowHi[k])) f = std::min(f, e->FlowHi[k]);
            if (IsDefined(e->FlowLo[k])) f = std::max(f, e->FlowLo[k]);
            e->SetFlow(k, f);
        }
    for (cPlantElement* e : elements) e->Integrate(1.0);
}

struct KindCase {
    const char* what;
    std::vector<Trial> trials;
    std::vector<ValueAt> values;
};

std::vector<ValueAt> SetPropStreams(int nSet, int nProp, std::vector<int> streams, int nStream)
{
    std::vector<ValueAt> v;
    for (int i = 1; i <= nSet; ++i) v.push_back({Family::Set, 0, i});
    for (int i = 1; i <= nProp; ++i) v.push_back({Family::Prop, 0, i});
    for (int s : streams)
        for (int i = 1; i <= nStream; ++i) v.push_back({Family::Stream, s, i});
    return v;
}

std::vector<cPlantElement*> Column(int mode)
{
    cPlantElement::ResetElementCount();
    auto* b = new CPlantBlock;
    NineCells(mode).ApplyTo(*b);
    return {b};
}

std::vector<cPlantElement*> EndElement()
{
    cPlantElement::ResetElementCount();
    auto* b = new CPlantBlock;
    b->Set[1] = 0.0;
    for (int i = 1; i <= 18; ++i) b->Prop[i] = 0.5 * i;
    return {b};
}

const std::vector<KindCase>& Kinds()
{
    static const std::vector<KindCase> kinds = [] {
        std::vector<Trial> network;
        for (auto [l1, l3] : {std::pair{5.0, 3.0}, std::pair{0.0, 12.0}})
            for (int which : {0, 1, 2})
                network.push_back({[=] { return SmallNetwork(l1, l3); }, which, NetworkStep});
        auto only = [&](int which) {
            std::vector<Trial> t;
            for (const Trial& n : network)
                if (n.which == which) t.push_back(n);
            return t;
        };
        std::vector<Trial> column;
        for (int mode = 1; mode <= 7; ++mode)
            column.push_back({[=] { return Column(mode); }, 0, [](const auto& e) { e[0]->Simulate(0.5); }});
        const std::vector<Trial> end{{EndElement, 0, [](const auto& e) { e[0]->Simulate(0.5); }}};
        return std::vector<KindCase>{
            {"source tank", only(0), SetPropStreams(5, 5, {1}, 5)},
            {"junction", only(1), SetPropStreams(5, 5, {1}, 5)},
            {"sink tank", only(2), SetPropStreams(5, 5, {}, 5)},
            {"adsorber column", column, SetPropStreams(16, 18, {1, 5, 9}, 5)},
            {"end element", end, SetPropStreams(16, 18, {1}, 18)},
        };
    }();
    return kinds;
}

class ResultValuesTest : public ::testing::TestWithParam<int> {};

TEST_P(ResultValuesTest, AKindDeclaresReadOnlyExactlyTheValuesItsStepWritesAndNeverReads)
{
    const KindCase& k = Kinds()[static_cast<std::size_t>(GetParam())];
    SCOPED_TRACE(k.what);
    int results = 0;
    for (const ValueAt& v : k.values) {
        const bool result = ResultInEvery(k.trials, v);
        results += result;
        const std::vector<cPlantElement*> made = k.trials.front().make();
        const bool declared = KindRange(*made[k.trials.front().which], v).readOnly;
        for (cPlantElement* e : made) delete e;
        EXPECT_EQ(declared, result) << Name(v) << (result ? " is a result" : " is not a result");
    }
    EXPECT_GT(results, 0) << "the step writes something";
}

INSTANTIATE_TEST_SUITE_P(Kinds, ResultValuesTest, ::testing::Range(0, 5),
                         [](const auto& info) {
                             std::string name = Kinds()[static_cast<std::size_t>(info.param)].what;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

}  // namespace
