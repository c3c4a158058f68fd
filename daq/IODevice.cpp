#include "daq/IODevice.h"

#include "daq/MessageBox.h"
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
    if (EDR_ADInBinOneSample(m_nHandle, channel, &sample) != 0) sample = 0;
    *value = sample & 0x0fff;
}

namespace {
bool RangeOk(int rc) { return rc == 0 || rc == EDR_ERR_FIXED_RANGE; }
// Boards PC66 and PC66A carry only analog outputs.
bool IsOutputOnlyType(int type) { return type == 20 || type == 21; }
}

void CIODeviceEDR::Open()
{
    m_nHandle = EDR_AllocBoardHandle();
    if (m_nHandle == 0) {
        KMessageBox((m_strName + " could not assign an EDR handle.  Not initialised.").c_str());
        return;
    }
    if (EDR_InitBoard(m_nHandle, m_nBaseAddress) != 0) {
        KMessageBox((m_strName + " board at the specified base address was not initialised.").c_str());
        return;
    }
    int type = 0;
    if (EDR_GetBoardType(m_nHandle, &type) != 0) {
        KMessageBox("Could not get board type");
        type = 0;   // unknown type: set the ranges of the general-purpose boards
    }
    if (IsOutputOnlyType(type)) {
        for (int ch = 0; ch < 8; ++ch)
            if (!RangeOk(EDR_SetDAOutRange(m_nHandle, ch, EDR_RANGE_0_10V)))
                KMessageBox("Error setting D/A Output Range 0->10V");
    } else {
        for (int ch = 0; ch < 16; ++ch)
            if (!RangeOk(EDR_SetADInRange(m_nHandle, ch, EDR_RANGE_0_10V)))
                KMessageBox("Error setting A/D Input Range 0->10V");
        for (int ch = 0; ch < 4; ++ch)
            if (!RangeOk(EDR_SetDAOutRange(m_nHandle, ch, EDR_RANGE_0_10V)))
                KMessageBox("Error setting D/A Output Range 0->10V");
    }
}

void CIODeviceEDR::Close()
{
    if (m_nHandle != 0) {
        EDR_FreeBoardHandle(m_nHandle);
        m_nHandle = 0;
    }
}

int CIODeviceEDR::DetectBoard() const { return EDR_DetectBoard(m_nBaseAddress); }

int CIODeviceEDR::GetBoardType() const
{
    int type = 0;
    return EDR_GetBoardType(m_nHandle, &type) == 0 ? type : 0;
}

void CIODeviceEDR::ConfigDialog() { EDR_ConfigDialog(m_nHandle, 0, 0, 6, 7, 8, 4, 0); }
