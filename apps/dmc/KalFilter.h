#pragma once
// KAL's estimator: the extended Kalman filter on (V, C, k) with V and C measured, and the
// step responses of the concentration simulated on the estimator's linear model. Both
// work in place on the application's 3 x 3 matrices: one controller sample runs
// 3 x 24 x 40 transitions.
#include "apps/dmc/KalPlant.h"
#include "numerics/MatrixM.h"

namespace kal {

// The filter's matrices (the application's members).
struct cKalmanRefs {
    const cMatrix& Phi;     // 3 x 3 transition of the estimator's model
    const cMatrix& Gamma;   // 3 x 3 input matrix
    const cMatrix& Rn;      // 2 x 2 measurement noise
    const cMatrix& Qn;      // 3 x 3 process noise
    cMatrix& P;             // 3 x 3 error covariance
    cMatrix& Kf;            // 3 x 2 gain
    cMatrix& Z;             // 2 x 1 measurement deviations
};

// One update about the point p: x and z are the estimates and the measured (V, C) in
// deviation from it, u the inputs (F1, F2, Fc) in deviation. The innovation uses the
// state before its propagation; the gain is not multiplied by Phi. x is written back;
// P, Kf, Z only when every new number is finite (else nothing changes and false).
bool KalmanUpdate(const cKalmanRefs& m, double (&x)[3], const double (&z)[2], const double (&u)[3]);

// steps(i, j), i = 1..nP, for the inputs j = Fc, F1, F2: the concentration i samples of
// nFine transitions after a unit step of input j from x = 0; row nP repeats row nP - 1.
void SimulateStepResponses(const cMatrix& Phi, const cMatrix& Gamma, int nP, int nFine, cMatrix& steps);

} // namespace kal
