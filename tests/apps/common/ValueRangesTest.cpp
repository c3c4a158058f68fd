// Every application's entries have ranges that hold what the application itself puts in them:
// each SETTINGS field has finite ends around its restart value (a positive-sum group sums
// above 0), and each element value of each plant network lies within its range after the
// selection (or holds the undefined mark of a value not set).
#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "MessageTicks.h"
#include "DialogFixture.h"   // tests/platform/dialogs
#include "SettingsTables.h"
#include "ShellHarness.h"
#include "daq/MessageBox.h"
#include "plant/Plant_Block.h"
#include "plant/Plant_Tank.h"

namespace {

using kestrel::dialogs::NumberRange;
using kestrel::dialogs::SettingsField;

double ValueOf(const SettingsField& f)
{
    return std::visit([](auto* p) { return static_cast<double>(*p); }, f.value);
}

class ValueRangesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        shelltest::ShellHarness::CopyAllData();
    }
    shelltest::ShellHarness h;
};

TEST_F(ValueRangesTest, EverySettingsFieldHasFiniteEndsAroundItsRestartValue)
{
    for (const settings_tables::SettingsUse& use : settings_tables::AllSettingsTables()) {
        SCOPED_TRACE(use.code);
        h.Select(use.index);
        const kestrel::dialogs::SettingsTable& table = use.table();
        ASSERT_FALSE(table.fields.empty());
        for (const SettingsField& f : table.fields) {
            SCOPED_TRACE(std::string(f.name) + " (" + std::to_string(f.id) + ")");
            EXPECT_TRUE(f.range.IsBounded()) << f.range.minimum << " .. " << f.range.maximum;
            EXPECT_TRUE(f.range.Contains(ValueOf(f))) << ValueOf(f);
        }
        for (const auto& group : table.positiveSums) {
            double sum = 0.0;
            for (int id : group.ids)
                for (const SettingsField& f : table.fields)
                    if (f.id == id) sum += ValueOf(f);
            EXPECT_GT(sum, 0.0);
        }
    }
}

// A message names its field by the name in the table: within a dialog no two fields share
// one, so a dialog with several controllers or curves says which ("alpha, controller 2").
TEST_F(ValueRangesTest, EverySettingsFieldHasANameOfItsOwn)
{
    for (const settings_tables::SettingsUse& use : settings_tables::AllSettingsTables()) {
        SCOPED_TRACE(use.code);
        h.Select(use.index);
        std::map<std::string, int> ids;
        for (const SettingsField& f : use.table().fields) {
            ASSERT_NE(f.name, nullptr);
            EXPECT_NE(std::string(f.name), "") << f.id;
            const auto [at, added] = ids.emplace(f.name, f.id);
            EXPECT_TRUE(added) << "\"" << f.name << "\" names fields " << at->second << " and " << f.id;
        }
    }
}

// CRA's four PID loops share their columns: the message names the controller as well.
TEST_F(ValueRangesTest, CraNamesTheControllerOfARefusedTuning)
{
    h.Select(21);
    cCRA& cra = theApp.m_CRA;
    cra.OpenSettings();
    dialog_fixture::Type(cra.pSettingsDlg, 283, "2");   // alpha of the row "Controller 2"
    dialog_fixture::Press(cra.pSettingsDlg, kestrel::dialogs::IDC_SETTINGS_UPDATE);
    dialog_fixture::Type(cra.pSettingsDlg, 283, "0,5");
    dialog_fixture::Press(cra.pSettingsDlg, kestrel::dialogs::IDC_SETTINGS_UPDATE);
    const std::vector<std::string> messages = test_messages::Take();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "Please enter a number from 0 to 1 for \"alpha, controller 2\".");
    EXPECT_EQ(messages[1], "Please enter a number from 0 to 1 for \"alpha, controller 2\". Please use a point for "
                           "the decimal point (\"0.5\").");
    dialog_fixture::Press(cra.pSettingsDlg, kestrel::dialogs::IDC_SETTINGS_CANCEL);
    kestrel::dialogs::DestroySettingsDialog(cra.pSettingsDlg);
}

