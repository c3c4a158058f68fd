#include "platform/crt/CrtFormat.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace crt {

namespace {

// True when the first conversion of format has precision 0 ("%8.0f", "%.f", "%4.0f").
bool ZeroPrecision(const char* format)
{
    const char* p = std::strchr(format, '%');
    while (p && p[1] == '%')
        p = std::strchr(p + 2, '%');
    if (!p)
        return false;
    ++p;
    while (*p && std::strchr("-+ #0", *p))
        ++p;
    while (*p >= '0' && *p <= '9')
        ++p;
    if (*p != '.')
        return false;
    ++p;
    while (*p == '0')
        ++p;
    return !(*p >= '1' && *p <= '9');
}

} // namespace

double ClassicValue(const char* format, double value)
{
    // std::round takes halves away from zero; every other value prints as before.
    return ZeroPrecision(format) && std::isfinite(value) ? std::round(value) : value;
}

std::string FormatDouble(const char* format, double value)
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    const double v = ClassicValue(format, value);
    char buffer[64];
    const int n = std::snprintf(buffer, sizeof buffer, format, v);
    if (n < 0)
        return {};
    if (static_cast<std::size_t>(n) < sizeof buffer)
        return std::string(buffer, static_cast<std::size_t>(n));
    std::string out(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(out.data(), out.size(), format, v);
    out.resize(static_cast<std::size_t>(n));
    return out;
#pragma GCC diagnostic pop
}

} // namespace crt
