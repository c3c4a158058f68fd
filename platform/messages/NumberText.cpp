#include "platform/messages/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>

namespace kestrel::dialogs {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// True when s is [sign] digits [. digits] [(e|E) [sign] digits] with at least one mantissa digit.
bool IsDecimal(std::string_view s)
{
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t digits = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        size_t expDigits = 0;
        while (i < s.size() && IsDigit(s[i])) ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    return i == s.size();
}

locale_t CLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

}  // namespace

std::string FormatNumber(double value, int digits)
{
    char buf[64];
    std::to_chars_result r = digits > 0
        ? std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, digits)
        : std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general);
    return std::string(buf, r.ptr);
}

std::string FormatInteger(int value) { return std::to_string(value); }

namespace {

// value in scientific notation with digits significant digits, trailing zeros of the mantissa
// and the exponent's '+' and leading zeros left out ("1e7", "4.93e-14"; exponent 0: none).
std::string CompactScientific(double value, int digits)
{
    char buf[64];
    const std::to_chars_result r =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, digits - 1);
    const std::string s(buf, r.ptr);
    const size_t e = s.find('e');
    std::string mantissa = s.substr(0, e);
    if (mantissa.find('.') != std::string::npos) {
        while (mantissa.back() == '0') mantissa.pop_back();
        if (mantissa.back() == '.') mantissa.pop_back();
    }
    const int exponent = std::stoi(s.substr(e + 1));
    return exponent == 0 ? mantissa : mantissa + 'e' + std::to_string(exponent);
}

// Significant digits of a number text's mantissa (leading zeros left out), at least 1.
int MantissaDigits(const std::string& text)
{
    int digits = 0;
    bool leading = true;
    for (char c : text) {
        if (c == 'e' || c == 'E') break;
        if (!IsDigit(c) || (leading && c == '0')) continue;
        leading = false;
        ++digits;
    }
    return std::max(digits, 1);
}

}  // namespace

std::vector<std::string> NumberForms(double value, int digits)
{
    std::vector<std::string> forms;
    auto add = [&forms](std::string s) {
        if (std::find(forms.begin(), forms.end(), s) == forms.end()) forms.push_back(std::move(s));
    };
    add(FormatNumber(value, digits));
    if (!std::isfinite(value)) return forms;
    // Fewer digits than the first text has, each count once.
    const int most = MantissaDigits(forms.front()) - (digits > 0 ? 0 : 1);
    for (int d = most; d >= 1; --d) {
        add(FormatNumber(value, d));
        add(CompactScientific(value, d));
    }
    return forms;
}

bool ParseNumber(std::string_view text, double* out)
{
    const std::string_view s = Trim(text);
    if (!IsDecimal(s)) return false;
    // The grammar is checked above, so strtod only converts (C locale: '.' is the point);
    // it gives HUGE_VAL on overflow, which the finiteness test refuses, and 0 on underflow.
    const std::string copy(s);
    char* end = nullptr;
    const double v = strtod_l(copy.c_str(), &end, CLocale());
    if (end != copy.c_str() + copy.size() || !std::isfinite(v)) return false;
    *out = v;
    return true;
}

bool ParseInteger(std::string_view text, int* out)
{
    std::string_view s = Trim(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty() || !IsDigit(s.front())) return false;
    long long v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
    if (negative) v = -v;
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    *out = static_cast<int>(v);
    return true;
}

}  // namespace kestrel::dialogs