// The ends of a range as a message writes them: the shortest text of 15 significant digits.
std::string EndText(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", v);
    return text;
}

// Every field of every application's SETTINGS refuses a box that holds no number (letters,
// emptied, a number too large to hold) in the very words it refuses a number beyond its range
// in: one message naming the field and its range ("ratio band" of DFS emptied, a TIS field
// given "1e999"), the value kept. A flag takes 0 and 1
// only: 2, -1 and 0.5 are refused naming 0 to 1 (a 2 read as on would store what was not typed).
TEST_F(ValueRangesTest, EveryRefusalOfAFieldNamesItsRange)
{
    for (const settings_tables::SettingsUse& use : settings_tables::AllSettingsTables()) {
        SCOPED_TRACE(use.code);
        h.Select(use.index);
        const kestrel::dialogs::SettingsTable& table = use.table();
        kestrel::dialogs::CSettingsDialog* dlg = nullptr;
        for (const SettingsField& f : table.fields) {
            SCOPED_TRACE(f.name);
            const bool flag = std::holds_alternative<bool*>(f.value);
            const bool whole = !std::holds_alternative<double*>(f.value);
            const std::string message = std::string("Please enter a ") + (whole ? "whole number" : "number") + " from " +
                                        EndText(f.range.minimum) + " to " + EndText(f.range.maximum) + " for \"" +
                                        f.name + "\".";
            std::vector<std::string> refused{"abc", "", "1e999", whole ? "99999999999" : "-1e999"};
            if (flag) {
                refused.insert(refused.end(), {"2", "-1", "0.5"});
            } else {
                const double beyond = f.range.maximum + std::max(1.0, f.range.maximum - f.range.minimum);
                refused.push_back(whole ? std::to_string(static_cast<long long>(beyond)) : EndText(beyond));
            }
            const double before = ValueOf(f);
            // Shown afresh (Cancel, SETTINGS): no other field holds anything typed.
            if (dlg) dialog_fixture::Press(dlg, kestrel::dialogs::IDC_SETTINGS_CANCEL);
            kestrel::dialogs::OpenSettingsDialog(dlg, table);
            for (const std::string& typed : refused) {
                SCOPED_TRACE("\"" + typed + "\"");
                dialog_fixture::Type(dlg, f.id, QString::fromStdString(typed));
                dialog_fixture::Press(dlg, kestrel::dialogs::IDC_SETTINGS_UPDATE);
                EXPECT_EQ(test_messages::Take(), std::vector<std::string>{message});
                EXPECT_EQ(ValueOf(f), before);
            }
        }
        kestrel::dialogs::DestroySettingsDialog(dlg);
    }
}

// OSP's weights are the scheduler's shares: a set of them that sums to 0 is refused whole.
TEST_F(ValueRangesTest, OspRefusesWeightsWithoutAPositiveSum)
{
    h.Select(23);
    cOSP& osp = theApp.m_OSP;
    const std::vector<double> before(std::begin(osp.dW), std::end(osp.dW));
    osp.OpenSettings();
    for (int w : {292, 293, 294, 295}) dialog_fixture::Type(osp.pSettingsDlg, w, "0");   // W1..W4
    dialog_fixture::Press(osp.pSettingsDlg, kestrel::dialogs::IDC_SETTINGS_UPDATE);
    EXPECT_EQ(test_messages::Take(), std::vector<std::string>{
                                         "Please enter numbers whose sum is above 0 for \"W1\", \"W2\", \"W3\" and \"W4\"."});
    EXPECT_EQ(std::vector<double>(std::begin(osp.dW), std::end(osp.dW)), before);
    dialog_fixture::Type(osp.pSettingsDlg, 294, "-1");
    dialog_fixture::Press(osp.pSettingsDlg, kestrel::dialogs::IDC_SETTINGS_UPDATE);
    EXPECT_EQ(test_messages::Take(), std::vector<std::string>{"Please enter a number from 0 to 1000000 for \"W3\"."});
    dialog_fixture::Type(osp.pSettingsDlg, 294, "5");
    dialog_fixture::Press(osp.pSettingsDlg, kestrel::dialogs::IDC_SETTINGS_UPDATE);
    EXPECT_EQ(test_messages::Take(), std::vector<std::string>{});
    EXPECT_EQ(std::vector<double>(std::begin(osp.dW), std::end(osp.dW)), (std::vector<double>{0, 0, 5, 0}));
    kestrel::dialogs::DestroySettingsDialog(osp.pSettingsDlg);
    std::copy(before.begin(), before.end(), osp.dW);   // the object outlives the test
}

