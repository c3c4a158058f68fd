#include "control/StepResponseModel.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "control/PidLoop.h"
#include "platform/crt/RegularFile.h"

void cStepResponseModel::Free()
{
    for (cMatrix* m : {&stepData, &impulse, &fineImpulse, &moveHistory, &tailMoves, &lastInputs, &moves})
        m->Free();
}

void cStepResponseModel::Setup(int N_, int nMV_, int nDV_, int nOut_, double Ts_, int K)
{
    N = N_;
    nMV = nMV_;
    nDV = nDV_;
    nIn = nMV + nDV;
    nOut = nOut_ < kMaxOutputs ? nOut_ : kMaxOutputs;
    if (nIn > kMaxInputs) nIn = kMaxInputs;
    Ts = Ts_;
    n = static_cast<int>(Ts / (Ts / K) + 0.5);

    const unsigned uN = static_cast<unsigned>(N), uIn = static_cast<unsigned>(nIn),
                   uOut = static_cast<unsigned>(nOut), un = static_cast<unsigned>(n);
    stepData.Create(uN, uOut * uIn);
    impulse.Create(uOut, uN * uIn);
    fineImpulse.Create(uOut, uN * un * uIn);
    moveHistory.Create(uN * un * uIn, 1);
    tailMoves.Create(uIn, 1);
    lastInputs.Create(uIn, 1);
    moves.Create(uIn, 1);
}

namespace {
ResponseFileReport g_report = nullptr;

// Whether kZeroRun doubles are all +0 or -0: their bits without the signs are 0.
constexpr std::size_t kZeroRun = 8;
bool AllZero(const double* h)
{
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < kZeroRun; ++i) {
        std::uint64_t b;
        std::memcpy(&b, h + i, sizeof b);
        bits |= b << 1;
    }
    return bits == 0;
}
}

void SetResponseFileReport(ResponseFileReport report) { g_report = report; }

int ReadResponseNumbers(const char* fileName, cMatrix& table, int N, int nIn, int nOut)
{
    // A pipe or a folder at the name is a file that cannot be read, and so is one larger than
    // any table: the start goes on as without the file, after a bounded read at most.
    std::string bytes;
    if (!crt::ReadRegularFile(fileName, kResponseFileBytes, bytes))
        return -1;
    int read = 0;
    if (bytes.empty())
        return read;
    // Scanned as a stream, as "%f" scans a file.
    FILE* f = fmemopen(bytes.data(), bytes.size(), "r");
    if (!f)
        return -1;
    bool more = true;
    for (int i = 1; i <= N && more; ++i)
        for (int j = 1; j <= nIn && more; ++j)
            for (int k = 1; k <= nOut; ++k) {
                float v = 0.0f;
                // "nan" and "inf" scan as floats, but one of them would pin every output it
                // reaches at a clamp limit for good: like the File-IO reader, not a number.
                if (std::fscanf(f, "%f", &v) != 1 || !std::isfinite(v)) {
                    more = false;
                    break;
                }
                table.At(static_cast<unsigned>(i), static_cast<unsigned>((j - 1) * nOut + k)) = v;
                ++read;
            }
    std::fclose(f);
    return read;
}

bool cStepResponseModel::ReadResponseFile(const char* fileName)
{
    const int read = ReadResponseNumbers(fileName, stepData, N, nIn, nOut);
    if (read < 0)
        return false;
    if (read < N * nIn * nOut && g_report)
        g_report(fileName);
    return true;
}

void cStepResponseModel::BuildImpulses()
{
    BuildImpulses(stepData);
}

