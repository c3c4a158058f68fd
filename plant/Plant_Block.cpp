#include "plant/Plant_Block.h"

#include "numerics/IntValue.h"
#include "plant/InternalCheck.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

constexpr double kMaxCellsD = CPlantBlock::kMaxCells;

const char* const kSetNames[] = {"",   "N",  "c",   "k",   "F1",   "F2",   "F3",    "F4",   "y1",
                                 "y3", "Tau", "Lin", "Pmin", "Pmax", "ymax", "Nstep", "Phold"};
const char* const kPropNames[] = {"",        "P",       "TotAds",  "F2a",     "F4a",    "w1tot", "w2tot",
                                  "w3tot",   "w4tot",   "W1tot",   "W2tot",   "W3tot",  "W4tot", "TotAgas",
                                  "TotNgas", "Mode",    "w1W1saw", "w3W3saw", "t_pred"};
const char* const kCellNames[] = {"", "Fu", "Fd", "y", "w", "ys"};

// Their ranges, beside them. Amounts and flows in the model's unit (the column holds P x 1800);
// none takes the undefined mark, which the column would read as a number.
constexpr cValueRange kFlow{-1e4, 1e4, false}, kFeed{0.0, 1e4, false}, kFraction{0.0, 1.0, false};
constexpr cValueRange kPressure{0.0, 1e3, false}, kAmount{0.0, 1e12, false};
const cValueRange kSetRanges[] = {{},
                                  {0.0, kMaxCellsD, false},  // N
                                  {0.0, 1e3, false},         // c
                                  {0.0, 1e3, false},         // k, per second
                                  kFeed, kFeed, kFeed, kFeed, kFraction, kFraction,
                                  {1e-3, 1e12, false},       // Tau, seconds: a floor, as steps divide by it
                                  {0.0, 1.0, false},         // Lin
                                  // Pmin: the bed's purge pressure, about whose gas amount the linear
                                  // model takes the A fraction of its purge (mode 7); near 0 no gas is
                                  // left to have a fraction and the linearised A flows grow as 1/Pmin
                                  // (a vacuum bed "purged" 1e13 of A), so a tenth of the pressure unit
                                  // is the deepest purge it takes.
                                  {0.1, 1e3, false},
                                  kPressure,                 // Pmax
                                  {0.0, 1e3, false},         // ymax
                                  {0.0, 1e6, false},         // Nstep
                                  {0.0, 2.0, false}};        // Phold: 0, 1 or 2
// The results of a step: written back from the stepped state and never read into it (TotAds,
// F2a, F4a, TotAgas, TotNgas, Mode; a cell's Fu, Fd and ys). A number typed there is gone at the
// next step. P, the totals, the saw values, t_pred and a cell's y and w are state: read, then
// written.
constexpr cValueRange Result(cValueRange r)
{
    r.readOnly = true;
    return r;
}
const cValueRange kPropRanges[] = {{}, kPressure, Result(kAmount), Result(kFlow), Result(kFlow), kAmount, kAmount,
                                   kAmount, kAmount, kAmount, kAmount, kAmount, kAmount, Result(kAmount),
                                   Result(kAmount),
                                   Result({0.0, 7.0, false}),   // Mode
                                   {-1e12, 1e12, false}, {-1e12, 1e12, false},
                                   {0.0, 1e9, false}};          // t_pred, seconds
const cValueRange kCellRanges[] = {{}, Result(kFlow), Result(kFlow), kFraction, kAmount, Result(kFraction)};

constexpr double kThreshold = CPlantBlock::kFlowThreshold;
constexpr double kGasPerPressure = 600.0 * 3.0;  // column content per unit of pressure

// Gas per cell at pressure p, never below 1e-10.
double GasPerCell(double p, int n)
{
    const double g = p * kGasPerPressure / n;
    return g <= kThreshold ? kThreshold : g;
}

// Bits of the once-per-element reports.
enum : unsigned { kBadN = 1, kBadDt = 2, kBadTau = 4, kNotFinite = 8, kStepNotFinite = 16, kModelNotFinite = 32 };

} // namespace

CPlantBlock::CPlantBlock()
{
    DialogTemplate = kBlockTemplate;
    InitDefaults();
}

CPlantBlock::~CPlantBlock() = default;

void CPlantBlock::InitDefaults()
{
    SetName("Adsorber");
    for (int i = 1; i <= 16; ++i)
        SetSetName(i, kSetNames[i]);
    for (int i = 1; i <= 18; ++i)
        SetPropName(i, kPropNames[i]);
    // Cells are named for the N of the moment; a new element has none.
    const double n = std::trunc(Set[1]);
    const int cells = n >= 1.0 && n <= kMaxCells ? static_cast<int>(n) : 0;
    for (int i = 1; i <= cells; ++i) {
        SetOutStrName(i, "Comp");
        for (int j = 1; j <= 5; ++j)
            SetOutStrPropName(i, j, kCellNames[j]);
    }
}

