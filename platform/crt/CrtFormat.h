#pragma once
// Fixed-point printing as the classic C run-time library does it. glibc's printf
// rounds an exact half to even when it prints no decimals ("%.0f" of 0.5, 2.5 gives
// "0", "2"); the classic library rounds it away from zero ("1", "3"). Run logs,
// whose times fall on x.5 s, print through this so a 5 s log's time column reads
// 1, 6, 11, 16 on every platform.

#include <string>

namespace crt {

// The value the system's printf must be given for format to print what the
// classic library prints for value: exact halves rounded away from zero when
// the format's one conversion has precision 0, else value itself.
double ClassicValue(const char* format, double value);

// format (one double conversion, "%8.0f", " %12.3f", ...) applied to value, with
// the classic rounding of halves.
std::string FormatDouble(const char* format, double value);

} // namespace crt
