#pragma once
// A double taken as an int the way a truncating cast takes it, but defined for every
// value: beyond the int range it saturates at the nearer end, and NaN gives 0. A cast
// of such values is undefined behaviour, and typed values can reach any magnitude.
#include <climits>

inline int TruncatedInt(double v)
{
    if (!(v == v))
        return 0;
    if (v >= 2147483647.0)
        return INT_MAX;
    if (v <= -2147483648.0)
        return INT_MIN;
    return static_cast<int>(v);
}