cValueRange CPlantBlock::SetRange(int i) const
{
    cValueRange r = i >= 1 && i <= 16 ? kSetRanges[i] : CPlantMixSplit::SetRange(i);
    // An end element is built with N 0 to pass its values through: a typed N would make a column
    // of it, of cells nobody set. A column typed to N 0 is still a column: typed back, it has cells.
    if (i == 1 && endElement)
        r.held = true;
    return r;
}

cValueRange CPlantBlock::PropRange(int i) const
{
    cValueRange r = i >= 1 && i <= 18 ? kPropRanges[i] : CPlantMixSplit::PropRange(i);
    // An end element (N 0) writes no Prop value: it passes them on as they are.
    if (Set[1] == 0.0)
        r.readOnly = false;
    return r;
}

cValueRange CPlantBlock::OutStrPropRange(int s, int j) const
{
    // Cell s while s is within N; beyond, the stream is the junction's.
    const double n = std::trunc(Set[1]);
    const bool cell = n >= 1.0 && n <= kMaxCells && s >= 1 && s <= n;
    if (cell && j >= 1 && j <= 5)
        return kCellRanges[j];
    cValueRange r = CPlantMixSplit::OutStrPropRange(s, j);
    // An end element (N 0) passes its Prop values on along stream 1 at every step: a result.
    // A column is never integrated: a junction's results are nobody's here.
    r.readOnly = Set[1] == 0.0 && s == 1;
    return r;
}

void CPlantBlock::CopyFrom(const CPlantBlock& source)
{
    std::copy(std::begin(source.Set), std::end(source.Set), std::begin(Set));
    std::copy(std::begin(source.Prop), std::end(source.Prop), std::begin(Prop));
    for (int s = 0; s <= kMaxStreams; ++s)
        std::copy(std::begin(source.OutStrProp[s]), std::end(source.OutStrProp[s]), std::begin(OutStrProp[s]));
    NSet = source.NSet;
    NProp = source.NProp;
    iMode = source.iMode;
    endElement = source.endElement;
    reported |= source.reported;
}

void CPlantBlock::BuildEnd()
{
    Set[1] = 0.0;
    endElement = true;
}

void CPlantBlock::ShowDialog(int index)
{
    OpenDialog("Block ", index, DialogCaption());
}

// ---------------------------------------------------------------- Simulate

bool CPlantBlock::Admissible(double dt)
{
    unsigned fault = 0;
    const double n = Set[1];
    if (!(std::trunc(n) >= 1.0 && std::trunc(n) <= kMaxCells))
        fault |= kBadN;
    if (dt == 0.0)
        fault |= kBadDt;
    if (Set[10] == 0.0)
        fault |= kBadTau;
    bool finite = std::isfinite(dt);
    for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 16})
        finite = finite && std::isfinite(Set[i]);
    for (int i : {1, 5, 6, 7, 8, 9, 10, 11, 12, 16, 17, 18})
        finite = finite && std::isfinite(Prop[i]);
    if (!(fault & kBadN))
        for (int i = 1; i <= static_cast<int>(n); ++i)
            finite = finite && std::isfinite(OutStrProp[i][3]) && std::isfinite(OutStrProp[i][4]);
    if (!finite)
        fault |= kNotFinite;

    Report(fault);
    return fault == 0;
}

void CPlantBlock::Report(unsigned fault)
{
    const unsigned fresh = fault & ~reported;
    reported |= fault;
    if (fresh & kBadN)
        InternalCheck(false, "Plant_Block", "N == 0 || (N >= 1 && N <= 20)");
    if (fresh & kBadDt)
        InternalCheck(false, "Plant_Block", "dt != 0");
    if (fresh & kBadTau)
        InternalCheck(false, "Plant_Block", "Tau != 0");
    if (fresh & kNotFinite)
        InternalCheck(false, "Plant_Block", "finite parameters and state");
    if (fresh & kStepNotFinite)
        InternalCheck(false, "Plant_Block", "finite state after the step");
    if (fresh & kModelNotFinite)
        InternalCheck(false, "Plant_Block", "finite prediction model");
}

void CPlantBlock::Simulate(double dt)
{
    // An end element only passes its Prop values on.
    refused = false;
    if (Set[1] == 0.0) {
        for (int j = 1; j <= kMaxValues; ++j)
            OutStrProp[1][j] = Prop[j];
        RefreshDialog();
        return;
    }
    refused = true;
    if (!Admissible(dt))
        return;

    const int lastMode = iMode;
    // The assembly below replaces the matrices a pending R, r would be built from.
    reducedPending = false;
    const OperatingPoint op = FindOperatingPoint(dt);
    NcellState = 11;
    NglobState = 17;
    AssembleStep(op);
    if (bPredictOnly) {
        if (!BuildReduced()) {
            iMode = lastMode;
            Report(kModelNotFinite);
            return;
        }
        refused = false;
        Prop[15] = iMode;
        return;
    }
    if (!TakeStep()) {
        iMode = lastMode;
        powers = cReducedPowers{};   // the model of the last step is gone with its matrices
        Report(kStepNotFinite);
        return;
    }
    reducedPending = true;
    refused = false;
    WriteBack();
    // Columns are never integrated: their open dialog follows the simulation from here.
    RefreshDialog();
}

