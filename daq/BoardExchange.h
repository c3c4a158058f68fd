#pragma once
// The analog exchange with the real plant: board configuration and the channel
// exchange of all boards into one input array (80) and one output array (20).
// Values are fractions: 0..1 stands for 0..10 V on inputs and outputs alike.
// The application object derives from this state, so applications reach the
// channels as theApp.m_dIn / theApp.m_dOut.
#include <string>

#include "daq/IODevice.h"

constexpr int kMaxInputs = 80;
constexpr int kMaxOutputs = 20;
constexpr int kIsaSlots = 4;
constexpr int kMaxEdreBoards = 4;
constexpr int kIsaBaseAddress[kIsaSlots] = {0x700, 0x720, 0x780, 0x600};   // probe order

// Told the outcome of every configuration of the boards: what failed, a line per failing step
// of a board, or "" when every board found was opened. A configuration runs inside a tick (the
// first exchange in PLANT f/b), so the program says a failure once that tick has finished.
// Until a report is set, a failure is said at once in one message box.
using BoardReport = void (*)(const std::string& failure);
void SetBoardReport(BoardReport report);   // nullptr: back to the message box

class cDaqState {
public:
    cDaqState();
    ~cDaqState();
    cDaqState(const cDaqState&) = delete;
    cDaqState& operator=(const cDaqState&) = delete;

    // Probes the ISA slots, opens every board found, falls back to the enhanced
    // boards when no ISA board exists, and clears all inputs and outputs. What could not be
    // opened goes to the board report, all of it at once.
    void ConfigureBoards();
    void ReadBoardInputs();      // all 80 inputs: enhanced boards first, then ISA slots
    void WriteBoardOutputs();    // all 20 outputs in the same packing
    // Releases the ISA handles still held in m_nBoardHandle; each handle is released
    // once, clearing both this copy and the device's own handle.
    void ReleaseBoardHandles();

    int m_nBoardHandle[kIsaSlots] = {};     // copies of the devices' driver handles
    int m_nEdreBoards = 0;
    int m_nEdreSerial[kMaxEdreBoards] = {};
    int m_nEdreAD[kMaxEdreBoards] = {};
    int m_nEdreDA[kMaxEdreBoards] = {};
    int m_nBoardType[kIsaSlots] = {};
    int m_nBoardAD[kIsaSlots] = {};
    int m_nBoardDA[kIsaSlots] = {};
    CIODeviceEDR m_Board[kIsaSlots];
    bool m_bBoardFound = false;
    double m_dIn[kMaxInputs] = {};
    double m_dOut[kMaxOutputs] = {};
};
