#pragma once
// "Dynamic_Matrix.dat": the step responses of the four-tank rigs' DMC. 160 numbers, read
// with "%f", in the order sample k = 1..10, valve j = 1..4, level i = 1..4 (fastest); number
// (k, j, i) is the change of level i k controller samples after a unit step of valve j, and
// lands in mStepData(k, (j-1)*4 + i), the layout of cDmcModel's step table (nCV 4, no
// disturbance inputs). The file is plant data; the program only reads it.
//
// Usage (every Start of the application, so an edited file acts at the next rebuild):
//   cResponseTable m_responses{kDynamicMatrixFile};   (control/ResponseTable.h)
//   m_responses.Read(m_dmc.mStepData, kDynamicMatrixSamples, kDynamicMatrixValves,
//                    kDynamicMatrixLevels, rebuildOnly);
inline constexpr const char* kDynamicMatrixFile = "Dynamic_Matrix.dat";
inline constexpr int kDynamicMatrixSamples = 10;
inline constexpr int kDynamicMatrixValves = 4;
inline constexpr int kDynamicMatrixLevels = 4;
inline constexpr int kDynamicMatrixNumbers = kDynamicMatrixSamples * kDynamicMatrixValves * kDynamicMatrixLevels;
