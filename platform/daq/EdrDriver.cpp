// Stand-in for the board drivers: a small in-memory model of the boards a test sets up.
#include "platform/daq/EdrDriver.h"
#include "platform/daq/EdrSimulation.h"

#include <map>
#include <utility>

namespace {

constexpr int kErrNoBoard = -1;
constexpr int kErrBadHandle = -2;

// One simulated ISA board; for each result field, 0 lets the call succeed and any other value is
// returned in its place. The maps are keyed by channel.
struct IsaBoard {
    int type = 0;
    int initResult = 0;
    int typeResult = 0;
    std::map<int, int> adRange, daRange, samples, readResult;
};

struct EdreBoard {
    int serial = 0, ad = 0, da = 0;
    std::map<int, int> microvolts, readResult;
};

struct Sim {
    std::map<int, IsaBoard> isa;                 // by base address
    std::vector<EdreBoard> edre;
    // When set, edreCount answers the board-count query in place of the number of boards added, so
    // a test can report boards that are not there.
    bool edreCountSet = false;
    int edreCount = 0;
    int allocFailures = 0;
    // Handles count up from 1 and are never reused until Reset, so 0 stays free to mean no handle.
    int nextHandle = 1;
    std::map<int, int> handleBase;               // live handle -> base address (0 until InitBoard)
    std::vector<edrsim::IsaWrite> isaWrites;
    std::vector<edrsim::EdreWrite> edreWrites;
    std::vector<edrsim::EdreConfig> edreConfigs;
    std::vector<edrsim::RangeCall> rangeCalls;
    std::vector<int> freed, allocated;
};

Sim& S()
{
    static Sim sim;
    return sim;
}

// A handle resolves only when it is live and its base has a board; before InitBoard its base is 0,
// which finds a board only if one was configured at address 0.
IsaBoard* BoardOfHandle(int handle)
{
    auto h = S().handleBase.find(handle);
    if (h == S().handleBase.end()) return nullptr;
    auto b = S().isa.find(h->second);
    return b == S().isa.end() ? nullptr : &b->second;
}

EdreBoard* EdreBySerial(int serial)
{
    for (auto& b : S().edre)
        if (b.serial == serial) return &b;
    return nullptr;
}

// The value for key, or otherwise when absent; every caller passes 0, so an unconfigured channel
// reads as success with sample 0.
int Lookup(const std::map<int, int>& m, int key, int otherwise)
{
    auto it = m.find(key);
    return it == m.end() ? otherwise : it->second;
}

} // namespace

// ---- EDR32 ----

int EDR_AllocBoardHandle()
{
    if (S().allocFailures > 0) {
        --S().allocFailures;
        return 0;
    }
    int h = S().nextHandle++;
    S().handleBase[h] = 0;
    S().allocated.push_back(h);
    return h;
}

int EDR_FreeBoardHandle(int handle)
{
    S().freed.push_back(handle);
    // Each call is logged, even for an unknown handle, so a test sees double frees; erase gives 1
    // only for a live handle.
    return S().handleBase.erase(handle) ? 0 : kErrBadHandle;
}

int EDR_InitBoard(int handle, int baseAddress)
{
    if (!S().handleBase.count(handle)) return kErrBadHandle;
    auto b = S().isa.find(baseAddress);
    if (b == S().isa.end()) return kErrNoBoard;
    // A configured init failure leaves the handle unbound, so later calls on it still see base 0.
    if (b->second.initResult != 0) return b->second.initResult;
    S().handleBase[handle] = baseAddress;
    return 0;
}

// Every setter creates its board with operator[], so a board given only, say, an init result sits
// at the address with type 0 and detects as no board.
int EDR_DetectBoard(int baseAddress)
{
    auto b = S().isa.find(baseAddress);
    return b == S().isa.end() ? 0 : b->second.type;
}

int EDR_GetBoardType(int handle, int* type)
{
    IsaBoard* b = BoardOfHandle(handle);
    if (!b) return kErrBadHandle;
    // A configured failure returns before writing, leaving *type as the caller had it.
    if (b->typeResult != 0) return b->typeResult;
    *type = b->type;
    return 0;
}

int EDR_SetADInRange(int handle, int channel, int /*rangeCode*/)
{
    IsaBoard* b = BoardOfHandle(handle);
    if (!b) return kErrBadHandle;
    S().rangeCalls.push_back({S().handleBase[handle], channel, false});
    return Lookup(b->adRange, channel, 0);
}

int EDR_SetDAOutRange(int handle, int channel, int /*rangeCode*/)
{
    IsaBoard* b = BoardOfHandle(handle);
    if (!b) return kErrBadHandle;
    S().rangeCalls.push_back({S().handleBase[handle], channel, true});
    return Lookup(b->daRange, channel, 0);
}

int EDR_ADInBinOneSample(int handle, int channel, int* sample)
{
    IsaBoard* b = BoardOfHandle(handle);
    if (!b) return kErrBadHandle;
    int rc = Lookup(b->readResult, channel, 0);
    if (rc != 0) return rc;
    *sample = Lookup(b->samples, channel, 0);
    return 0;
}

