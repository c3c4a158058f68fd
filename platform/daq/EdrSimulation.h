#pragma once
// Test interface of the driver stand-in: configures simulated boards and records
// what the program did with them. Reset() returns to "no board anywhere".
#include <vector>

namespace edrsim {

void Reset();

// ISA boards (EDR32), addressed by I/O base address.
void SetIsaBoard(int baseAddress, int type);       // EDR_DetectBoard answers type; GetBoardType too
void SetAllocFailures(int count);                  // the next count allocations give handle 0
void SetInitResult(int baseAddress, int rc);
void SetTypeResult(int baseAddress, int rc);       // EDR_GetBoardType fails with rc (type left unset)
void SetADRangeResult(int baseAddress, int channel, int rc);
void SetDARangeResult(int baseAddress, int channel, int rc);
void SetADSample(int baseAddress, int channel, int sample);
void SetADReadResult(int baseAddress, int channel, int rc);

// Enhanced boards (EDRAPI), addressed by serial number.
void AddEdreBoard(int serial, int adChannels, int daChannels);
void SetEdreBoardCount(int count);                 // overrides the count query (may be > 4 or negative)
void SetEdreMicrovolts(int serial, int channel, int microvolts);
void SetEdreReadResult(int serial, int channel, int rc);

struct IsaWrite { int handle; int baseAddress; int channel; unsigned value; };
struct EdreWrite { int serial; int channel; int microvolts; };
struct EdreConfig { int serial; int frequency; int count; std::vector<int> channels; std::vector<int> gains; };
struct RangeCall { int baseAddress; int channel; bool output; };

const std::vector<IsaWrite>& IsaWrites();
const std::vector<EdreWrite>& EdreWrites();
const std::vector<EdreConfig>& EdreConfigs();
const std::vector<RangeCall>& RangeCalls();
const std::vector<int>& FreedHandles();            // every EDR_FreeBoardHandle call, in order
const std::vector<int>& AllocatedHandles();        // every non-zero handle handed out
void ClearLogs();

} // namespace edrsim
