// Two of the rig's predictions stepped together, in the two halves of SSE2 registers, at the
// model step the program uses (1 s); any other step, or a machine without SSE2, takes the
// portable form: each prediction alone.
#include "apps/dmc_process/OspRig.h"

#if defined(__SSE2__)
#include <emmintrin.h>

namespace {

// Each half takes exactly the operations of cOspRig::Advance (every one rounds alike packed or
// alone), the valves' choices made by masks, so one packed root serves both predictions. A shut
// valve's flow is masked to 0 as the rig's valve flow gives it; the pipe's correction, rare, is
// a branch taken when either half crosses. q0a, q0b: each prediction's feed F1. The step is
// 1 s, so a flow is integrated without the product by dDt (a product by 1 changes no value).
void RunPacked(const cOspRig& rig, double La[4], const double fa[4], double q0a, double Lb[4], const double fb[4],
               double q0b, int steps)
{
    const double* dC = rig.dC;
    const double* dH = rig.dH;
    const __m128d zero = _mm_setzero_pd();
    const auto two = [](double a, double b) { return _mm_set_pd(b, a); };
    const auto select = [](__m128d mask, __m128d yes, __m128d no) {
        return _mm_or_pd(_mm_and_pd(mask, yes), _mm_andnot_pd(mask, no));
    };
    const __m128d abs = _mm_castsi128_pd(_mm_set1_epi64x(0x7fffffffffffffffLL));
    const __m128d q0 = two(q0a, q0b);
    // Valves 2, 3 and 4 (f C, and whether open), the heads they see and the pipe's C.
    const __m128d fc1 = two(fa[1] * dC[1], fb[1] * dC[1]), open1 = _mm_cmpneq_pd(two(fa[1], fb[1]), zero);
    const __m128d fc2 = two(fa[2] * dC[3], fb[2] * dC[3]), open2 = _mm_cmpneq_pd(two(fa[2], fb[2]), zero);
    const __m128d fc3 = two(fa[3] * dC[4], fb[3] * dC[4]), open3 = _mm_cmpneq_pd(two(fa[3], fb[3]), zero);
    const __m128d h1 = _mm_set1_pd(dH[1]), h2 = _mm_set1_pd(dH[2]), h3 = _mm_set1_pd(dH[3]), h4 = _mm_set1_pd(dH[4]);
    const __m128d c2 = _mm_set1_pd(dC[2]), minusC2 = _mm_set1_pd(-1.0 * dC[2]);
    const __m128d halve = _mm_set1_pd(2.0);
    const auto valve = [&](__m128d fc, __m128d open, __m128d head) {
        return _mm_and_pd(open, _mm_mul_pd(fc, _mm_sqrt_pd(_mm_max_pd(head, zero))));
    };
    const auto integrate = [](__m128d x, __m128d in, __m128d out) { return _mm_add_pd(x, _mm_sub_pd(in, out)); };
    __m128d x0 = two(La[0], Lb[0]), x1 = two(La[1], Lb[1]), x2 = two(La[2], Lb[2]), x3 = two(La[3], Lb[3]);
    __m128d d = _mm_add_pd(_mm_sub_pd(x1, x2), h2);
    for (int k = 0; k < steps; ++k) {
        const __m128d rising = _mm_cmpgt_pd(d, zero), falling = _mm_cmplt_pd(d, zero);
        const __m128d f1 = valve(fc1, open1, _mm_add_pd(x0, h1));
        const __m128d f2 = _mm_mul_pd(_mm_or_pd(_mm_and_pd(rising, c2), _mm_and_pd(falling, minusC2)),
                                      _mm_sqrt_pd(_mm_and_pd(d, abs)));
        const __m128d f3 = valve(fc2, open2, _mm_add_pd(x2, h3));
        const __m128d f4 = valve(fc3, open3, _mm_add_pd(x3, h4));
        x0 = integrate(x0, q0, f1);
        x3 = integrate(x3, f3, f4);
        x1 = integrate(x1, f1, f2);
        x2 = integrate(x2, f2, f3);
        __m128d d1 = _mm_add_pd(_mm_sub_pd(x1, x2), h2);
        const __m128d cross = _mm_or_pd(_mm_and_pd(rising, _mm_cmplt_pd(d1, zero)),
                                        _mm_and_pd(falling, _mm_cmpgt_pd(d1, zero)));
        if (_mm_movemask_pd(cross)) {
            const __m128d half = _mm_div_pd(d1, halve);
            x1 = select(cross, _mm_sub_pd(x1, half), x1);
            x2 = select(cross, _mm_add_pd(x2, half), x2);
            d1 = select(cross, _mm_add_pd(_mm_sub_pd(x1, x2), h2), d1);
        }
        d = d1;
    }
    double lo[2], hi[2];
    const __m128d xs[4] = {x0, x1, x2, x3};
    for (int k = 0; k < 4; ++k) {
        _mm_storel_pd(lo, xs[k]);
        _mm_storeh_pd(hi, xs[k]);
        La[k] = lo[0];
        Lb[k] = hi[0];
    }
}

} // namespace

#endif

void cOspRig::RunPair(double La[4], const double fa[4], double Lb[4], const double fb[4], int steps) const
{
#if defined(__SSE2__)
    if (dDt == 1.0) {
        RunPacked(*this, La, fa, ValveFlow(fa[0], dC[0], dH[0]), Lb, fb, ValveFlow(fb[0], dC[0], dH[0]), steps);
        return;
    }
#endif
    RunFor(La, fa, steps);
    RunFor(Lb, fb, steps);
}