// Logged before the handle is checked, with base 0 for an unknown handle, so a test also sees
// writes the driver refused.
int EDR_DAOutBinOneSample(int handle, int channel, unsigned short value)
{
    auto h = S().handleBase.find(handle);
    int base = h == S().handleBase.end() ? 0 : h->second;
    S().isaWrites.push_back({handle, base, channel, value});
    return h == S().handleBase.end() ? kErrBadHandle : 0;
}

int EDR_ConfigDialog(int handle, int, int, int, int, int, int, int)
{
    // The maker's dialog has nothing to set on the stand-in.
    return S().handleBase.count(handle) ? 0 : kErrBadHandle;
}

// ---- EDRAPI ----

int EDRE_Query(int serial, int code, int parameter)
{
    // Serial 0 asks about the system: with two boards added and no count set, the boards query
    // answers 2 and the serial query for parameter 2 answers -1.
    if (code == EDRE_QUERY_BOARDS && serial == 0)
        return S().edreCountSet ? S().edreCount : static_cast<int>(S().edre.size());
    if (code == EDRE_QUERY_SERIAL && serial == 0) {
        if (parameter < 0 || parameter >= static_cast<int>(S().edre.size())) return kErrNoBoard;
        return S().edre[parameter].serial;
    }
    EdreBoard* b = EdreBySerial(serial);
    if (!b) return kErrNoBoard;
    if (code == EDRE_QUERY_AD_COUNT) return b->ad;
    if (code == EDRE_QUERY_DA_COUNT) return b->da;
    return kErrNoBoard;
}

int EDRE_ADConfig(int serial, int* frequency, int, int, int, const int* channelList, const int* gainList,
                  int count)
{
    // The configuration is logged whatever the serial, copying count entries from each list; a
    // count of 0 or below copies none, and frequency is read only when given.
    edrsim::EdreConfig c{serial, frequency ? *frequency : 0, count, {}, {}};
    for (int i = 0; i < count; ++i) {
        c.channels.push_back(channelList[i]);
        c.gains.push_back(gainList[i]);
    }
    S().edreConfigs.push_back(std::move(c));
    return EdreBySerial(serial) ? 0 : kErrNoBoard;
}

int EDRE_ADSingle(int serial, int channel, int, int, int* microvolts)
{
    EdreBoard* b = EdreBySerial(serial);
    if (!b) return kErrNoBoard;
    int rc = Lookup(b->readResult, channel, 0);
    if (rc != 0) return rc;
    *microvolts = Lookup(b->microvolts, channel, 0);
    return 0;
}

int EDRE_DAWrite(int serial, int channel, int microvolts)
{
    S().edreWrites.push_back({serial, channel, microvolts});
    return EdreBySerial(serial) ? 0 : kErrNoBoard;
}

// ---- test interface ----

namespace edrsim {

// Replaces the whole state, so handle numbering restarts at 1 and all boards and logs go.
void Reset() { S() = Sim{}; }

void SetIsaBoard(int baseAddress, int type) { S().isa[baseAddress].type = type; }
void SetAllocFailures(int count) { S().allocFailures = count; }
void SetInitResult(int baseAddress, int rc) { S().isa[baseAddress].initResult = rc; }
void SetTypeResult(int baseAddress, int rc) { S().isa[baseAddress].typeResult = rc; }
void SetADRangeResult(int baseAddress, int channel, int rc) { S().isa[baseAddress].adRange[channel] = rc; }
void SetDARangeResult(int baseAddress, int channel, int rc) { S().isa[baseAddress].daRange[channel] = rc; }
void SetADSample(int baseAddress, int channel, int sample) { S().isa[baseAddress].samples[channel] = sample; }
void SetADReadResult(int baseAddress, int channel, int rc) { S().isa[baseAddress].readResult[channel] = rc; }

void AddEdreBoard(int serial, int adChannels, int daChannels)
{
    S().edre.push_back({serial, adChannels, daChannels, {}, {}});
}
void SetEdreBoardCount(int count)
{
    S().edreCountSet = true;
    S().edreCount = count;
}
void SetEdreMicrovolts(int serial, int channel, int microvolts)
{
    // Settings for a serial not yet added are dropped, so AddEdreBoard must come first.
    if (EdreBoard* b = EdreBySerial(serial)) b->microvolts[channel] = microvolts;
}
void SetEdreReadResult(int serial, int channel, int rc)
{
    if (EdreBoard* b = EdreBySerial(serial)) b->readResult[channel] = rc;
}

const std::vector<IsaWrite>& IsaWrites() { return S().isaWrites; }
const std::vector<EdreWrite>& EdreWrites() { return S().edreWrites; }
const std::vector<EdreConfig>& EdreConfigs() { return S().edreConfigs; }
const std::vector<RangeCall>& RangeCalls() { return S().rangeCalls; }
const std::vector<int>& FreedHandles() { return S().freed; }
const std::vector<int>& AllocatedHandles() { return S().allocated; }

// Clears only the logs; boards, handles and the count override stay.
void ClearLogs()
{
    S().isaWrites.clear();
    S().edreWrites.clear();
    S().edreConfigs.clear();
    S().rangeCalls.clear();
    S().freed.clear();
    S().allocated.clear();
}

} // namespace edrsim
