/*
 * Zeroes the n fields of out, then copies each name into its own field, cut at width.
 */
#include "apps/common/LabelBlock.h"

#include <cstring>

void FillLabelBlock(char* out, const char* const* names, std::size_t n, std::size_t width)
{
    std::memset(out, 0, n * width);
    for (std::size_t i = 0; i < n; ++i)
        std::strncpy(out + i * width, names[i], width);
}
