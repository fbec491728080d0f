#pragma once
// Integer helpers for values read from files: a damaged file may hold any 32-bit value, and
// sums or differences of such values are taken in 64 bits and brought back into the int range
// by saturating instead of overflowing.
#include <QtGlobal>

#include <algorithm>
#include <climits>

inline int SaturateToInt(qint64 value)
{
    return int(std::clamp<qint64>(value, INT_MIN, INT_MAX));
}

inline int SaturatingAdd(int a, qint64 b)
{
    return SaturateToInt(qint64(a) + b);
}
