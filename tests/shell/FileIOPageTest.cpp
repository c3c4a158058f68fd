// docs/file-io.md against the applications: for each of them its tables of "FileInput.txt"
// and "FileOutput.txt" give the counts the application's exchange sets, and, position by
// position, the channel its exchange table holds there (none: "unused") with its span and how
// the number is read or written. The tables as the code has them come from the exchange itself
// (SetExchangeTableObserver). Each application runs as a rig's programmer runs it: File-IO on,
// PLANT f/b chosen on its page's switch (SCD has none: no exchange), the rig reading and
// removing "FileOutput.txt" after each second, which gives the exchange interval; and, input by
// input, a run with a different number in the file: an input is used when anything the
// application writes, logs or shows in its trend's value column then differs. The filter's
// weight, NO FILTER, what the first exchange shows, the names and the values worked out from an
// input come from two runs of each application, with and without NO FILTER pressed.
//
// KESTREL_PRINT_FILEIO_TABLES=1 prints the tables in the page's form, the names left to fill,
// and what the two runs measured.
#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ShellHarness.h"
#include "apps/common/StandardOps.h"
#include "apps/dmc_process/FourTankPanel.h"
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

// A number as the page prints it, and half a unit of its last digit.
struct Figure {
    double value = 0.0, tolerance = 0.0;
};

struct Tables {
    std::vector<Row> inputs, outputs;
    std::vector<bool> used;       // per input: whether the application takes the file's number
    double interval = 0.0;        // seconds between exchanges; 0: no exchange
    // The page's only:
    std::vector<std::string> names;          // per input, the quantity column
    std::string weight, noFilter;            // the interval table's filter columns
    std::map<std::string, Figure> first;     // by quantity: what the first exchange shows
    // By quantity, where the page gives it apart ("..., its box 0"): what the quantity's box
    // shows from the first exchange to the second.
    std::map<std::string, Figure> firstBox;
    // Values worked out from an input: by input position, "name" and "K × √INPUT".
    std::map<int, std::pair<std::string, std::string>> derived;
    // What the page says the panel shows after `settledSeconds` of the test's file, per input,
    // with the filter on and with NO FILTER pressed (none: the page gives no such figures).
    int settledSeconds = 0;
    std::vector<Figure> settledFiltered, settledRaw, settledReading;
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

// The value each file input's measurement row writes (null: none), and at every exchange the
// values before it (what the application holds after its steps since the one before: what its
// panel, trend and log show) and after it (taken once the tick that ran it is over).
std::vector<double*> g_valueOf, g_derivedOf;   // derived: a value the exchange works out from the input
std::vector<std::vector<double>> g_before, g_after, g_derivedAfter;
bool g_exchanged = false;

std::vector<double> Values(const std::vector<double*>& of)
{
    std::vector<double> v;
    for (double* p : of) v.push_back(p ? *p : NAN);
    return v;
}

void Observe(int nFileInputs, int nFileOutputs, const cAnalogInput* inputs, int nInputs, const cAnalogOutput* outputs,
             int nOutputs)
{
    Tables t;
    g_valueOf.assign(nFileInputs, nullptr);
    g_derivedOf.assign(nFileInputs, nullptr);
    for (int p = 0; p < nFileInputs; ++p) {
        Row r{p + 1, NAN, "unused"};
        // The first row of a channel is its measurement (SCD reads its unmeasured values as
        // rows on channel 0 that take nothing from it).
        for (int i = nInputs - 1; i >= 0; --i)
            if (inputs[i].channel == p) {
                r = {p + 1, inputs[i].span, InputReading(inputs[i])};
                g_valueOf[p] = inputs[i].value;
                g_derivedOf[p] = inputs[i].derive ? inputs[i].derived : nullptr;
            }
        t.inputs.push_back(r);
    }
    g_before.push_back(Values(g_valueOf));
    g_exchanged = true;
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
    bool noFilterPressed = false;   // asked for, and the page had a NO FILTER to press
    std::vector<double> exchangeTimes;
    std::vector<std::string> outputs;
    std::vector<std::string> log;
    std::string trendColumn;
    // Per input, what the last exchange found (what the steps since the one before left): what
    // the panel, the trend and the log show at the end.
    std::vector<double> shown;
    bool operator==(const Run& o) const { return outputs == o.outputs && log == o.log && trendColumn == o.trendColumn; }
};

// Where the page's source switch has its position whose label starts with `label` ("PLANT",
// "MODEL"); no widget: the page has none.
struct SwitchPlace {
    QWidget* widget = nullptr;
    QPoint centre;
};
SwitchPlace SourceOnPage(const char* label)
{
    for (RegionHandle r : display_test::PageRegions(theApp.m_hPage))
        for (const auto& item : display_test::PaintedItems(r)) {
            if (item.kind != display_test::PaintedItem::kControl) continue;
            for (int p = 0; p < 6; ++p)
                if (display_test::ControlLabel(r, item.id, p).startsWith(label))
                    return {display_test::RegionWidget(r), display_test::SwitchPositionRect(r, item.id, p).center()};
        }
    return {};
}

// Clicks it; false: no such position.
bool Choose(const SwitchPlace& place)
{
    if (!place.widget) return false;
    QTest::mouseClick(place.widget, Qt::LeftButton, {}, place.centre);
    return true;
}

// Clicks the position of the page's source switch labelled "PLANT..."; false: the page has none.
bool ChoosePlantOnPage() { return Choose(SourceOnPage("PLANT")); }

// Presses the page's button labelled "NO FILTER"; false: the page has none.
bool PressNoFilterOnPage()
{
    for (RegionHandle r : display_test::PageRegions(theApp.m_hPage))
        for (const auto& item : display_test::PaintedItems(r))
            if (item.kind == display_test::PaintedItem::kControl &&
                display_test::ControlLabel(r, item.id, 0) == "NO FILTER") {
                QTest::mouseClick(display_test::RegionWidget(r), Qt::LeftButton, {},
                                  display_test::ControlRect(r, item.id).center());
                return !theApp.m_bFilter;
            }
    return false;
}

// Every text the page paints: its pictures' texts, labels, legends and value column.
std::vector<std::string> PageTexts()
{
    std::vector<std::string> texts;
    for (RegionHandle r : display_test::PageRegions(theApp.m_hPage))
        for (const auto& item : display_test::PaintedItems(r))
            if (!item.label.isEmpty()) texts.push_back(item.label.toStdString());
    return texts;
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

// What a run does besides: before PLANT f/b is chosen (the application chosen, its log open),
// and after each second with the "FileOutput.txt" it wrote ("" when none).
struct Hooks {
    std::function<void(ShellHarness&)> beforePlant;
    std::function<void(const std::string&)> afterSecond;
};

// Application `index` with File-IO on, the inputs `in` in "FileInput.txt", a run log line a
// second, PLANT f/b chosen on the page, `seconds` of one tick a second.
// noFilter: NO FILTER pressed before the first exchange; pageTexts: what the page paints then.
Run Drive(int index, const std::vector<double>& in, bool noFilter = false,
          std::vector<std::string>* pageTexts = nullptr, int seconds = kRunSeconds, const Hooks& hooks = {})
{
    Run run;
    g_before.clear();
    g_after.clear();
    g_derivedAfter.clear();
    g_exchanged = false;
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
    if (hooks.beforePlant) hooks.beforePlant(h);
    ChoosePlantOnPage();
    if (noFilter) run.noFilterPressed = PressNoFilterOnPage();
    if (pageTexts) *pageTexts = PageTexts();
    for (int s = 0; s < seconds; ++s) {
        h.RunSeconds(1, 1);
        if (g_exchanged) {
            g_after.push_back(Values(g_valueOf));
            g_derivedAfter.push_back(Values(g_derivedOf));
        }
        g_exchanged = false;
        std::string written;
        if (std::filesystem::exists("FileOutput.txt")) {
            written = ShellHarness::ReadFile("FileOutput.txt");
            run.exchangeTimes.push_back(theApp.m_dTime);
            run.outputs.push_back(written);
            std::filesystem::remove("FileOutput.txt");
        }
        if (hooks.afterSecond) hooks.afterSecond(written);
    }
    run.trendColumn = TrendColumn();
    if (!g_before.empty()) run.shown = g_before.back();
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

// The page writes "×" and "−" where the test has x and -.
std::string Plain(std::string text)
{
    for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{{"×", "x"}, {"−", "-"}})
        for (std::size_t at; (at = text.find(from)) != std::string::npos;) text.replace(at, from.size(), to);
    return text;
}

Figure ReadFigure(const std::string& text)
{
    const std::string plain = Plain(text);
    const std::size_t point = plain.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(plain.size() - point - 1);
    return {std::strtod(plain.c_str(), nullptr), 0.5 * std::pow(10.0, -decimals) + 1e-9};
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
            c.size() >= 2 && c[0].size() == 3 && (c[1] == "none" || c[1].ends_with(" s"))) {
            intervals[c[0]] = c[1] == "none" ? 0.0 : std::strtod(c[1].c_str(), nullptr);
            if (c.size() >= 4) {
                page[c[0]].weight = c[2];
                page[c[0]].noFilter = c[3];
            }
        } else if (c.size() == 3 && c[0].size() == 3 && std::isupper(static_cast<unsigned char>(c[0][0]))) {
            // The first exchange's figures: "| CODE | quantity | figure |", or "| CODE | quantity |
            // figure (trend, run log), its box figure |".
            page[c[0]].first[c[1]] = ReadFigure(c[2]);
            if (const std::size_t box = c[2].find("its box "); box != std::string::npos)
                page[c[0]].firstBox[c[1]] = ReadFigure(c[2].substr(box + 8));
        }
        if (line.rfind("### ", 0) == 0) {
            // An application's section; any other ("### Traps") is none.
            code = line.size() == 7 ? line.substr(4, 3) : "";
            if (!code.empty()) page[code];
            continue;
        }
        if (code.empty() || line.rfind("| ", 0) != 0) continue;
        const std::vector<std::string> c = Cells(line);
        if (c.size() < 4) continue;
        // What the panel shows once the test's file has stood a while: a header "| the file
        // ..., after 70 s | L1 | ..." and rows of figures, one per input.
        if (c[0].rfind("the file", 0) == 0) {
            const std::size_t after = c[0].find("after ");
            if (after != std::string::npos) page[code].settledSeconds = std::atoi(c[0].c_str() + after + 6);
            continue;
        }
        if (c[0] == "the conversion" || c[0] == "shown, the filter on" || c[0] == "shown, NO FILTER pressed") {
            std::vector<Figure>& row = c[0] == "the conversion"         ? page[code].settledReading
                                       : c[0] == "shown, the filter on" ? page[code].settledFiltered
                                                                        : page[code].settledRaw;
            for (std::size_t k = 1; k < c.size(); ++k) row.push_back(ReadFigure(c[k]));
            continue;
        }
        if (c[0].rfind("from in ", 0) == 0) {
            if (c.size() >= 5) page[code].derived[std::atoi(c[0].c_str() + 8)] = {c[1], Plain(c[3])};
            continue;
        }
        const bool in = c[0].rfind("in ", 0) == 0, out = c[0].rfind("out ", 0) == 0;
        if (!in && !out) continue;
        if (in) page[code].used.push_back(c.size() > 4 && c[4].rfind("yes", 0) == 0);
        if (in) page[code].names.push_back(c[1]);
        Row r;
        r.position = std::atoi(c[0].c_str() + (in ? 3 : 4));
        r.span = c[2] == "-" ? NAN : std::strtod(c[2].c_str(), nullptr);
        r.reading = Plain(c[3]);
        (in ? page[code].inputs : page[code].outputs).push_back(r);
    }
    for (const auto& [code, interval] : intervals) page[code].interval = interval;
    return page;
}

