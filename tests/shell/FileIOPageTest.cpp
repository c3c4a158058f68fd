// docs/file-io.md against the applications: for each of them its tables of "FileInput.txt"
// and "FileOutput.txt" give the counts the application's exchange sets, and, position by
// position, the channel its exchange table holds there (none: "unused") with its span and how
// the number is read or written. The tables as the code has them come from the exchange itself
// (SetExchangeTableObserver), run once per application in PLANT f/b through File-IO.
//
// KESTREL_PRINT_FILEIO_TABLES=1 prints them in the page's form, the names left to fill.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ShellHarness.h"
#include "apps/common/StandardOps.h"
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

// The tables the application's exchange holds.
Tables TablesOfCode(int index)
{
    ShellHarness h;
    ShellHarness::CopyAllData();
    h.Select(index);
    theApp.m_bFileIO = true;
    ShellHarness::WriteFile("FileInput.txt", "0.5\n");
    SetExchangeTableObserver(Observe);
    g_observed = false;
    SelectFeedbackSource(2);
    for (int s = 0; s < 12 && !g_observed; ++s) h.RunSeconds(1, 1);
    SetExchangeTableObserver(nullptr);
    EXPECT_TRUE(g_observed) << "no exchange";
    theApp.m_bExitRequest = true;
    h.Tick();
    h.DeliverLaterMessages();
    shelltest::Messages().clear();
    return g_seen;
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
    std::ifstream f(std::string(KESTREL_SOURCE_DIR) + "/docs/file-io.md");
    EXPECT_TRUE(f.good()) << "docs/file-io.md";
    std::string code;
    for (std::string line; std::getline(f, line);) {
        if (line.rfind("### ", 0) == 0) {
            code = line.substr(4, 3);
            page[code];
            continue;
        }
        if (code.empty() || line.rfind("| ", 0) != 0) continue;
        const std::vector<std::string> c = Cells(line);
        if (c.size() < 4) continue;
        const bool in = c[0].rfind("in ", 0) == 0, out = c[0].rfind("out ", 0) == 0;
        if (!in && !out) continue;
        Row r;
        r.position = std::atoi(c[0].c_str() + (in ? 3 : 4));
        r.span = c[2] == "-" ? NAN : std::strtod(c[2].c_str(), nullptr);
        r.reading = c[3];
        for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{{"×", "x"}, {"−", "-"}})
            for (std::size_t at; (at = r.reading.find(from)) != std::string::npos;) r.reading.replace(at, from.size(), to);
        (in ? page[code].inputs : page[code].outputs).push_back(r);
    }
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

TEST(FileIOPage, TablesAreTheApplicationsOwn)
{
    const std::map<std::string, Tables> page = TablesOfPage();
    const bool print = std::getenv("KESTREL_PRINT_FILEIO_TABLES") != nullptr;
    int apps = 0;
    for (int index = 1; index <= 24; ++index) {
        const AppRow* row = FindAppRow(index);
        ASSERT_NE(row, nullptr) << index;
        const std::string code = row->pszCode;
        SCOPED_TRACE(code);
        const Tables t = TablesOfCode(index);
        if (print) Print(code, t);
        const auto it = page.find(code);
        if (it == page.end()) {
            ADD_FAILURE() << "no section \"### " << code << "\"";
            continue;
        }
        ExpectSameRows(it->second.inputs, t.inputs, "in");
        ExpectSameRows(it->second.outputs, t.outputs, "out");
        ++apps;
    }
    EXPECT_EQ(page.size(), static_cast<std::size_t>(apps)) << "a section for an application that is not registered";
}

} // namespace file_io_page