void cStepResponseModel::BuildImpulses(const cMatrix& steps)
{
    for (int e = 1; e <= N; ++e)
        for (int k = 1; k <= nOut; ++k)
            for (int m = 1; m <= nIn; ++m) {
                const int col = (m - 1) * nOut + k;
                impulse.At(k, (e - 1) * nIn + m) =
                    (e < N) ? steps.At(N - e + 1, col) - steps.At(N - e, col)
                            : steps.At(1, col);
            }

    for (int e = 1; e <= N; ++e)
        for (int s = 1; s <= n; ++s) {
            const double wOwn = static_cast<double>(n - s + 1) / n / n;
            const double wNext = static_cast<double>(s - 1) / n / n;
            for (int k = 1; k <= nOut; ++k)
                for (int m = 1; m <= nIn; ++m) {
                    const int q = ((e - 1) * n + s - 1) * nIn + m;
                    double v = wOwn * impulse.At(k, (e - 1) * nIn + m);
                    if (e < N)
                        v += wNext * impulse.At(k, e * nIn + m);
                    fineImpulse.At(k, q) = v;
                }
        }
}

void cStepResponseModel::Initialise(const double* inputs)
{
    for (int j = 1; j <= nIn; ++j)
        lastInputs.At(j) = inputs[j - 1];
}

void cStepResponseModel::LoadOutputs(const double* measurements)
{
    for (int k = 0; k < nOut; ++k)
        modelOutputs[k] = measurements[k];
}

bool cStepResponseModel::SubStepDue(double& modelTime, double time) const
{
    if (n <= 0 || !(time - modelTime >= Ts / n))
        return false;
    modelTime = modelTime + Ts / n;
    return true;
}

void cStepResponseModel::RecordMoves(const double* inputs)
{
    for (int j = 1; j <= nIn; ++j)
        moves.At(j) = inputs[j - 1] - lastInputs.At(j);
    for (int j = 1; j <= nIn; ++j)
        lastInputs.At(j) = inputs[j - 1];

    double* h = moveHistory.Data();
    const std::size_t total = static_cast<std::size_t>(N) * n * nIn;
    if (!h || total == 0)
        return;
    if (withTail)
        for (int j = 1; j <= nIn; ++j)
            tailMoves.At(j) += h[j - 1];
    std::memmove(h, h + nIn, (total - nIn) * sizeof(double));
    for (int j = 1; j <= nIn; ++j)
        h[total - nIn + (j - 1)] = moves.At(j);
}

void cStepResponseModel::OutputIncrements(double* dy) const
{
    const double* h = moveHistory.Data();
    const double* fi = fineImpulse.Data();
    const std::size_t cols = static_cast<std::size_t>(N) * n * nIn;
    // Most recorded moves are 0 (inputs change at controller samples, not at every
    // sub-step). Their terms are skipped: a sum that starts at +0 is never -0, so
    // adding a zero term never changes it, and each sum keeps its order.
    // Runs of zeros are passed over eight at a time.
    double sum[kMaxOutputs] = {};
    if (h && fi)
        for (std::size_t q0 = 0; q0 < cols; q0 += kZeroRun) {
            const std::size_t end = q0 + kZeroRun < cols ? q0 + kZeroRun : cols;
            if (end - q0 == kZeroRun && AllZero(h + q0))
                continue;
            for (std::size_t q = q0; q < end; ++q) {
                const double hq = h[q];
                if (hq == 0.0)
                    continue;
                for (int k = 0; k < nOut; ++k)
                    sum[k] += fi[k * cols + q] * hq;
            }
        }
    for (int k = 0; k < nOut; ++k) {
        if (h && fi && withTail) {
            const double* row = fi + k * cols;
            for (int j = 0; j < nIn; ++j)
                sum[k] += row[j] * tailMoves.At(j + 1);
        }
        dy[k] = sum[k];
    }
}

int cStepResponseModel::Advance(double& modelTime, double time, bool modelFb, const double* inputs,
                                double* const* measurements, const double* spans)
{
    return AdvanceWith(modelTime, time, modelFb, inputs, [&](const double* dy) {
        for (int k = 0; k < nOut; ++k) {
            modelOutputs[k] = modelOutputs[k] + dy[k];
            *measurements[k] = cPidLoop::Clamp(modelOutputs[k], spans[k]);
        }
    });
}
