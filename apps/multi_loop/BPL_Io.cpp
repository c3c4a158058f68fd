// BPL: real-plant exchange and run log.
#include <array>
#include <cstddef>
#include <tuple>
#include <utility>

#include "apps/multi_loop/BPL.h"
#include "apps/common/StandardOps.h"
#include "shell/kestrel.h"

namespace {

// ---- channel map ----
constexpr int kFileInputs = 6;
constexpr int kFileOutputs = 3;
constexpr double kFilterWeight = 0.5;

struct cInputMap {
    int channel;
    double cBPL::*member;
    double span;
};
constexpr cInputMap kInputs[] = {
    {0, &cBPL::Fair, 100.0},    {1, &cBPL::Lboiler, 100.0}, {2, &cBPL::Pboiler, 100.0},
    {3, &cBPL::Ffuel, 100.0},   {4, &cBPL::Fbfw, 100.0},    {5, &cBPL::Ao2, 10.0},
};
constexpr int kNumInputs = sizeof kInputs / sizeof kInputs[0];

// The valves go to the boards on channels 4..6. With File-IO on they also fill slots
// 0..2, the three values "FileOutput.txt" carries; otherwise those slots stay 0.
struct cOutputMap {
    int boardChannel;
    int fileSlot;
    double cBPL::*member;
    double span;
};
constexpr cOutputMap kOutputs[] = {
    {4, 0, &cBPL::Vbfw, 100.0},
    {5, 1, &cBPL::Vfuel, 100.0},
    {6, 2, &cBPL::Vair, 100.0},
};
constexpr int kNumOutputs = sizeof kOutputs / sizeof kOutputs[0];
static_assert(kNumOutputs == kFileOutputs);

// ---- run log ----
const char kHeader[] =
    "   h    m    s  t_elapsed[s]  Fbfw    Fbfwsp  Ffuel    Ffuelsp Fair    Fair_sp Lboiler Lblr_sp Pboiler "
    "Pblr_sp Ao2    Ao2_sp Vbfw    Vfuel   Vair    Fsteam  Rairfuel\n";

constexpr double cBPL::*kLogged[] = {
    &cBPL::Fbfw,    &cBPL::Fbfwsp,  &cBPL::Ffuel,   &cBPL::Ffuelsp, &cBPL::Fair,   &cBPL::Fair_sp,
    &cBPL::Lboiler, &cBPL::Lblr_sp, &cBPL::Pboiler, &cBPL::Pblr_sp, &cBPL::Ao2,    &cBPL::Ao2_sp,
    &cBPL::Vbfw,    &cBPL::Vfuel,   &cBPL::Vair,    &cBPL::Fsteam,  &cBPL::Rairfuel,
};
constexpr std::size_t kNumLogged = sizeof kLogged / sizeof kLogged[0];

// "%4d %4d %4d %8.0f" and one " %7.2f" per logged value.
constexpr auto kLineFormat = [] {
    constexpr char prefix[] = "%4d %4d %4d %8.0f";
    constexpr char field[] = " %7.2f";
    std::array<char, sizeof prefix - 1 + kNumLogged * (sizeof field - 1) + 2> f{};
    std::size_t n = 0;
    for (std::size_t i = 0; i + 1 < sizeof prefix; ++i) f[n++] = prefix[i];
    for (std::size_t v = 0; v < kNumLogged; ++v)
        for (std::size_t i = 0; i + 1 < sizeof field; ++i) f[n++] = field[i];
    f[n++] = '\n';
    f[n] = '\0';
    return f;
}();

template <std::size_t... I>
void WriteLine(FILE* log, const cBPL& b, std::index_sequence<I...>)
{
    PrintLogLine(log, kLineFormat.data(), (b.*kLogged[I])...);
}

} // namespace

void cBPL::ExchangeIO()
{
    cAnalogInput in[kNumInputs];
    for (int i = 0; i < kNumInputs; ++i)
        in[i] = {kInputs[i].channel, &(this->*kInputs[i].member), kInputs[i].span};

    static const double zero = 0.0;
    const bool fileIO = theApp.m_bFileIO;
    cAnalogOutput out[2 * kNumOutputs];
    for (int i = 0; i < kNumOutputs; ++i) {
        const cOutputMap& o = kOutputs[i];
        out[i] = {o.boardChannel, &(this->*o.member), o.span};
        out[kNumOutputs + i] = {o.fileSlot, fileIO ? &(this->*o.member) : &zero, o.span};
    }
    ExchangeStandardIO(kFileInputs, kFileOutputs, in, kNumInputs, out, 2 * kNumOutputs, kFilterWeight);
}

void cBPL::PrintHeader(FILE* log)
{
    PrintLogHeader(log, kHeader);
}

void cBPL::PrintLine(FILE* log)
{
    WriteLine(log, *this, std::make_index_sequence<kNumLogged>{});
}
