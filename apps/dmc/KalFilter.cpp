#include "apps/dmc/KalFilter.h"

#include <cmath>

namespace kal {

namespace {

bool AllFinite(const double* v, int n)
{
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(v[i]))
            return false;
    return true;
}

} // namespace

bool KalmanUpdate(const cKalmanRefs& m, double (&x)[3], const double (&z)[2], const double (&u)[3])
{
    const double* P = m.P.Data();
    const double* F = m.Phi.Data();
    const double* R = m.Rn.Data();

    // S = H P H' + Rn: the upper 2 x 2 of P; its inverse in closed form.
    const double s11 = P[0] + R[0], s12 = P[1] + R[1], s21 = P[3] + R[2], s22 = P[4] + R[3];
    const double det = s11 * s22 - s12 * s21;
    const double i11 = s22 / det, i12 = -s12 / det, i21 = -s21 / det, i22 = s11 / det;

    // Kf = P H' S^-1 (3 x 2).
    double K[6];
    for (int r = 0; r < 3; ++r) {
        K[2 * r] = P[3 * r] * i11 + P[3 * r + 1] * i21;
        K[2 * r + 1] = P[3 * r] * i12 + P[3 * r + 1] * i22;
    }

    // x <- Phi x + Gamma u + Kf (z - H x).
    const double e[2] = {z[0] - x[0], z[1] - x[1]};
    double xn[3] = {x[0], x[1], x[2]};
    Transition(m.Phi, m.Gamma, xn, u);
    for (int r = 0; r < 3; ++r)
        xn[r] += K[2 * r] * e[0] + K[2 * r + 1] * e[1];

    // P <- Phi (I - Kf H) P Phi' + Qn.
    double M[9];   // (I - Kf H) P = P - Kf (rows 1, 2 of P)
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            M[3 * r + c] = P[3 * r + c] - K[2 * r] * P[c] - K[2 * r + 1] * P[3 + c];
    double FM[9];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            FM[3 * r + c] = F[3 * r] * M[c] + F[3 * r + 1] * M[3 + c] + F[3 * r + 2] * M[6 + c];
    double Pn[9];
    const double* Q = m.Qn.Data();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            Pn[3 * r + c] = FM[3 * r] * F[3 * c] + FM[3 * r + 1] * F[3 * c + 1] + FM[3 * r + 2] * F[3 * c + 2] +
                            Q[3 * r + c];

    // Near an empty reservoir the explicit step can overflow: keep the last good filter.
    if (!AllFinite(K, 6) || !AllFinite(xn, 3) || !AllFinite(Pn, 9))
        return false;
    double* Pw = m.P.Data();
    for (int i = 0; i < 9; ++i)
        Pw[i] = Pn[i];
    double* Kw = m.Kf.Data();
    for (int i = 0; i < 6; ++i)
        Kw[i] = K[i];
    m.Z.At(1) = z[0];
    m.Z.At(2) = z[1];
    for (int i = 0; i < 3; ++i)
        x[i] = xn[i];
    return true;
}

void SimulateStepResponses(const cMatrix& Phi, const cMatrix& Gamma, int nP, int nFine, cMatrix& steps)
{
    // DMC input order Fc, F1, F2; their places in the model's input vector (F1, F2, Fc).
    static const int kPlace[3] = {2, 0, 1};
    for (int j = 0; j < 3; ++j) {
        double x[3] = {0.0, 0.0, 0.0};
        double u[3] = {0.0, 0.0, 0.0};
        u[kPlace[j]] = 1.0;
        for (int i = 1; i <= nP; ++i) {
            for (int f = 0; f < nFine; ++f)
                Transition(Phi, Gamma, x, u);
            steps.At(static_cast<unsigned>(i), static_cast<unsigned>(j + 1)) = x[1];
        }
        if (nP > 1)
            steps.At(static_cast<unsigned>(nP), static_cast<unsigned>(j + 1)) =
                steps.At(static_cast<unsigned>(nP - 1), static_cast<unsigned>(j + 1));
    }
}

} // namespace kal
