#pragma once
// Label blocks as the display layer takes them (switch positions, trend
// channels): one field of 16 characters per label, padded with NULs; a label
// of 16 characters fills its field without a terminator, a longer one is cut.
//
// Usage:
//   static constexpr auto kModeLabels = LabelBlock("AUTO", "MANUAL");
//   CreateSwitch(..., 2, 1, kModeLabels.data(), 0);
//   char labels[n * kLabelWidth]; FillLabelBlock(labels, names, n);   // names known at run time
#include <array>
#include <cstddef>

constexpr std::size_t kLabelWidth = 16;

// The first n names into out (n x width characters; a switch may take blocks wider than 16).
void FillLabelBlock(char* out, const char* const* names, std::size_t n, std::size_t width = kLabelWidth);

// The block of the given labels, built at compile time.
template <std::size_t... L>
constexpr std::array<char, sizeof...(L) * kLabelWidth> LabelBlock(const char (&... names)[L])
{
    static_assert(((L <= kLabelWidth + 1) && ...), "a label has at most 16 characters");
    std::array<char, sizeof...(L) * kLabelWidth> block{};
    std::size_t field = 0;
    auto put = [&](const char* name, std::size_t length) {
        for (std::size_t i = 0; i < length; ++i)
            block[field * kLabelWidth + i] = name[i];
        ++field;
    };
    (put(names, L - 1), ...);
    return block;
}