using message_ticks::TicksInTheMessage;
using message_ticks::WhileMessageOpen;

// A field's background as drawn: inside the frame, right of the text.
std::string Drawn(QLineEdit* field)
{
    return field->grab().toImage().pixelColor(field->width() - 3, 3).name().toStdString();
}

// OSP's weights refused by their sum, with Kc PID1 typed as well, through the program's own
// message boxes: one message; the weights typed keep their "0", held and tinted, the others
// show what the application holds, which keeps its weights. Kc PID1 is read before the weights
// (template 156), so it is taken, and is in the application, and run on, while the message is
// open. A good weight typed afterwards, Update takes it all.
TEST_F(ValueRangesTest, OspWeightsRefusedByTheirSumKeepWhatWasTypedHeld)
{
    constexpr int kIdW[4] = {292, 293, 294, 295}, kIdKc1 = 275;
    const kestrel::dialogs::SettingsTable& table = OspSettings();
    const auto at = [&](int id) {
        return std::find_if(table.fields.begin(), table.fields.end(),
                            [id](const SettingsField& f) { return f.id == id; });
    };
    ASSERT_LT(at(kIdKc1), at(kIdW[0])) << "Kc PID1 is read before the weights";
    const struct {
        const char* name;
        double weights[4];     // the application's when SETTINGS opens
        const char* typed[4];  // W1..W4, nullptr: not typed
    } cases[] = {
        {"all four typed 0", {7, 18, 20, 7}, {"0", "0", "0", "0"}},
        {"one typed 0, the others 0 already", {0, 0, 5, 0}, {nullptr, nullptr, "0", nullptr}},
        {"two typed 0", {4, 0, 6, 0}, {"0", nullptr, "0", nullptr}},
    };
    const auto handler = kestrel::dialogs::GetDialogMessageHandler();
    kestrel::dialogs::SetDialogMessageHandler(KMessageBox);   // as the program routes it
    SetMessageBoxHandler(TicksInTheMessage);
    h.Select(23);
    cOSP& osp = theApp.m_OSP;
    const std::vector<double> defaults(std::begin(osp.dW), std::end(osp.dW));
    const double kc = osp.dKc[0];
    ASSERT_NE(kc, -3.0);
    std::vector<std::string>& messages = shelltest::Messages();
    const auto weights = [&] { return std::vector<double>(std::begin(osp.dW), std::end(osp.dW)); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<double> before(std::begin(c.weights), std::end(c.weights));
        std::copy(before.begin(), before.end(), osp.dW);
        osp.dKc[0] = kc;
        h.RunSeconds(1, 2);
        osp.OpenSettings();
        kestrel::dialogs::CSettingsDialog* dlg = osp.pSettingsDlg;
        ASSERT_NE(dlg, nullptr);
        const std::string live = Drawn(dlg->Edit(kIdKc1));
        dialog_fixture::Type(dlg, kIdKc1, "-3");
        for (int k = 0; k < 4; ++k)
            if (c.typed[k]) dialog_fixture::Type(dlg, kIdW[k], c.typed[k]);
        double kcAtMessage = 0.0, kcRunOn = 0.0;
        std::vector<double> weightsAtMessage, weightsRunOn;
        WhileMessageOpen() = [&] {
            kcAtMessage = osp.dKc[0];
            weightsAtMessage = weights();
            h.RunSeconds(2, 2);
            kcRunOn = osp.pid.lastSeen[0].Kc;
            weightsRunOn.assign(std::begin(osp.dWSeen), std::end(osp.dWSeen));
        };
        messages.clear();
        dialog_fixture::Press(dlg, kestrel::dialogs::IDC_SETTINGS_UPDATE);
        WhileMessageOpen() = nullptr;
        ASSERT_EQ(messages, std::vector<std::string>{
                                "Please enter numbers whose sum is above 0 for \"W1\", \"W2\", \"W3\" and \"W4\"."});
        EXPECT_EQ(kcAtMessage, -3.0) << "taken before the message";
        EXPECT_EQ(kcRunOn, -3.0) << "the ticks in the message run on it";
        EXPECT_EQ(weightsAtMessage, before);
        EXPECT_EQ(weightsRunOn, before);
        EXPECT_EQ(weights(), before) << "the application keeps its weights";
        EXPECT_EQ(osp.dKc[0], -3.0);
        EXPECT_EQ(dlg->Edit(kIdKc1)->text(), "-3");
        EXPECT_FALSE(dlg->Edit(kIdKc1)->IsHeld());
        EXPECT_EQ(Drawn(dlg->Edit(kIdKc1)), live);
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(k + 1);
            kestrel::dialogs::NumberEdit* box = dlg->Edit(kIdW[k]);
            if (c.typed[k]) {
                EXPECT_EQ(box->text(), c.typed[k]);
                EXPECT_TRUE(box->IsHeld());
                EXPECT_TRUE(box->property("held").toBool());
                EXPECT_NE(Drawn(box), live) << "tinted";
            } else {
                EXPECT_EQ(box->text().toDouble(), before[k]);
                EXPECT_FALSE(box->IsHeld());
                EXPECT_EQ(Drawn(box), live);
            }
        }

        // A good weight in the first box typed.
        messages.clear();
        const int mended = static_cast<int>(std::find_if(std::begin(c.typed), std::end(c.typed),
                                                         [](const char* t) { return t != nullptr; }) -
                                            std::begin(c.typed));
        dialog_fixture::Type(dlg, kIdW[mended], "2");
        dialog_fixture::Press(dlg, kestrel::dialogs::IDC_SETTINGS_UPDATE);
        EXPECT_TRUE(messages.empty());
        std::vector<double> taken = before;
        for (int k = 0; k < 4; ++k)
            if (c.typed[k]) taken[k] = k == mended ? 2.0 : 0.0;
        EXPECT_EQ(weights(), taken);
        for (int w : kIdW) EXPECT_FALSE(dlg->Edit(w)->IsHeld()) << w;
        kestrel::dialogs::DestroySettingsDialog(osp.pSettingsDlg);
    }
    SetMessageBoxHandler(shelltest::RecordMessage);
    kestrel::dialogs::SetDialogMessageHandler(handler);
    std::copy(defaults.begin(), defaults.end(), osp.dW);   // the object outlives the test
    osp.dKc[0] = kc;
}

