#pragma once
// The classic C run-time pseudo-random generator (values 0..32767).
// Every simulated noise source draws from this one generator, so a run's noise is
// the classic run-time's sequence on every platform and a seed gives the same run
// everywhere; never call the system rand().

namespace crt {

constexpr int RAND_MAX_CRT = 32767;

// Reseeds the generator (srand semantics: the sequence after srand(1) is the
// sequence of a fresh program).
void srand(unsigned int seed);

// Next value in 0..32767.
int rand();

// The generator's state: srand(state()) later puts it back, so values can be drawn ahead
// and the sequence still goes on as if they had not been.
unsigned int state();

} // namespace crt
