// docs/file-io.md against the applications: for each of them its tables of "FileInput.txt"
// and "FileOutput.txt" give the counts the application's exchange sets, and, position by
// position, the channel its exchange table holds there (none: "unused") with its span and how
// the number is read or written. The tables as the code has them come from the exchange itself
// (SetExchangeTableObserver). Each application runs as a rig's programmer runs it: File-IO on,
// PLANT f/b chosen on its page's switch (SCD has none: no exchange), the rig reading and
// removing "FileOutput.txt" after each second, which gives the exchange interval; and, input by
// input, a run with a different number in the file: an input is used when anything the
// application writes, logs or shows in its trend's value column then differs.
//
// KESTREL_PRINT_FILEIO_TABLES=1 prints them in the page's form, the names left to fill.
#include <gtest/gtest.h>

#include <QTest>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ShellHarness.h"
#include "apps/common/StandardOps.h"
#include "platform/crt/CrtRand.h"
#include "platform/display/DisplayTest.h"
#include "res/Resource.h"
#include "shell/MainFrame.h"
#include "shell/RunControl.h"

using shelltest::ShellHarness;

// Named: the folder's suites build as one unit.
namespace file_io_page {

// One row of a table: the file's position (1 on), the span and the reading.
struct Row {
    int position = 0;
    double span = 0.0;       // NaN: none (an unused position, an on/off or computed output)
    std::string reading;     // the page's words for how the number is read or written
    bool operator==(const Row&) const = default;
};

struct Tables {
    std::vector<Row> inputs, outputs;
    std::vector<bool> used;       // per input: whether the application takes the file's number
    double interval = 0.0;        // seconds between exchanges; 0: no exchange
};

std::string Number(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

// How an input's number becomes the application's value, in the page's words.
std::string InputReading(const cAnalogInput& in)
{
    if (in.convert) return "converted";
    if (in.offset == 0.0 && in.scale == 1.0) return "x span";
    return "(x span - " + Number(in.offset) + ") x " + Number(in.scale);
}

std::string OutputReading(const cAnalogOutput& out)
{
    if (out.flag) return "on/off";
    if (out.compute) return "computed";
    return out.inverted ? "1 - value / span" : "value / span";
}

Tables g_seen;
bool g_observed = false;

void Observe(int nFileInputs, int nFileOutputs, const cAnalogInput* inputs, int nInputs, const cAnalogOutput* outputs,
             int nOutputs)
{
    Tables t;
    for (int p = 0; p < nFileInputs; ++p) {
        Row r{p + 1, NAN, "unused"};
        // The first row of a channel is its measurement (SCD reads its unmeasured values as
        // rows on channel 0 that take nothing from it).
        for (int i = nInputs - 1; i >= 0; --i)
            if (inputs[i].channel == p) r = {p + 1, inputs[i].span, InputReading(inputs[i])};
        t.inputs.push_back(r);
    }
    for (int p = 0; p < nFileOutputs; ++p) {
        Row r{p + 1, NAN, "0"};   // a position no channel writes: the exchange's cleared value
        for (int i = 0; i < nOutputs; ++i)
            if (outputs[i].channel == p) {
                const cAnalogOutput& o = outputs[i];
                r = {p + 1, o.flag || o.compute ? NAN : o.span, OutputReading(o)};
            }
        t.outputs.push_back(r);
    }
    g_seen = t;
    g_observed = true;
}

// What a run shows a rig and an operator: every "FileOutput.txt" the exchange wrote, the run
// log, and the trend's column of current values at the end.
struct Run {
    std::vector<double> exchangeTimes;
    std::vector<std::string> outputs;
    std::vector<std::string> log;
    std::string trendColumn;
    bool operator==(const Run& o) const { return outputs == o.outputs && log == o.log && trendColumn == o.trendColumn; }
};

// Clicks the position of the page's source switch labelled "PLANT..."; false: the page has none.
bool ChoosePlantOnPage()
{
    for (RegionHandle r : display_test::PageRegions(theApp.m_hPage))
        for (const auto& item : display_test::PaintedItems(r)) {
            if (item.kind != display_test::PaintedItem::kControl) continue;
            for (int p = 0; p < 6; ++p)
                if (display_test::ControlLabel(r, item.id, p).startsWith("PLANT")) {
                    QTest::mouseClick(display_test::RegionWidget(r), Qt::LeftButton, {},
                                      display_test::SwitchPositionRect(r, item.id, p).center());
                    return true;
                }
        }
    return false;
}

std::string TrendColumn()
{
    std::string s;
    for (RegionHandle r : display_test::PageRegions(theApp.m_hPage))
        for (const auto& item : display_test::PaintedItems(r))
            if (item.kind == display_test::PaintedItem::kValueColumn) s += item.label.toStdString() + "|";
    return s;
}

constexpr int kRunSeconds = 40;   // four exchanges of the longest interval, 13 of most

// Application `index` with File-IO on, the inputs `in` in "FileInput.txt", a run log line a
// second, PLANT f/b chosen on the page, kRunSeconds of one tick a second.
Run Drive(int index, const std::vector<double>& in)
{
    Run run;
    ShellHarness h;
    ShellHarness::CopyAllData();
    theApp.m_pMainWnd->OnCommand(ID_FILEIO_ON);
    crt::srand(1);   // SPR's and PSH's noise alike in every run
    h.Select(index);
    std::string text;
    for (double v : in) text += std::to_string(v) + "\n";
    ShellHarness::WriteFile("FileInput.txt", text);
    theApp.m_dLogInterval = 1;
    theApp.m_bLogging = true;
    theApp.OpenRunLog();
    ChoosePlantOnPage();
    for (int s = 0; s < kRunSeconds; ++s) {
        h.RunSeconds(1, 1);
        if (std::filesystem::exists("FileOutput.txt")) {
            run.exchangeTimes.push_back(theApp.m_dTime);
            run.outputs.push_back(ShellHarness::ReadFile("FileOutput.txt"));
            std::filesystem::remove("FileOutput.txt");
        }
    }
    run.trendColumn = TrendColumn();
    theApp.CloseRunLog();
    run.log = ShellHarness::ReadLines(h.LogName());
    theApp.m_bExitRequest = true;
    h.Tick();
    h.DeliverLaterMessages();
    shelltest::Messages().clear();
    return run;
}

// The tables the application's exchange holds, its interval, and which inputs it uses.
Tables TablesOfCode(int index, bool measureUse)
{
    const std::vector<double> base(16, 0.5);
    SetExchangeTableObserver(Observe);
    g_observed = false;
    g_seen = {};
    const Run run = Drive(index, base);
    SetExchangeTableObserver(nullptr);
    Tables t = g_observed ? g_seen : Tables{};
    EXPECT_EQ(g_observed, !run.exchangeTimes.empty()) << "the exchange and \"FileOutput.txt\" disagree";
    const std::size_t n = run.exchangeTimes.size();
    if (n > 1) t.interval = (run.exchangeTimes.back() - run.exchangeTimes.front()) / static_cast<double>(n - 1);
    if (!measureUse) return t;
    for (std::size_t k = 0; k < t.inputs.size(); ++k) {
        std::vector<double> in = base;
        in[k] = 0.2;
        t.used.push_back(!(Drive(index, in) == run));
    }
    return t;
}

std::vector<std::string> Cells(const std::string& line)
{
    std::vector<std::string> cells;
    std::stringstream in(line.substr(1));
    for (std::string c; std::getline(in, c, '|');) {
        const auto b = c.find_first_not_of(' '), e = c.find_last_not_of(' ');
        cells.push_back(b == std::string::npos ? "" : c.substr(b, e - b + 1));
    }
    return cells;
}

// The page's tables by application code: under "### CODE", rows "| in 1 | name | span | reading |"
// and "| out 1 | ... |"; a span "-" is none. The page writes "×" and "−" where the test has x and -.
std::map<std::string, Tables> TablesOfPage()
{
    std::map<std::string, Tables> page;
    std::map<std::string, double> intervals;
    std::ifstream f(std::string(KESTREL_SOURCE_DIR) + "/docs/file-io.md");
    EXPECT_TRUE(f.good()) << "docs/file-io.md";
    std::string code;
    for (std::string line; std::getline(f, line);) {
        // The table of intervals: "| CODE | 3 s | ...", "| CODE | none | ...".
        if (const std::vector<std::string> c = line.rfind("| ", 0) == 0 ? Cells(line) : std::vector<std::string>{};
            c.size() >= 2 && c[0].size() == 3 && (c[1] == "none" || c[1].ends_with(" s")))
            intervals[c[0]] = c[1] == "none" ? 0.0 : std::strtod(c[1].c_str(), nullptr);
        if (line.rfind("### ", 0) == 0) {
            // An application's section; any other ("### Traps") is none.
            code = line.size() == 7 ? line.substr(4, 3) : "";
            if (!code.empty()) page[code];
            continue;
        }
        if (code.empty() || line.rfind("| ", 0) != 0) continue;
        const std::vector<std::string> c = Cells(line);
        if (c.size() < 4) continue;
        const bool in = c[0].rfind("in ", 0) == 0, out = c[0].rfind("out ", 0) == 0;
        if (!in && !out) continue;
        if (in) page[code].used.push_back(c.size() > 4 && c[4].rfind("yes", 0) == 0);
        Row r;
        r.position = std::atoi(c[0].c_str() + (in ? 3 : 4));
        r.span = c[2] == "-" ? NAN : std::strtod(c[2].c_str(), nullptr);
        r.reading = c[3];
        for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{{"×", "x"}, {"−", "-"}})
            for (std::size_t at; (at = r.reading.find(from)) != std::string::npos;) r.reading.replace(at, from.size(), to);
        (in ? page[code].inputs : page[code].outputs).push_back(r);
    }
    for (const auto& [code, interval] : intervals) page[code].interval = interval;
    return page;
}

bool SameSpan(double a, double b)
{
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return std::fabs(a - b) <= 5e-6 * std::fabs(b);   // the page prints six digits
}

void ExpectSameRows(const std::vector<Row>& page, const std::vector<Row>& code, const char* what)
{
    ASSERT_EQ(page.size(), code.size()) << what << " count";
    for (std::size_t k = 0; k < code.size(); ++k) {
        EXPECT_EQ(page[k].position, code[k].position) << what << " row " << k + 1;
        EXPECT_TRUE(SameSpan(page[k].span, code[k].span))
            << what << " " << code[k].position << ": the page's span " << page[k].span << ", the code's " << code[k].span;
        EXPECT_EQ(page[k].reading, code[k].reading) << what << " " << code[k].position;
    }
}

void Print(const std::string& code, const Tables& t)
{
    std::printf("### %s\n\n| file | quantity | span | read as |\n| --- | --- | --- | --- |\n", code.c_str());
    for (const Row& r : t.inputs)
        std::printf("| in %d |  | %s | %s |\n", r.position, std::isnan(r.span) ? "-" : Number(r.span).c_str(),
                    r.reading.c_str());
    for (const Row& r : t.outputs)
        std::printf("| out %d |  | %s | %s |\n", r.position, std::isnan(r.span) ? "-" : Number(r.span).c_str(),
                    r.reading.c_str());
    std::printf("\n");
}

// Each application's section, with its code's tables (and with its uses when measureUse).
template <class Check> void ForEachApplication(bool measureUse, Check check)
{
    const std::map<std::string, Tables> page = TablesOfPage();
    const bool print = std::getenv("KESTREL_PRINT_FILEIO_TABLES") != nullptr;
    int apps = 0;
    for (int index = 1; index <= 24; ++index) {
        const AppRow* row = FindAppRow(index);
        ASSERT_NE(row, nullptr) << index;
        const std::string code = row->pszCode;
        SCOPED_TRACE(code);
        const Tables t = TablesOfCode(index, measureUse);
        if (print) Print(code, t);
        const auto it = page.find(code);
        if (it == page.end()) {
            ADD_FAILURE() << "no section \"### " << code << "\"";
            continue;
        }
        check(it->second, t);
        ++apps;
    }
    EXPECT_EQ(page.size(), static_cast<std::size_t>(apps)) << "a section for an application that is not registered";
}

TEST(FileIOPage, TablesAreTheApplicationsOwn)
{
    ForEachApplication(false, [](const Tables& page, const Tables& code) {
        ExpectSameRows(page.inputs, code.inputs, "in");
        ExpectSameRows(page.outputs, code.outputs, "out");
    });
}

// The interval a rig sees between two "FileOutput.txt" (none for an application without an
// exchange), and for every input whether a different number changes what the application
// writes, logs or trends, against the page's interval table and its "used" column.
TEST(FileIOPage, IntervalsAndUsesAreTheApplicationsOwn)
{
    ForEachApplication(true, [](const Tables& page, const Tables& code) {
        EXPECT_EQ(page.interval, code.interval) << "the exchange interval in seconds (0: no exchange)";
        ASSERT_EQ(page.used.size(), code.used.size()) << "in count";
        for (std::size_t k = 0; k < code.used.size(); ++k)
            EXPECT_EQ(page.used[k], code.used[k]) << "in " << k + 1 << ": the page says " << (page.used[k] ? "" : "not ")
                                                  << "used, the application " << (code.used[k] ? "uses" : "ignores")
                                                  << " the file's number";
    });
}

} // namespace file_io_page