// Every field that sets a sample period, in every application's SETTINGS: the fields over the
// applications' period members (the practicals' DMC interval) and any field with a period's
// range. Typing 0 (a period that would stop the clock) is refused with one message and the
// period kept; a period of some seconds is taken.
TEST_F(ValueRangesTest, EveryPeriodFieldRefusesZero)
{
    using kestrel::dialogs::range::kPeriod;
    const std::vector<const double*> periodMembers{&theApp.m_STR.dT, &theApp.m_SRE.dT};
    std::set<const double*> seen;
    for (const settings_tables::SettingsUse& use : settings_tables::AllSettingsTables()) {
        SCOPED_TRACE(use.code);
        h.Select(use.index);
        const kestrel::dialogs::SettingsTable& table = use.table();
        for (const SettingsField& f : table.fields) {
            double* const* member = std::get_if<double*>(&f.value);
            const bool periodMember =
                member && std::find(periodMembers.begin(), periodMembers.end(), *member) != periodMembers.end();
            const bool periodRange = f.range.minimum == kPeriod.minimum && f.range.maximum == kPeriod.maximum;
            if (!periodMember && !periodRange) continue;
            SCOPED_TRACE(f.name);
            ASSERT_NE(member, nullptr) << "a period is a number of seconds";
            seen.insert(*member);
            const double before = **member;
            kestrel::dialogs::CSettingsDialog* dlg = nullptr;
            kestrel::dialogs::OpenSettingsDialog(dlg, table);
            for (const char* typed : {"0", "0.0", "0.000001"}) {
                dialog_fixture::Type(dlg, f.id, typed);
                dialog_fixture::Press(dlg, kestrel::dialogs::IDC_SETTINGS_UPDATE);
                EXPECT_EQ(test_messages::Take().size(), 1u) << typed;
                EXPECT_EQ(**member, before) << typed;
            }
            dialog_fixture::Type(dlg, f.id, "7");
            dialog_fixture::Press(dlg, kestrel::dialogs::IDC_SETTINGS_UPDATE);
            EXPECT_EQ(test_messages::Take(), std::vector<std::string>{});
            EXPECT_EQ(**member, 7.0);
            kestrel::dialogs::DestroySettingsDialog(dlg);
            **member = before;
        }
    }
    for (const double* p : periodMembers) EXPECT_EQ(seen.count(p), 1u) << "a period member without its field";
}

