#pragma once
// Analog I/O devices. CIODevice is the do-nothing base; CIODeviceEDR drives one ISA
// board of the EDR32 driver at a fixed I/O base address.
#include <string>

class CIODevice {
public:
    CIODevice() = default;
    virtual ~CIODevice() = default;
    CIODevice(const CIODevice&) = delete;
    CIODevice& operator=(const CIODevice&) = delete;

    virtual void WriteDA(int channel, unsigned short value);
    virtual void ReadAD(int channel, int* value);

    std::string m_strName;   // never set by this program, so messages begin with an empty name
};

class CIODeviceEDR : public CIODevice {
public:
    CIODeviceEDR() = default;
    ~CIODeviceEDR() override;   // releases the handle if it still holds one

    void WriteDA(int channel, unsigned short value) override;
    void ReadAD(int channel, int* value) override;   // low 12 bits of the sample; 0 on failure

    // Allocates a handle, initialises the board at m_nBaseAddress and sets its ranges to
    // 0..10 V, going on past every failing step. Says nothing itself: returns what failed, a
    // line per failing step (a range that failed on several channels is one line naming
    // them), empty when the board is ready.
    std::string Open();
    void Close();                 // releases the handle (a handle of 0 is never released)
    int DetectBoard() const;      // board type at the base address, below 1 = none
    int GetBoardType() const;     // type of the open board, 0 when it cannot be read
    void ConfigDialog();

    int m_nHandle = 0;            // owned driver handle, 0 = none
    int m_nBaseAddress = 0;
    int m_nReserved = 0;          // kept with the device's stored settings only
};
