#pragma once
// Numbers as the dialogs' edit fields show and read them, independent of the user's locale.
//
//     FormatNumber(17.654)       -> "17.654"   (shortest text that reads back to the same double)
//     FormatNumber(2.0 / 3, 6)   -> "0.666667" (at most 6 significant digits, for narrow fields)
//     ParseNumber(" -1.5e3 ", &d) -> true, d == -1500
//     ParseNumber("nan", &d)      -> false: so are "inf", "1e999", "", "1,5", "12abc", "0x10"
#include <string>
#include <string_view>

namespace kestrel::dialogs {

// digits 0: the shortest round-trip text; otherwise at most that many significant digits.
std::string FormatNumber(double value, int digits = 0);
std::string FormatInteger(int value);

// The whole field, C locale: optional blanks, sign, decimal digits with an optional point and
// exponent, optional blanks. Anything else, and any result that is not finite, is refused
// (out is then left alone). A value too small to represent reads as 0.
bool ParseNumber(std::string_view text, double* out);
// The whole field: optional blanks, sign, decimal digits, optional blanks, within int range.
bool ParseInteger(std::string_view text, int* out);

}  // namespace kestrel::dialogs
