#pragma once
// Numbers as the dialogs' edit fields show and read them, independent of the user's locale.
//
//     FormatNumber(17.654)       -> "17.654"   (shortest text that reads back to the same double)
//     FormatNumber(2.0 / 3, 6)   -> "0.666667" (at most 6 significant digits, for narrow fields)
//     NumberForms(4.93355e-14, 6) -> "4.93355e-14", "4.9336e-14", ... "5e-14": the texts a field
//                                   of fixed width picks from, most digits first
//     ParseNumber(" -1.5e3 ", &d) -> true, d == -1500
//     ParseNumber("nan", &d)      -> false: so are "inf", "1e999", "", "1,5", "12abc", "0x10"
#include <string>
#include <string_view>
#include <vector>

namespace kestrel::dialogs {

// digits 0: the shortest round-trip text; otherwise at most that many significant digits.
std::string FormatNumber(double value, int digits = 0);
std::string FormatInteger(int value);

// The texts of value, most significant digits first: for each count of digits (digits 0: the
// shortest round-trip text, then 16 digits and fewer), the usual form and then a compact
// scientific one ("1.5e7", "-2e-300": no '+', no leading zeros in the exponent), down to one
// digit. Every one is a whole number text that reads back to value rounded to its digits; a
// field of fixed width shows the first that fits. A value that is not finite has one text.
std::vector<std::string> NumberForms(double value, int digits = 0);

// The whole field, C locale: optional blanks, sign, decimal digits with an optional point and
// exponent, optional blanks. Anything else, and any result that is not finite, is refused
// (out is then left alone). A value too small to represent reads as 0.
bool ParseNumber(std::string_view text, double* out);
// The whole field: optional blanks, sign, decimal digits, optional blanks, within int range.
bool ParseInteger(std::string_view text, int* out);

}  // namespace kestrel::dialogs
