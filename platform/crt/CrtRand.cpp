/*
 * rand steps one shared 32-bit state linearly, wrapping mod 2^32; srand and state set and read it.
 */
#include "platform/crt/CrtRand.h"

#include <cstdint>

namespace crt {
namespace {
std::uint32_t g_state = 1;
}

void srand(unsigned int seed) { g_state = seed; }

unsigned int state() { return g_state; }

int rand()
{
    g_state = g_state * 214013u + 2531011u;
    return static_cast<int>((g_state >> 16) & 0x7fffu);
}

} // namespace crt
