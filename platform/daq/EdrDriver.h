#pragma once
// The board maker's two driver interfaces: EDR32 for ISA boards at fixed I/O base
// addresses and EDRAPI for the enhanced boards addressed by serial number.
// Every call returns 0 on success and a negative code on failure unless noted.
// This stand-in finds no board unless a test configures one (EdrSimulation.h).

// ---- EDR32 ----
int EDR_AllocBoardHandle();                                  // handle, 0 = none
int EDR_FreeBoardHandle(int handle);
int EDR_InitBoard(int handle, int baseAddress);
int EDR_DetectBoard(int baseAddress);                        // board type, below 1 = no board
int EDR_GetBoardType(int handle, int* type);
int EDR_SetADInRange(int handle, int channel, int rangeCode);
int EDR_SetDAOutRange(int handle, int channel, int rangeCode);
int EDR_ADInBinOneSample(int handle, int channel, int* sample);
int EDR_DAOutBinOneSample(int handle, int channel, unsigned short value);
int EDR_ConfigDialog(int handle, int a, int b, int c, int d, int e, int f, int g);

// Range code 1 is 0 to +10 V; the driver answers -15 when the range is fixed by jumpers.
constexpr int EDR_RANGE_0_10V = 1;
constexpr int EDR_ERR_FIXED_RANGE = -15;

// ---- EDRAPI ----
constexpr int EDRE_QUERY_BOARDS = 5;       // serial 0: number of boards
constexpr int EDRE_QUERY_SERIAL = 15;      // serial 0, parameter i: serial number of board i
constexpr int EDRE_QUERY_AD_COUNT = 100;   // serial of the board: A/D channel count
constexpr int EDRE_QUERY_DA_COUNT = 200;   // serial of the board: D/A channel count

int EDRE_Query(int serial, int code, int parameter);
int EDRE_ADConfig(int serial, int* frequency, int clockSource, int burst, int range,
                  const int* channelList, const int* gainList, int count);
int EDRE_ADSingle(int serial, int channel, int gain, int range, int* microvolts);
int EDRE_DAWrite(int serial, int channel, int microvolts);
