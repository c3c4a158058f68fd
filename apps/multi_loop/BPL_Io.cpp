// BPL: real-plant exchange and run log.
#include "apps/multi_loop/BPL.h"
#include "apps/common/LogColumns.h"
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

namespace {

// The run log's columns at the present values.
auto LogColumns(const cBPL& x)
{
    const cLogColumn c[] = {
        {"  Fbfw", x.Fbfw, " %7.2f"},
        {"    Fbfwsp", x.Fbfwsp, " %7.2f"},
        {"  Ffuel", x.Ffuel, " %7.2f"},
        {"    Ffuelsp", x.Ffuelsp, " %7.2f"},
        {" Fair", x.Fair, " %7.2f"},
        {"    Fair_sp", x.Fair_sp, " %7.2f"},
        {" Lboiler", x.Lboiler, " %7.2f"},
        {" Lblr_sp", x.Lblr_sp, " %7.2f"},
        {" Pboiler", x.Pboiler, " %7.2f"},
        {" Pblr_sp", x.Pblr_sp, " %7.2f"},
        {" Ao2", x.Ao2, " %7.2f"},
        {"    Ao2_sp", x.Ao2_sp, " %7.2f"},
        {" Vbfw", x.Vbfw, " %7.2f"},
        {"    Vfuel", x.Vfuel, " %7.2f"},
        {"   Vair", x.Vair, " %7.2f"},
        {"    Fsteam", x.Fsteam, " %7.2f"},
        {"  Rairfuel", x.Rairfuel, " %7.2f"},
    };
    return WithClockColumns(c);
}

} // namespace

void cBPL::PrintHeader(FILE* log)
{
    WriteLogHeader(log, LogColumns(*this));
}

void cBPL::PrintLine(FILE* log)
{
    WriteLogLine(log, LogColumns(*this));
}
