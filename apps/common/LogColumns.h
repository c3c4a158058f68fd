#pragma once
// The run-log columns of an application, each written once: its text in the
// header line, its value and its format. The header line and every log line
// are written from the same table, so they cannot drift apart. Columns that
// print no decimals (the time column among them) round exact halves away from
// zero, as the classic run-time library does.
//
// Usage (in CODE_Io.cpp):
//   auto Columns(const cRTD& r)
//   {
//       const cLogColumn c[] = {{"     Cond    ", r.Cond, " %12.3f"}, {"     Injection", r.Injection, " %12.3f"}};
//       return WithClockColumns(c);          // "   h    m    s  t_elapsed[s]" first
//   }
//   void cRTD::PrintHeader(FILE* log) { WriteLogHeader(log, Columns(*this)); }
//   void cRTD::PrintLine(FILE* log) { WriteLogLine(log, Columns(*this)); }
#include <array>
#include <cstddef>
#include <cstdio>

struct cLogColumn {
    const char* header;   // its text in the header line, with the spacing before it
    double value;
    const char* format;   // one conversion of a double, with the spacing before it: " %12.3f"
};

// The leading columns: clock of day (h, m, s) and simulated seconds.
constexpr std::size_t kClockColumns = 4;
struct cLogClockStyle {
    const char* header[kClockColumns];
    const char* format[kClockColumns];
};
// "   h    m    s  t_elapsed[s]" over "%4d %4d %4d %8.0f".
extern const cLogClockStyle kLogClockStandard;
// The same spaced by two: "   h    m     s   t_elapsed[s]" over "%4d  %4d  %4d  %8.0f".
extern const cLogClockStyle kLogClockWide;
// Three-character fields: "  h   m   s  t_elapsed[s]" over "%3d %3d %3d %8.0f".
extern const cLogClockStyle kLogClockNarrow;

// The clock columns of style at the present clock of day and simulated time.
void FillClockColumns(cLogColumn* out, const cLogClockStyle& style);

// The clock columns, then columns.
template <std::size_t N>
std::array<cLogColumn, kClockColumns + N> WithClockColumns(const cLogColumn (&columns)[N],
                                                           const cLogClockStyle& style = kLogClockStandard)
{
    std::array<cLogColumn, kClockColumns + N> all{};
    FillClockColumns(all.data(), style);
    for (std::size_t i = 0; i < N; ++i)
        all[kClockColumns + i] = columns[i];
    return all;
}

// The header line: every column's header, then a line end. Nothing without a log.
void WriteLogHeader(FILE* log, const cLogColumn* columns, std::size_t n);
// One log line, written at once: every column's value in its format, then a line end.
void WriteLogLine(FILE* log, const cLogColumn* columns, std::size_t n);

template <std::size_t N>
void WriteLogHeader(FILE* log, const std::array<cLogColumn, N>& columns)
{
    WriteLogHeader(log, columns.data(), N);
}
template <std::size_t N>
void WriteLogLine(FILE* log, const std::array<cLogColumn, N>& columns)
{
    WriteLogLine(log, columns.data(), N);
}