// Every value of an element, with the range the element gives it: finite ends in order, and
// the value inside (or the undefined mark, where nothing has been set yet).
void ExpectValuesInRange(const cPlantElement& e, const std::string& where)
{
    auto check = [&](const cValueRange& r, double v, const std::string& what) {
        EXPECT_TRUE(std::isfinite(r.lo) && std::isfinite(r.hi) && r.lo <= r.hi) << where << " " << what;
        EXPECT_TRUE(r.Contains(v) || v == UNDEFINED) << where << " " << what << " = " << v;
    };
    for (int i = 1; i <= cPlantElement::kMaxValues; ++i) {
        check(e.SetRange(i), e.Set[i], std::string("Set ") + std::to_string(i) + " " + e.SetNames[i]);
        check(e.PropRange(i), e.Prop[i], std::string("Prop ") + std::to_string(i) + " " + e.PropNames[i]);
    }
    for (int s = 1; s <= cPlantElement::kMaxStreams; ++s)
        for (int j = 1; j <= cPlantElement::kMaxValues; ++j)
            check(e.OutStrPropRange(s, j), e.OutStrProp[s][j],
                  "stream " + std::to_string(s) + " value " + std::to_string(j) + " " + e.OutStrPropNames[s][j]);
}

TEST_F(ValueRangesTest, EveryElementValueLiesInItsRange)
{
    {
        cPlantElement::ResetElementCount();
        CPlantMixSplit junction;
        CPlantTank tank;
        CPlantBlock bed;
        ExpectValuesInRange(junction, "new junction");
        ExpectValuesInRange(tank, "new tank");
        ExpectValuesInRange(bed, "new bed");
    }
    for (const settings_tables::NetworkUse& use : settings_tables::AllNetworks()) {
        SCOPED_TRACE(use.code);
        h.Select(use.index);
        ASSERT_GT(*use.count, 0);
        for (int e = 1; e <= *use.count; ++e)
            if (const cPlantElement* el = use.elements[e]) ExpectValuesInRange(*el, "element " + std::to_string(e));
    }
}

}  // namespace