// A reading the application moves on before anything shows it ends with this clause, after
// the conversion the exchange table gives.
constexpr const char* kMovedOn = ", then moved on by one model step";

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
        const std::string conversion = page[k].reading.substr(0, page[k].reading.find(kMovedOn));
        EXPECT_EQ(conversion, code[k].reading) << what << " " << code[k].position;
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

// MED's solenoid lines as the page describes them: pulse trains of the period it gives, and at
// MED's start (its valves at 50 %) the sequence of lines it quotes, again and again, from the
// first exchange on.
TEST(FileIOPage, MedsSolenoidsArePulseTrainsAsThePageSays)
{
    std::ifstream f(std::string(KESTREL_SOURCE_DIR) + "/docs/file-io.md");
    const std::string page((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    const std::size_t section = page.find("\n### MED\n");
    ASSERT_NE(section, std::string::npos);
    const std::string periodWords = "pulse train of period ", patternWords = "at 50 % a line reads ";
    const std::size_t period = page.find(periodWords, section), quoted = page.find(patternWords, section);
    ASSERT_NE(period, std::string::npos) << "the period of MED's pulse trains";
    ASSERT_NE(quoted, std::string::npos) << "MED's lines at 50 %";
    const double seconds = std::strtod(page.c_str() + period + periodWords.size(), nullptr);
    std::vector<double> pattern;
    std::stringstream words(page.substr(quoted + patternWords.size(), page.find(" and again", quoted) - quoted -
                                                                           patternWords.size()));
    for (std::string w; std::getline(words, w, ',');) pattern.push_back(std::strtod(w.c_str(), nullptr));
    ASSERT_GE(pattern.size(), 2u);

    const file_io_page::Run run = Drive(22, std::vector<double>(16, 0.5), false, nullptr, 12);
    ASSERT_GE(run.exchangeTimes.size(), 9u);
    EXPECT_DOUBLE_EQ(double(pattern.size()) * (run.exchangeTimes[1] - run.exchangeTimes[0]), seconds)
        << "the quoted lines are one period";
    for (std::size_t e = 0; e < run.outputs.size(); ++e) {
        std::stringstream lines(run.outputs[e]);
        int out = 0;
        for (std::string line; std::getline(lines, line); ++out)
            EXPECT_EQ(std::strtod(line.c_str(), nullptr), pattern[e % pattern.size()])
                << "out " << out + 1 << " at the exchange of " << run.exchangeTimes[e] << " s";
        EXPECT_EQ(out, 4) << run.outputs[e];
    }
}

// What a four-tank application's section says of its solenoid lines: the period, the lines it
// quotes at 50 % from the first exchange on, and its table of measured counts, "| 10 % | 4 |
// 10.0 % |" under a header naming the window ("of the 40 after the first 8").
struct PulsePage {
    double period = 0.0;
    std::vector<double> at50;
    int settle = 0, window = 0;
    struct Measured {
        double setting = 0.0;
        int ones = 0;
        Figure share;
    };
    std::vector<Measured> measured;
};

PulsePage PulsePageOf(const std::string& code)
{
    std::ifstream f(std::string(KESTREL_SOURCE_DIR) + "/docs/file-io.md");
    const std::string page((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    PulsePage p;
    const std::size_t begin = page.find("\n### " + code + "\n");
    if (begin == std::string::npos) return p;
    const std::string section = page.substr(begin + 1, page.find("\n### ", begin + 1) - begin - 1);
    const std::string periodWords = "of period ", at50Words = "at 50 % a line reads ";
    if (const std::size_t at = section.find(periodWords); at != std::string::npos)
        p.period = std::strtod(section.c_str() + at + periodWords.size(), nullptr);
    if (const std::size_t at = section.find(at50Words); at != std::string::npos) {
        const std::size_t from = at + at50Words.size();
        std::stringstream words(section.substr(from, section.find(" and again", from) - from));
        for (std::string w; std::getline(words, w, ',');) p.at50.push_back(std::strtod(w.c_str(), nullptr));
    }
    std::stringstream lines(section);
    bool inTable = false;
    for (std::string line; std::getline(lines, line);) {
        if (const std::size_t of = line.find("lines reading 1, of the "); of != std::string::npos) {
            p.window = std::atoi(line.c_str() + of + std::strlen("lines reading 1, of the "));
            const std::size_t after = line.find("after the first ");
            p.settle = after == std::string::npos ? 0 : std::atoi(line.c_str() + after + std::strlen("after the first "));
            inTable = true;
            continue;
        }
        if (!inTable) continue;
        if (line.rfind("| ", 0) != 0) break;
        const std::vector<std::string> c = Cells(line);
        if (c.size() != 3 || c[0] == "---") continue;
        p.measured.push_back({std::strtod(c[0].c_str(), nullptr), std::atoi(c[1].c_str()), ReadFigure(c[2])});
    }
    return p;
}

// MED's and OSP's run log, a line a second: each line's S1..S4 is what the exchange before it
// sent, for every exchange in `sent` but the last (the log's last lines).
void ExpectLogShowsTheLinesSent(const std::vector<std::string>& log, const std::vector<std::vector<int>>& sent)
{
    std::vector<std::vector<int>> logged;
    for (const std::string& line : log) {
        const std::vector<std::string> w = ShellHarness::Words(line);
        if (w.size() < 14 || w[10] == "S1") continue;
        logged.push_back({std::atoi(w[10].c_str()), std::atoi(w[11].c_str()), std::atoi(w[12].c_str()),
                          std::atoi(w[13].c_str())});
    }
    ASSERT_GE(logged.size(), sent.size());
    ASSERT_FALSE(sent.empty());
    const std::vector<std::vector<int>> lastLogged(logged.end() - static_cast<long>(sent.size()) + 1, logged.end());
    EXPECT_EQ(lastLogged, std::vector<std::vector<int>>(sent.begin(), sent.end() - 1))
        << "the log's S1..S4: each line what the exchange before it sent";
}

// MED's and OSP's solenoid lines as their sections say, the valves set in MANUAL and run a few
// seconds under MODEL f/b first (the channels' periods then stand anywhere): the first line
// after PLANT f/b is chosen opens a period of the page's length, and the valve at 50 % reads the
// quoted lines from it; in every period a valve's lines read 1 first, then 0; over the page's
// window (whole periods, after two to settle) the lines reading 1 are the valve's share within
// one line, whole exchanges giving no such share in one period at 10, 37.5 and 62.5 %; the
// counts the page gives are the file's. Each valve carries one setting, seven in two runs. The
// solenoid switches show the line just sent, and the run log's S1..S4 the last line sent.
TEST(FileIOPage, FourTankSolenoidLinesAverageToTheValvesShare)
{
    const std::vector<std::vector<double>> runs = {{50.0, 10.0, 37.5, 0.0}, {50.0, 25.0, 62.5, 100.0}};
    for (const auto& [index, code] : {std::pair{22, std::string("MED")}, std::pair{23, std::string("OSP")}}) {
        SCOPED_TRACE(code);
        const PulsePage page = PulsePageOf(code);
        ASSERT_GT(page.period, 0.0) << "the period of " << code << "'s pulse trains";
        ASSERT_FALSE(page.at50.empty()) << code << "'s lines at 50 %";
        ASSERT_GT(page.window, 0) << code << "'s table of measured counts";
        ASSERT_FALSE(page.measured.empty());
        const int perPeriod = static_cast<int>(page.at50.size());
        EXPECT_EQ(page.settle % perPeriod, 0) << "the window starts a period";
        EXPECT_EQ(page.window % perPeriod, 0) << "the window is whole periods";
        std::size_t measuredSeen = 0;
        for (const std::vector<double>& settings : runs) {
            cFourTankRig& rig = index == 22 ? static_cast<cFourTankRig&>(theApp.m_MED) : theApp.m_OSP;
            Hooks hooks;
            hooks.beforePlant = [&](ShellHarness& h) {
                for (int i = 0; i < 4; ++i) rig.dX[i] = settings[i];
                h.RunSeconds(3, 1);
            };
            std::vector<std::vector<int>> sent;   // per exchange, S1..S4 as written
            hooks.afterSecond = [&](const std::string& written) {
                if (written.empty()) return;
                std::stringstream in(written);
                std::vector<int> s(4);
                for (int line = 0; line < 4; ++line) {
                    double v = -1.0;
                    in >> v;
                    s[3 - line] = v == 1.0 ? 1 : v == 0.0 ? 0 : -1;
                }
                for (int i = 0; i < 4; ++i) {
                    const bool open = rig_colour::kOpen == display_test::ControlColour(rig.m_hPanel, rig.idS[i], 0);
                    EXPECT_EQ(open, s[i] == 1) << "S" << i + 1 << "'s switch at the exchange " << sent.size() + 1;
                }
                sent.push_back(s);
            };
            const file_io_page::Run run =
                Drive(index, std::vector<double>(16, 0.5), false, nullptr, page.settle + page.window + 1, hooks);
            ASSERT_GE(sent.size(), static_cast<std::size_t>(page.settle + page.window));
            ASSERT_GE(run.exchangeTimes.size(), 2u);
            EXPECT_DOUBLE_EQ(perPeriod * (run.exchangeTimes[1] - run.exchangeTimes[0]), page.period)
                << "the quoted lines are one period";
            for (int i = 0; i < 4; ++i) {
                SCOPED_TRACE("S" + std::to_string(i + 1) + " at " + Number(settings[i]) + " %");
                std::string lines;
                for (const auto& s : sent) lines += char('0' + s[i]);
                if (settings[i] == 50.0) {
                    for (std::size_t e = 0; e < sent.size(); ++e)
                        EXPECT_EQ(sent[e][i], page.at50[e % page.at50.size()]) << lines;
                }
                for (std::size_t p = 0; p + perPeriod <= lines.size(); p += perPeriod) {
                    const std::string period = lines.substr(p, perPeriod);
                    EXPECT_TRUE(std::is_sorted(period.rbegin(), period.rend())) << "1s first in the period " << period;
                }
                const std::string window = lines.substr(page.settle, page.window);
                const int ones = static_cast<int>(std::count(window.begin(), window.end(), '1'));
                EXPECT_LT(std::fabs(ones - settings[i] / 100.0 * page.window), 1.0) << lines;
                for (const PulsePage::Measured& m : page.measured)
                    if (m.setting == settings[i]) {
                        ++measuredSeen;
                        EXPECT_EQ(ones, m.ones) << "the page's count";
                        EXPECT_NEAR(100.0 * m.ones / page.window, m.share.value, m.share.tolerance) << "the page's share";
                    }
            }
            ExpectLogShowsTheLinesSent(run.log, sent);
        }
        EXPECT_EQ(measuredSeen, page.measured.size()) << "a setting the page measured and the test ran";
    }
}

// What ran before PLANT f/b is chosen: MODEL f/b for `seconds` wall seconds at `speed` (the
// steps' periods and credit then stand anywhere), after `plantSeconds` under PLANT f/b first
// (0: none; then PLANT f/b is chosen a second time in the run).
struct BeforePlant {
    double speed;
    int seconds, plantSeconds;
};
constexpr BeforePlant kBeforePlant[] = {
    {1.5, 1, 0}, {1.5, 2, 0}, {1.5, 3, 0}, {1.5, 5, 0}, {2.5, 1, 0}, {2.5, 2, 0}, {2.5, 3, 0},
    {2.5, 4, 0}, {1.0, 1, 2}, {1.0, 2, 2}, {1.0, 3, 3}, {1.5, 1, 3}, {2.5, 2, 5},
};

// MED's and OSP's valves at 50 %: whatever ran before, the lines read from the first exchange
// after PLANT f/b is chosen (the first "FileOutput.txt" the rig finds) are the lines the page
// quotes at 50 %, period after period, on all four lines.
TEST(FileIOPage, FourTankFirstPeriodIsThePagesWhateverRanBefore)
{
    for (const auto& [index, code] : {std::pair{22, std::string("MED")}, std::pair{23, std::string("OSP")}}) {
        SCOPED_TRACE(code);
        const PulsePage page = PulsePageOf(code);
        ASSERT_FALSE(page.at50.empty()) << code << "'s lines at 50 %";
        const std::size_t lines = 2 * page.at50.size();
        for (const BeforePlant& b : kBeforePlant) {
            SCOPED_TRACE("speed " + Number(b.speed) + " for " + std::to_string(b.seconds) + " s after " +
                         std::to_string(b.plantSeconds) + " s at PLANT f/b");
            cFourTankRig& rig = index == 22 ? static_cast<cFourTankRig&>(theApp.m_MED) : theApp.m_OSP;
            Hooks hooks;
            hooks.beforePlant = [&](ShellHarness& h) {
                for (double& x : rig.dX) x = 50.0;
                if (b.plantSeconds > 0) {
                    ASSERT_TRUE(ChoosePlantOnPage());
                    h.RunSeconds(b.plantSeconds);
                    ASSERT_TRUE(Choose(SourceOnPage("MODEL")) && theApp.m_bModelFb);
                }
                SetSpeed(b.speed);
                h.RunSeconds(b.seconds);
                std::filesystem::remove("FileOutput.txt");   // the rig reads only this PLANT f/b's
            };
            const file_io_page::Run run =
                Drive(index, std::vector<double>(16, 0.5), false, nullptr, static_cast<int>(lines) + 3, hooks);
            ASSERT_GE(run.outputs.size(), lines);
            std::string read[4];
            for (std::size_t e = 0; e < lines; ++e) {
                std::stringstream in(run.outputs[e]);
                for (std::string& s : read) {
                    double v = -1.0;
                    in >> v;
                    s += v == 1.0 ? '1' : v == 0.0 ? '0' : '?';
                }
            }
            std::string quoted;
            for (std::size_t e = 0; e < lines; ++e) quoted += page.at50[e % page.at50.size()] == 1.0 ? '1' : '0';
            for (int line = 0; line < 4; ++line) EXPECT_EQ(read[line], quoted) << "out " << line + 1;
        }
    }
}

// S1..S4 as a "FileOutput.txt" of MED or OSP writes them (out 1 is S4); -1: not 0 or 1.
std::vector<int> SentSolenoids(const std::string& written)
{
    std::stringstream in(written);
    std::vector<int> s(4, -1);
    for (int line = 0; line < 4; ++line) {
        double v = -1.0;
        in >> v;
        s[3 - line] = v == 1.0 ? 1 : v == 0.0 ? 0 : -1;
    }
    return s;
}

// MED and OSP under PLANT f/b, the valves at 50 %: a click on S1's switch, just after an
// exchange, to the state it was not sent moves the valve, and the switch goes on showing the
// line the rig was sent; the next exchange sends the valve's new state. At every second the
// switches show the last "FileOutput.txt", and the trend's value column (S1_on..S4_on) and the
// run log's S1..S4, written with the steps before that exchange, the one before it, as the
// page says: never a state the rig was not sent.
TEST(FileIOPage, FourTankSwitchesColumnAndLogShowWhatWasSent)
{
    for (const auto& [index, code] : {std::pair{22, std::string("MED")}, std::pair{23, std::string("OSP")}}) {
        SCOPED_TRACE(code);
        cFourTankRig& rig = index == 22 ? static_cast<cFourTankRig&>(theApp.m_MED) : theApp.m_OSP;
        const auto switches = [&] {
            std::vector<int> open;
            for (int i = 0; i < 4; ++i)
                open.push_back(rig_colour::kOpen == display_test::ControlColour(rig.m_hPanel, rig.idS[i], 0) ? 1 : 0);
            return open;
        };
        Hooks hooks;
        hooks.beforePlant = [&](ShellHarness&) {
            for (double& x : rig.dX) x = 50.0;
        };
        std::vector<std::vector<int>> sent;
        int clicked = -1;   // the state S1 was clicked to
        hooks.afterSecond = [&](const std::string& written) {
            if (written.empty()) return;
            const std::vector<std::vector<int>> before = sent;
            sent.push_back(SentSolenoids(written));
            EXPECT_EQ(switches(), sent.back()) << "the switches at the exchange " << sent.size();
            if (!before.empty()) {
                std::vector<std::string> column;
                std::stringstream cells(TrendColumn());
                for (std::string v; std::getline(cells, v, '|');)
                    if (!v.empty()) column.push_back(v);
                ASSERT_GE(column.size(), 11u);
                std::vector<int> onColumn;
                for (int i = 0; i < 4; ++i) onColumn.push_back(std::strtod(column[7 + i].c_str(), nullptr) > 0.0 ? 1 : 0);
                EXPECT_EQ(onColumn, before.back()) << "S1_on..S4_on at the exchange " << sent.size();
            }
            if (sent.size() == 3) {
                clicked = 1 - sent.back()[0];
                const SwitchPlace s1{display_test::RegionWidget(rig.m_hPanel),
                                     display_test::SwitchPositionRect(rig.m_hPanel, rig.idS[0], clicked ? 0 : 1).center()};
                ASSERT_TRUE(Choose(s1));
                EXPECT_EQ(rig.dX[0], clicked ? rig.dXmax[0] : rig.dXmin[0]) << "the click moves the valve";
                EXPECT_EQ(switches(), sent.back()) << "the switches right after the click";
            }
        };
        const file_io_page::Run run = Drive(index, std::vector<double>(16, 0.5), false, nullptr, 8, hooks);
        ASSERT_GE(sent.size(), 6u);
        ASSERT_GE(clicked, 0);
        for (std::size_t e = 3; e < sent.size(); ++e) EXPECT_EQ(sent[e][0], clicked) << "S1 after the click";
        ExpectLogShowsTheLinesSent(run.log, sent);
    }
}

// MED's section on a file that puts the levels above the tanks' tops: "| the file A B C D, from
// the Nth exchange on | L1 | ... |" and its row "| shown | ... |". From the Nth exchange on,
// what shows until the next one (what the steps left), the trend's value column at the end and
// the run log's last L1..L4 are the row's figures: past a top where the page says so.
TEST(FileIOPage, MedsLevelsPastTheTopsAreThePagesFigures)
{
    std::ifstream f(std::string(KESTREL_SOURCE_DIR) + "/docs/file-io.md");
    const std::string page((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    const std::size_t begin = page.find("\n### MED\n");
    ASSERT_NE(begin, std::string::npos);
    std::stringstream section(page.substr(begin + 1, page.find("\n### ", begin + 1) - begin - 1));
    std::vector<double> file;
    int from = 0;
    std::vector<Figure> shown;
    for (std::string line; std::getline(section, line);) {
        const std::vector<std::string> c = line.rfind("| ", 0) == 0 ? Cells(line) : std::vector<std::string>{};
        if (c.empty()) continue;
        if (c[0].rfind("the file ", 0) == 0 && c[0].find(" exchange on") != std::string::npos) {
            std::stringstream numbers(c[0].substr(9, c[0].find(',') - 9));
            for (double v; numbers >> v;) file.push_back(v);
            from = std::atoi(c[0].c_str() + c[0].find("from the ") + 9);
        } else if (from > 0 && c[0] == "shown") {
            for (std::size_t k = 1; k < c.size(); ++k) shown.push_back(ReadFigure(c[k]));
            break;
        }
    }
    ASSERT_EQ(file.size(), 4u) << "the file of MED's levels past the tops";
    ASSERT_EQ(shown.size(), 4u);
    ASSERT_GT(from, 0);
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const Figure& s) { return s.value > 100.0; }))
        << "a level past its top";

    SetExchangeTableObserver(Observe);
    const file_io_page::Run run = Drive(22, file, false, nullptr, from + 6);
    SetExchangeTableObserver(nullptr);
    ASSERT_GE(g_before.size(), static_cast<std::size_t>(from + 3));
    for (std::size_t e = from; e < g_before.size(); ++e)
        for (std::size_t k = 0; k < 4; ++k)
            EXPECT_NEAR(g_before[e][k], shown[k].value, shown[k].tolerance)
                << "L" << k + 1 << " after the exchange " << e;
    std::vector<std::string> column;
    std::stringstream cells(run.trendColumn);
    for (std::string v; std::getline(cells, v, '|');)
        if (!v.empty()) column.push_back(v);   // the column's own box has no text
    ASSERT_GE(column.size(), 19u) << run.trendColumn;
    ASSERT_GE(run.log.size(), 2u);
    const std::vector<std::string> header = ShellHarness::Words(run.log.front()), last = ShellHarness::Words(run.log.back());
    for (std::size_t k = 0; k < 4; ++k) {
        const std::string name = "L" + std::to_string(k + 1);
        EXPECT_NEAR(std::strtod(column[15 + k].c_str(), nullptr), shown[k].value, shown[k].tolerance)
            << name << " in the value column";
        const auto at = std::find(header.begin(), header.end(), name);
        ASSERT_NE(at, header.end()) << name;
        const std::size_t word = static_cast<std::size_t>(at - header.begin());
        ASSERT_LT(word, last.size());
        EXPECT_NEAR(std::strtod(last[word].c_str(), nullptr), shown[k].value, shown[k].tolerance) << name << " in the run log";
    }
}

// The page's bullet on the first exchange after PLANT f/b is chosen, "- **The first exchange at
// the next second's first tick.** ...": whether it is there.
bool PageSaysTheFirstExchangeComesAtTheNextSecond()
{
    std::ifstream f(std::string(KESTREL_SOURCE_DIR) + "/docs/file-io.md");
    for (std::string line; std::getline(f, line);)
        if (line.rfind("- **The first exchange at the next second's first tick.**", 0) == 0) return true;
    return false;
}

// Application `index` run by `run` on a fresh harness with File-IO on and "FileInput.txt"
// holding `input`, then left by EXIT, what it said looked at.
template <class Run> void RunWithFileIO(int index, const std::string& input, Run&& run)
{
    ShellHarness h;
    ShellHarness::CopyAllData();
    theApp.m_pMainWnd->OnCommand(ID_FILEIO_ON);
    crt::srand(1);
    h.Select(index);
    ShellHarness::WriteFile("FileInput.txt", input);
    run(h);
    theApp.m_bExitRequest = true;
    h.Tick();
    h.DeliverLaterMessages();
    shelltest::Messages().clear();
}

// A moment PLANT f/b is chosen at, after `seconds` wall seconds under MODEL f/b at `speed` (0:
// the application's start speed, as the slider's callback sets it otherwise): before the
// second's last tick (that tick follows in the same second) or after it (the first tick falls
// in the next second, which the clock, counting whole seconds, sees one second later). A
// speed of 1.5 with 2 or 3 seconds leaves simulated time on a whole second or half-way.
struct FirstTickCase {
    double speed;
    int seconds;
    bool afterLastTick;
};
constexpr FirstTickCase kFirstTickCases[] = {
    {0, 1, false}, {0, 1, true},   {1, 1, false},   {1, 1, true},   {1.5, 1, false},
    {1.5, 1, true}, {1.5, 2, false}, {1.5, 2, true}, {10, 1, false}, {10, 1, true},
};

// The exchanges (each writing "FileOutput.txt") a run of ticks makes.
int ExchangesIn(const std::function<void()>& ticks)
{
    g_before.clear();
    SetExchangeTableObserver(Observe);
    ticks();
    SetExchangeTableObserver(nullptr);
    return static_cast<int>(g_before.size());
}

// Per case, the exchanges after PLANT f/b is chosen on the page: in the ticks left of the
// choice's second, in the first tick of the next second and in the rest of that second; the
// application going back to MODEL f/b after it. Empty: the page has no PLANT f/b.
struct FirstSecond {
    int choiceSecond, firstTick, rest;
};
std::vector<FirstSecond> ExchangesAroundThePlantChoice(int index)
{
    std::vector<FirstSecond> exchanges;
    RunWithFileIO(index, "0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5\n", [&](ShellHarness& h) {
        const SwitchPlace plant = SourceOnPage("PLANT"), model = SourceOnPage("MODEL");
        for (const FirstTickCase& c : kFirstTickCases) {
            if (c.speed > 0) SetSpeed(c.speed);
            h.RunSeconds(c.seconds);
            if (!Choose(plant)) break;
            FirstSecond n{};
            if (!c.afterLastTick) n.choiceSecond = ExchangesIn([&] { h.Tick(); });
            h.Advance(1);
            n.firstTick = ExchangesIn([&] { h.Tick(); });
            n.rest = ExchangesIn([&] {
                for (int k = 1; k < 5; ++k) h.Tick();
            });
            exchanges.push_back(n);
            if (!Choose(model) || !theApp.m_bModelFb) {
                ADD_FAILURE() << "MODEL f/b not chosen again";
                break;
            }
        }
    });
    return exchanges;
}

// The page says the first exchange after PLANT f/b comes alone at the first tick of the next
// wall second, for every application at every speed, wherever in the second the choice falls:
// so it does (SCD, without PLANT f/b, none), from the start speed, 1, 1.5 (simulated time on a
// whole second or half-way) and 10.
TEST(FileIOPage, ExchangesInTheFirstPlantTickAreThePagesCount)
{
    ASSERT_TRUE(PageSaysTheFirstExchangeComesAtTheNextSecond())
        << "docs/file-io.md: the bullet \"The first exchange at the next second's first tick.\"";
    for (int index = 1; index <= 24; ++index) {
        const AppRow* row = FindAppRow(index);
        ASSERT_NE(row, nullptr) << index;
        SCOPED_TRACE(row->pszCode);
        const std::vector<FirstSecond> n = ExchangesAroundThePlantChoice(index);
        if (n.empty()) {
            EXPECT_STREQ(row->pszCode, "SCD") << "no PLANT f/b";
            continue;
        }
        ASSERT_EQ(n.size(), std::size(kFirstTickCases));
        for (std::size_t k = 0; k < n.size(); ++k) {
            const FirstTickCase& c = kFirstTickCases[k];
            SCOPED_TRACE(::testing::Message() << "after " << c.seconds << " s at speed " << c.speed
                                              << (c.afterLastTick ? ", chosen after" : ", chosen before")
                                              << " the second's last tick");
            EXPECT_EQ(n[k].choiceSecond, 0) << "exchanges in the rest of the choice's second";
            EXPECT_EQ(n[k].firstTick, 1) << "exchanges in the first tick of the next second";
            EXPECT_EQ(n[k].rest, 0) << "exchanges in the rest of that second";
        }
    }
}

// The codes README.md's "First steps" names in its sentence "Back at MODEL f/b the model goes
// on from what the plant last measured in CODE, ... and from its own state in CODE (...) ...;":
// those before "from its own state" and those after it.
struct ReadmeResume {
    std::vector<std::string> fromMeasurement, fromOwnState;
};
ReadmeResume ResumeOfReadme()
{
    constexpr const char* kLead = "Back at MODEL f/b the model goes on from what the plant last measured";
    std::ifstream f(std::string(KESTREL_SOURCE_DIR) + "/README.md");
    std::string text;
    for (std::string line; std::getline(f, line);) text += line + " ";
    ReadmeResume r;
    const std::size_t at = text.find(kLead);
    if (at == std::string::npos) return r;
    const std::string sentence = text.substr(at, text.find(';', at) - at);
    const std::size_t own = sentence.find("from its own state");
    std::stringstream in(sentence);
    std::size_t pos = 0;
    for (std::string w; in >> w;) {
        pos = sentence.find(w, pos);
        std::string code;
        for (char c : w)
            if (std::isalpha(static_cast<unsigned char>(c))) code += c;
        bool isCode = false;
        for (int index = 1; index <= 24; ++index)
            isCode = isCode || (FindAppRow(index) && code == FindAppRow(index)->pszCode);
        if (isCode) (pos < own ? r.fromMeasurement : r.fromOwnState).push_back(code);
        pos += w.size();
    }
    return r;
}

// A run under PLANT f/b through File-IO, then back at MODEL f/b: per file input, the value its
// measurement held when MODEL f/b was chosen (what the plant last measured) and the value the
// model first gives it, at the first tick (one a second) that changes it (NaN: none within
// 15 s, or no measurement there). Empty: no PLANT f/b.
struct Resume {
    std::vector<double> measured, resumed;
};
Resume RunPlantThenModel(int index, double base)
{
    std::string file;
    for (int k = 0; k < 16; ++k) file += std::to_string(base + 0.002 * k) + " ";
    Resume r;
    RunWithFileIO(index, file + "\n", [&](ShellHarness& h) {
        h.RunSeconds(2);
        const SwitchPlace plant = SourceOnPage("PLANT"), model = SourceOnPage("MODEL");
        if (Choose(plant)) {
            // Three exchanges at KAL's interval of 10 s: the first reads nothing.
            SetExchangeTableObserver(Observe);
            h.RunSeconds(25, 1);
            SetExchangeTableObserver(nullptr);
            const std::vector<double*> of = g_valueOf;
            r.measured = Values(of);
            r.resumed.assign(of.size(), NAN);
            EXPECT_TRUE(Choose(model) && theApp.m_bModelFb);
            for (int s = 0; s < 15; ++s) {
                h.RunSeconds(1, 1);
                const std::vector<double> now = Values(of);
                for (std::size_t p = 0; p < of.size(); ++p)
                    if (of[p] && std::isnan(r.resumed[p]) && now[p] != r.measured[p]) r.resumed[p] = now[p];
            }
        }
    });
    return r;
}

// Back at MODEL f/b, each used measurement goes on from what the plant last measured or from
// the model's own state, as README.md's "First steps" lists the applications (one may be in
// both lists, by its measurements). Two runs with different numbers in "FileInput.txt": a
// value the model takes from its own state comes out the same in both, one that goes on from
// the measurement carries the difference (or is not moved within 15 s).
TEST(FileIOPage, BackAtModelTheModelGoesOnAsTheReadmeSays)
{
    const std::map<std::string, Tables> page = TablesOfPage();
    const ReadmeResume readme = ResumeOfReadme();
    const auto names = [](const std::vector<std::string>& list, const std::string& code) {
        return std::find(list.begin(), list.end(), code) != list.end();
    };
    for (int index = 1; index <= 24; ++index) {
        const AppRow* row = FindAppRow(index);
        ASSERT_NE(row, nullptr) << index;
        const std::string code = row->pszCode;
        SCOPED_TRACE(code);
        const Resume a = RunPlantThenModel(index, 0.11), b = RunPlantThenModel(index, 0.14);
        const auto used = page.find(code);
        bool fromMeasurement = false, fromOwnState = false;
        for (std::size_t p = 0; p < a.measured.size() && p < b.measured.size(); ++p) {
            if (used == page.end() || p >= used->second.used.size() || !used->second.used[p]) continue;
            if (std::isnan(a.measured[p])) continue;
            if (!(std::fabs(b.measured[p] - a.measured[p]) > 0.01)) {
                ADD_FAILURE() << "in " << p + 1 << ": the two files measure alike";
                continue;
            }
            const double carried = std::isnan(a.resumed[p]) && std::isnan(b.resumed[p])
                                       ? 1.0
                                       : (b.resumed[p] - a.resumed[p]) / (b.measured[p] - a.measured[p]);
            EXPECT_FALSE(std::isnan(carried)) << "in " << p + 1 << ": moved in one run only";
            // From its own state: none of the difference; from the measurement: about all of it,
            // less where the first model step moves a nearly empty tank a long way.
            (std::fabs(carried) < 0.05 ? fromOwnState : fromMeasurement) = true;
        }
        EXPECT_EQ(names(readme.fromMeasurement, code), fromMeasurement) << "goes on from the measurement";
        EXPECT_EQ(names(readme.fromOwnState, code), fromOwnState) << "goes on from its own state";
    }
}

// The quantity's name in an input row's quantity column: up to a colon, a comma or a bracket.
std::string ShortName(const std::string& quantity)
{
    std::string name = quantity.substr(0, std::min({quantity.find(':'), quantity.find(','), quantity.find(" (")}));
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

// The page's filter weight for a quantity: "0.9", or "0.8 (pH), 0.9 (Level)" by the start of
// the name. NaN: none given.
double PageWeight(const std::string& text, const std::string& name)
{
    if (text.find('(') == std::string::npos) return text == "-" ? NAN : std::strtod(text.c_str(), nullptr);
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, ',');) {
        const auto open = part.find('('), close = part.find(')');
        if (open == std::string::npos || close == std::string::npos) continue;
        if (name.rfind(part.substr(open + 1, close - open - 1), 0) == 0) return std::strtod(part.c_str(), nullptr);
    }
    return NAN;
}

// Whether a text names the quantity: its words in a row ("FEED  F" names "FEED F", "pH top, pH
// bottom" names "pH top"), not a part of a longer word.
bool Mentions(const std::vector<std::string>& texts, const std::string& name)
{
    const auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    for (const std::string& t : texts) {
        std::string text;
        for (char c : t)
            if (c != ' ' || (!text.empty() && text.back() != ' ')) text += c;
        for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
            const std::size_t end = at + name.size();
            if ((at == 0 || !word(text[at - 1])) && (end == text.size() || !word(text[end]))) return true;
        }
    }
    return false;
}

// The interval table's filter weight and NO FILTER column, the quantities' names and what the
// page says the first exchange shows, against a run of each application under PLANT f/b
// through File-IO with a different number at every position of "FileInput.txt". The weight is
// measured from two late exchanges (after = w × before + (1 − w) × reading, the reading being
// the same at both); NO FILTER, pressed on the page before the first exchange, must then
// leave that reading itself. The first exchange shows, after the steps that follow it, what the
// page's table of first exchanges gives, or 0 where the table gives nothing. A name is one the
// page shows or a column of the run log. Where the page gives what shows after a while (MED,
// which moves a reading on before it shows it), both runs last that long and end there, the
// file's numbers converted being the reading the weight's measure leaves.
// One application a case, so that ctest runs them side by side.
class FileIOPageOf : public ::testing::TestWithParam<int> {};

TEST_P(FileIOPageOf, FiltersNamesAndFirstExchangesAreTheApplicationsOwn)
{
    const std::map<std::string, Tables> page = TablesOfPage();
    const bool print = std::getenv("KESTREL_PRINT_FILEIO_TABLES") != nullptr;
    std::vector<double> file;
    // Within the range of every transmitter (MED's and OSP's levels: 0.063 to 0.149).
    for (int k = 0; k < 16; ++k) file.push_back(0.07 + 0.01 * k);
    const int index = GetParam();
    const AppRow* row = FindAppRow(index);
    ASSERT_NE(row, nullptr) << index;
    const std::string code = row->pszCode;
    const auto it = page.find(code);
    ASSERT_NE(it, page.end()) << "no section \"### " << code << "\"";
    const Tables& p = it->second;
    SetExchangeTableObserver(Observe);
    std::vector<std::string> texts;
    // Long enough for what the page says the panel then shows, where it says so.
    const int seconds = p.settledSeconds > 0 ? p.settledSeconds : kRunSeconds;
    const file_io_page::Run filtered = Drive(index, file, false, &texts, seconds);
    const auto before = g_before, after = g_after, derivedAfter = g_derivedAfter;
    const file_io_page::Run raw = Drive(index, file, true, nullptr, seconds);
    const auto rawAfter = g_after;
    SetExchangeTableObserver(nullptr);
    if (!filtered.log.empty())
        for (const std::string& w : ShellHarness::Words(filtered.log.front())) texts.push_back(w);
    if (print)
        for (const std::string& t : texts) std::printf("%s text \"%s\"\n", code.c_str(), t.c_str());
    if (before.empty()) {
        EXPECT_EQ(p.weight, "-") << "no exchange: no filter";
        EXPECT_EQ(p.noFilter, "-") << "no exchange: no NO FILTER";
        return;
    }
    EXPECT_EQ(p.noFilter.rfind("yes", 0) == 0, raw.noFilterPressed)
        << "the NO FILTER column says \"" << p.noFilter << "\"; the page " << (raw.noFilterPressed ? "has" : "has no")
        << " NO FILTER that turns the filter off";
    // Where the application moves a reading on before it shows it, the filter starts from the
    // level it moved: the page then says what shows once the file has stood a while.
    const bool movedOn = std::any_of(p.inputs.begin(), p.inputs.end(),
                                     [](const Row& r) { return r.reading.find(kMovedOn) != std::string::npos; });
    EXPECT_EQ(movedOn, p.settledSeconds > 0) << "figures of what shows after a while, with and without the filter";
    if (p.settledSeconds > 0) {
        EXPECT_EQ(p.settledFiltered.size(), p.names.size()) << "a figure for every input, the filter on";
        EXPECT_EQ(p.settledRaw.size(), p.names.size()) << "a figure for every input, NO FILTER pressed";
        EXPECT_EQ(p.settledReading.size(), p.names.size()) << "a figure for every input, converted";
    }
    const std::size_t n = after.size();
    ASSERT_GE(n, 3u) << "exchanges";
    ASSERT_EQ(before.size(), n);
    ASSERT_EQ(p.names.size(), before[0].size()) << "in count";
    for (std::size_t k = 0; k < p.names.size(); ++k) {
        if (k >= p.used.size() || !p.used[k] || std::isnan(before[0][k])) continue;
        const std::string name = ShortName(p.names[k]);
        SCOPED_TRACE("in " + std::to_string(k + 1) + " " + name);
        EXPECT_TRUE(Mentions(texts, name)) << "\"" << name << "\" is neither on the page nor a column of the run log";
        // The last two exchanges that still move the value enough for a ratio of many digits.
        std::size_t e = n - 2;
        while (e > 1 && std::fabs(before[e][k] - before[e + 1][k]) < 1e-4 * std::max(1.0, std::fabs(after[n - 1][k])))
            --e;
        const double w = (after[e][k] - after[e + 1][k]) / (before[e][k] - before[e + 1][k]);
        const double taken = (after[e + 1][k] - w * before[e + 1][k]) / (1.0 - w);
        const auto first = p.first.find(name);
        const Figure shown = first != p.first.end() ? first->second : Figure{0.0, 1e-6};
        if (print)
            std::printf("%s in %zu %s: weight %.6f reading %.6f no filter %.6f first %.6f\n", code.c_str(), k + 1,
                        name.c_str(), w, taken, rawAfter.empty() ? NAN : rawAfter.back()[k], before[1][k]);
        EXPECT_NEAR(w, PageWeight(p.weight, name), 1e-6) << "the filter's weight of the old value";
        if (raw.noFilterPressed && !rawAfter.empty()) {
            EXPECT_NEAR(rawAfter.back()[k], taken, 1e-6 * std::max(1.0, std::fabs(taken)))
                << "with NO FILTER pressed the reading itself";
        }
        EXPECT_NEAR(before[1][k], shown.value, shown.tolerance) << "what the first exchange shows";
        // What the first exchange leaves, which a box refreshed after it shows until a step moves
        // it: the same figure, or the box's where the page gives it apart (a step moves the
        // value before the trend and run log take it). MED moves its readings on first.
        if (p.inputs[k].reading.find(kMovedOn) == std::string::npos) {
            const auto box = p.firstBox.find(name);
            const Figure left = box != p.firstBox.end() ? box->second : shown;
            EXPECT_NEAR(after[0][k], left.value, left.tolerance) << "what the first exchange leaves";
        }
        if (print && p.settledSeconds > 0)
            std::printf("%s in %zu %s after %d s: shown %.6f, with NO FILTER %.6f\n", code.c_str(), k + 1, name.c_str(),
                        seconds, filtered.shown[k], raw.shown.empty() ? NAN : raw.shown[k]);
        if (k < p.settledFiltered.size()) {
            EXPECT_NEAR(filtered.shown[k], p.settledFiltered[k].value, p.settledFiltered[k].tolerance)
                << "what the panel shows after " << seconds << " s with the filter on";
        }
        if (k < p.settledRaw.size() && raw.noFilterPressed && k < raw.shown.size()) {
            EXPECT_NEAR(raw.shown[k], p.settledRaw[k].value, p.settledRaw[k].tolerance)
                << "what the panel shows after " << seconds << " s with NO FILTER pressed";
        }
        if (k < p.settledReading.size()) {
            EXPECT_NEAR(taken, p.settledReading[k].value, p.settledReading[k].tolerance) << "the file's number converted";
        }
        // A value worked out from the input: "K x √NAME" of the value the exchange left.
        const auto derived = p.derived.find(static_cast<int>(k) + 1);
        const double worked = derivedAfter.back()[k];
        EXPECT_EQ(derived != p.derived.end(), !std::isnan(worked)) << "a value worked out from this input";
        if (derived != p.derived.end() && !std::isnan(worked)) {
            const std::string& formula = derived->second.second;
            const std::size_t root = formula.find("√");
            ASSERT_NE(root, std::string::npos) << formula;
            EXPECT_EQ(formula.substr(root + std::string("√").size()), name) << formula;
            const double K = std::strtod(formula.c_str(), nullptr);
            const double v = after[n - 1][k];
            EXPECT_NEAR(worked, v >= 0.0 ? K * std::sqrt(v) : 0.0, 1e-9 * std::max(1.0, std::fabs(worked)))
                << ShortName(derived->second.first) << " = " << formula;
            EXPECT_TRUE(Mentions(texts, ShortName(derived->second.first)));
        }
        // What the exchange leaves is what the panel, trend and log show, unless the page
        // says the application moves it on first.
        const double left = after[n - 2][k], shownNext = before[n - 1][k];
        const bool moved = std::fabs(shownNext - left) > 1e-9 * std::max(1.0, std::fabs(left));
        const std::string reading = p.inputs[k].reading;
        EXPECT_EQ(moved, reading.find(kMovedOn) != std::string::npos)
            << "the exchange left " << left << ", the application then showed " << shownNext << "; the page reads \""
            << reading << "\"";
    }
}

std::string CodeOf(const ::testing::TestParamInfo<int>& info)
{
    const AppRow* row = FindAppRow(info.param);
    return row ? row->pszCode : "app" + std::to_string(info.param);
}

INSTANTIATE_TEST_SUITE_P(EveryApplication, FileIOPageOf, ::testing::Range(1, 25), CodeOf);

} // namespace file_io_page