CPlantBlock::OperatingPoint CPlantBlock::FindOperatingPoint(double dt)
{
    OperatingPoint op;
    const int N = TruncatedInt(Set[1]);
    op.N = Ncell = N;
    op.c = Set[2];
    op.k = Set[3];
    op.F1 = Set[4];
    op.F2 = Set[5];
    op.F3 = Set[6];
    op.F4 = Set[7];
    op.y1 = Set[8];
    op.y3 = Set[9];
    op.Tau = Set[10];
    op.Lin = Set[11] != 0.0;
    op.Pmin = Set[12];
    op.Pmax = Set[13];
    op.Phold = TruncatedInt(Set[16]);
    op.h = std::fabs(dt);
    op.predict = bPredictOnly = dt < 0.0;

    const double P = Prop[1];
    op.G = GasPerCell(P, N);
    op.Gmin = GasPerCell(op.Pmin, N);
    op.Gmax = GasPerCell(op.Pmax, N);
    for (int i = 1; i <= N; ++i) {
        op.a[i] = op.G * OutStrProp[i][3];
        op.w[i] = OutStrProp[i][4];
    }

    // Outflow limit: the gas above Pmin, less 5 %, may leave in one step. A prediction is never limited.
    double fmax = (P - op.Pmin) * kGasPerPressure * 0.95 / op.h;
    if (!(fmax > 0.0))
        fmax = 0.0;
    op.F2e = op.F2;
    op.F4e = op.F4;
    if (op.F2 + op.F4 >= fmax && !op.predict) {
        const double sum = op.F2 + op.F4 <= kThreshold ? kThreshold : op.F2 + op.F4;
        op.F2e = fmax * op.F2 / sum;
        op.F4e = fmax * op.F4 / sum;
    }

    const double towardN = op.F1 + op.F2e, toward1 = op.F3 + op.F4e;
    if (toward1 < towardN || op.Phold == 1)
        op.towardN = true;
    else if (towardN < toward1 || op.Phold == 2)
        op.towardN = false;
    else
        op.towardN = !(op.a[1] - op.c * op.w[1] > op.a[N] - op.c * op.w[N]);

    auto runs = [](double f) { return f >= kThreshold; };
    double fin = 0.0, fout = 0.0;
    const double gK = op.k > kThreshold ? 1.0 : 0.0;
    // Mode 1's operating point also serves a step that no rule classifies.
    op.mode = 0;
    op.G0 = (op.Gmin + op.Gmax) / 2;
    op.y0 = (op.y1 + op.y3) / 2;
    if (!runs(op.F1) && !runs(op.F2e) && !runs(op.F3) && !runs(op.F4e))
        op.mode = 1;
    if (op.towardN) {
        if (!runs(op.F1) && runs(op.F2e)) {
            op.mode = 2;
            fin = 0.0, fout = op.F2e, op.G0 = (op.Gmin + op.Gmax) / 2, op.y0 = op.y1;
        }
        if (runs(op.F1) && !runs(op.F2e)) {
            op.mode = 3;
            fin = op.F1, fout = 0.0, op.G0 = op.Gmax, op.y0 = 0.0;
        }
        if ((runs(op.F1) && runs(op.F2e)) || op.Phold == 1) {
            op.mode = 4;
            fin = op.F1, fout = (1 - gK * op.y1) * op.F1, op.G0 = op.Gmax, op.y0 = 0.0, op.s1 = 0.0;
        }
        for (int b = 0; b <= N; ++b) {
            op.FN[b] = ((N - b) * fin + b * fout) / N;
            op.FNA[b] = op.y0 * op.FN[b];
        }
    } else {
        if (!runs(op.F3) && runs(op.F4e)) {
            op.mode = 5;
            fin = 0.0, fout = op.F4e, op.G0 = (3 * op.Gmax + op.Gmin) / 4, op.y0 = (op.y1 + 1) / 2;
        }
        if (runs(op.F3) && !runs(op.F4e)) {
            op.mode = 6;
            fin = op.F3, fout = 0.0, op.G0 = op.Gmax, op.y0 = op.y3;
        }
        if ((runs(op.F3) && runs(op.F4e)) || op.Phold == 2) {
            op.mode = 7;
            fin = op.F3, fout = (1 - gK * op.y3) * op.F3, op.G0 = op.Gmin, op.y0 = op.y3, op.s3 = 0.0;
        }
        for (int j = 1; j <= N + 1; ++j) {
            op.FL[j] = ((N - j + 1) * fout + (j - 1) * fin) / N;
            op.FLA[j] = op.y0 * op.FL[j];
        }
    }
    op.a0 = op.y0 * op.G0;
    if (op.mode != 0)
        iMode = op.mode;
    return op;
}
