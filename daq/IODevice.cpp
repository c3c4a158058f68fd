/*
 * Wraps one EDR-driver board. Open allocates a handle, initialises the board at its base address
 * and sets each channel's range to 0–10 V, returning a text that lists what failed; ReadAD and
 * WriteDA then move single binary samples through that handle. Close, or the destructor, frees the
 * handle. The base CIODevice does nothing on a read or a write.
 */
#include "daq/IODevice.h"

#include <vector>

#include "platform/daq/EdrDriver.h"

void CIODevice::WriteDA(int, unsigned short) {}
void CIODevice::ReadAD(int, int*) {}

CIODeviceEDR::~CIODeviceEDR() { Close(); }

void CIODeviceEDR::WriteDA(int channel, unsigned short value)
{
    EDR_DAOutBinOneSample(m_nHandle, channel, value);
}

void CIODeviceEDR::ReadAD(int channel, int* value)
{
    int sample = 0;
    // A failed read gives 0, and the mask keeps the low 12 bits, so samples range from 0 to 4095.
    if (EDR_ADInBinOneSample(m_nHandle, channel, &sample) != 0) sample = 0;
    *value = sample & 0x0fff;
}

namespace {
// The fixed-range result counts as a range that was set.
bool RangeOk(int rc) { return rc == 0 || rc == EDR_ERR_FIXED_RANGE; }
// Boards PC66 and PC66A carry only analog outputs.
bool IsOutputOnlyType(int type) { return type == 20 || type == 21; }

// "channel 3", "channels 0 to 15", "channels 1, 3, 5 to 7": the channels in order, runs joined.
std::string ChannelList(const std::vector<int>& channels)
{
    std::string list;
    for (std::size_t i = 0; i < channels.size();) {
        std::size_t end = i;
        while (end + 1 < channels.size() && channels[end + 1] == channels[end] + 1) ++end;
        if (!list.empty()) list += ", ";
        list += std::to_string(channels[i]);
        if (end > i) list += " to " + std::to_string(channels[end]);
        i = end + 1;
    }
    return (channels.size() == 1 ? "channel " : "channels ") + list;
}

void AddLine(std::string& failed, const std::string& line)
{
    if (!failed.empty()) failed += '\n';
    failed += line;
}

void AddRangeLine(std::string& failed, const char* what, const std::vector<int>& channels)
{
    if (!channels.empty()) AddLine(failed, std::string(what) + " (" + ChannelList(channels) + ")");
}
}

std::string CIODeviceEDR::Open()
{
    m_nHandle = EDR_AllocBoardHandle();
    // An early return leaves m_nHandle set when the board fails to initialise, so Close still
    // frees it.
    if (m_nHandle == 0) return m_strName + " could not assign an EDR handle.  Not initialised.";
    if (EDR_InitBoard(m_nHandle, m_nBaseAddress) != 0)
        return m_strName + " board at the specified base address was not initialised.";
    std::string failed;
    int type = 0;
    if (EDR_GetBoardType(m_nHandle, &type) != 0) {
        AddLine(failed, "Could not get board type");
        type = 0;   // unknown type: set the ranges of the general-purpose boards
    }
    std::vector<int> inputs, outputs;
    // Output-only types get no A/D ranges and 8 D/A ranges; other types get 16 and 4.
    const int nInputs = IsOutputOnlyType(type) ? 0 : 16;
    const int nOutputs = IsOutputOnlyType(type) ? 8 : 4;
    for (int ch = 0; ch < nInputs; ++ch)
        if (!RangeOk(EDR_SetADInRange(m_nHandle, ch, EDR_RANGE_0_10V))) inputs.push_back(ch);
    for (int ch = 0; ch < nOutputs; ++ch)
        if (!RangeOk(EDR_SetDAOutRange(m_nHandle, ch, EDR_RANGE_0_10V))) outputs.push_back(ch);
    AddRangeLine(failed, "Error setting A/D Input Range 0->10V", inputs);
    AddRangeLine(failed, "Error setting D/A Output Range 0->10V", outputs);
    return failed;
}

void CIODeviceEDR::Close()
{
    if (m_nHandle != 0) {
        EDR_FreeBoardHandle(m_nHandle);
        // Zeroing the handle means a second Close, such as the one from the destructor, frees
        // nothing twice.
        m_nHandle = 0;
    }
}

int CIODeviceEDR::DetectBoard() const { return EDR_DetectBoard(m_nBaseAddress); }

int CIODeviceEDR::GetBoardType() const
{
    int type = 0;
    // A failed query reads as type 0.
    return EDR_GetBoardType(m_nHandle, &type) == 0 ? type : 0;
}

void CIODeviceEDR::ConfigDialog() { EDR_ConfigDialog(m_nHandle, 0, 0, 6, 7, 8, 4, 0); }
