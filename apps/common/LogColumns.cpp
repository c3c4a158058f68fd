/*
 * Holds the three clock styles and writes run-log lines from a column table. FillClockColumns
 * reads theApp's clock of day and simulated time into the first four columns. Each writer builds
 * the whole line in one string, sends it with a single fputs, and does nothing when the log is
 * null.
 */
#include "apps/common/LogColumns.h"

#include <string>

#include "platform/crt/CrtFormat.h"
#include "shell/kestrel.h"

// The clock of day is whole numbers: "%4.0f" prints it as "%4d" would.
const cLogClockStyle kLogClockStandard{.header = {"   h", "    m", "    s", "  t_elapsed[s]"},
                                       .format = {"%4.0f", " %4.0f", " %4.0f", " %8.0f"}};
const cLogClockStyle kLogClockWide{.header = {"   h", "    m", "     s", "   t_elapsed[s]"},
                                   .format = {"%4.0f", "  %4.0f", "  %4.0f", "  %8.0f"}};
const cLogClockStyle kLogClockNarrow{.header = {"  h", "   m", "   s", "  t_elapsed[s]"},
                                     .format = {"%3.0f", " %3.0f", " %3.0f", " %8.0f"}};

void FillClockColumns(cLogColumn* out, const cLogClockStyle& style)
{
    const CKestrelApp& a = theApp;
    // Hour, minute and second are turned to double so all four columns go through the same double
    // formats.
    const double values[kClockColumns] = {static_cast<double>(a.m_nClockHour), static_cast<double>(a.m_nClockMinute),
                                          static_cast<double>(a.m_nClockSecond), a.m_dTime};
    for (std::size_t i = 0; i < kClockColumns; ++i)
        out[i] = {style.header[i], values[i], style.format[i]};
}

void WriteLogHeader(FILE* log, const cLogColumn* columns, std::size_t n)
{
    if (!log)
        return;
    std::string line;
    for (std::size_t i = 0; i < n; ++i)
        line += columns[i].header;
    line += '\n';
    std::fputs(line.c_str(), log);
}

void WriteLogLine(FILE* log, const cLogColumn* columns, std::size_t n)
{
    if (!log)
        return;
    std::string line;
    for (std::size_t i = 0; i < n; ++i)
        line += crt::FormatDouble(columns[i].format, columns[i].value);
    line += '\n';
    std::fputs(line.c_str(), log);
}
