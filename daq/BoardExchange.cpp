/*
 * Configures up to four ISA boards and, only when no ISA board is detected, the enhanced boards
 * queried through the EDRE driver. ConfigureBoards must run first, because it sets the channel
 * counts that ReadBoardInputs and WriteBoardOutputs walk; both pack the enhanced channels first
 * and the ISA slots after them into m_dIn and m_dOut. Failures from Open are gathered into one
 * text, with each line prefixed by the board's address, and that text goes to the board report.
 * Handles are copied into m_nBoardHandle so that ReleaseBoardHandles and the destructor can give
 * them back.
 */
#include "daq/BoardExchange.h"

#include <cstdio>
#include <vector>

#include "daq/MessageBox.h"
#include "platform/daq/EdrDriver.h"

namespace {
constexpr int kType104 = 104;     // analog-output board: 8 D/A, no A/D
constexpr int kType20 = 20;       // not served here

void SayAtOnce(const std::string& failure)
{
    if (!failure.empty()) KMessageBox(failure.c_str());
}
BoardReport g_report = SayAtOnce;

// Every line of what a board's Open returned, named by the board's base address.
void AddBoardFailure(std::string& failure, int baseAddress, const std::string& failed)
{
    char name[32];
    // For example, base 0x720 gives the prefix "Board at 0x720:".
    std::snprintf(name, sizeof name, "Board at 0x%X:", static_cast<unsigned>(baseAddress));
    std::size_t from = 0;
    while (from < failed.size()) {
        std::size_t end = failed.find('\n', from);
        if (end == std::string::npos) end = failed.size();
        const std::string line = failed.substr(from, end - from);
        if (!failure.empty()) failure += '\n';
        // A line that already starts with a space gets no extra one, so "X" and " X" both read
        // "Board at 0x720: X".
        failure += name + std::string(line.starts_with(' ') ? "" : " ") + line;
        // Steps past the newline; a trailing newline adds no empty line, because the loop then
        // stops at the end, and an empty text adds nothing.
        from = end + 1;
    }
}
}

// A nullptr brings back the message box, so g_report is never null when it is called.
void SetBoardReport(BoardReport report) { g_report = report ? report : SayAtOnce; }

cDaqState::cDaqState()
{
    for (int s = 0; s < kIsaSlots; ++s) m_Board[s].m_nBaseAddress = kIsaBaseAddress[s];
}

// Whatever still holds a handle at the end gives it back here, before the devices go.
cDaqState::~cDaqState() { ReleaseBoardHandles(); }

void cDaqState::ConfigureBoards()
{
    std::string failure;
    m_bBoardFound = false;
    for (int s = 0; s < kIsaSlots; ++s) {
        m_Board[s].m_nBaseAddress = kIsaBaseAddress[s];
        m_nBoardType[s] = 0;
        m_nBoardAD[s] = 16;
        m_nBoardDA[s] = 4;
    }
    for (int s = 0; s < kIsaSlots; ++s) {
        int type = m_Board[s].DetectBoard();
        m_nBoardType[s] = type;
        // A type below 1, or type 20, leaves the slot with no channels.
        if (type >= 1 && type != kType20) {
            m_bBoardFound = true;
            // A reconfiguration reopens the board: give back the handle of the last one.
            if (m_Board[s].m_nHandle != 0) {
                m_Board[s].Close();
                m_nBoardHandle[s] = 0;
            }
            AddBoardFailure(failure, kIsaBaseAddress[s], m_Board[s].Open());
            // The handle is copied even when Open returned early after allocating it, so it is
            // still released later.
            m_nBoardHandle[s] = m_Board[s].m_nHandle;
            // A type 104 board has 0 A/D channels and 8 D/A channels; every other board that is
            // served has 16 and 4.
            m_nBoardAD[s] = type == kType104 ? 0 : 16;
            m_nBoardDA[s] = type == kType104 ? 8 : 4;
        } else {
            m_nBoardAD[s] = 0;
            m_nBoardDA[s] = 0;
        }
    }

    m_nEdreBoards = 0;
    if (!m_bBoardFound) {
        // Enhanced boards are queried only when no ISA board was found, and at most four are kept.
        int count = EDRE_Query(0, EDRE_QUERY_BOARDS, 0);
        if (count > kMaxEdreBoards) count = kMaxEdreBoards;
        for (int b = 0; b < count; ++b) {
            m_nEdreSerial[b] = EDRE_Query(0, EDRE_QUERY_SERIAL, b);
            int nAD = EDRE_Query(m_nEdreSerial[b], EDRE_QUERY_AD_COUNT, 0);
            int nDA = EDRE_Query(m_nEdreSerial[b], EDRE_QUERY_DA_COUNT, 0);
            // A negative count from the query becomes 0 channels.
            m_nEdreAD[b] = nAD > 0 ? nAD : 0;
            m_nEdreDA[b] = nDA > 0 ? nDA : 0;
            int frequency = 10000;
            // Each A/D channel from 0 to nAD-1 is configured with gain 0.
            std::vector<int> channels(m_nEdreAD[b]), gains(m_nEdreAD[b], 0);
            for (int c = 0; c < m_nEdreAD[b]; ++c) channels[c] = c;
            EDRE_ADConfig(m_nEdreSerial[b], &frequency, 0, 0, 0, channels.data(), gains.data(), m_nEdreAD[b]);
        }
        if (count > 0) m_nEdreBoards = count;
    }

    for (double& v : m_dIn) v = 0.0;
    for (double& v : m_dOut) v = 0.0;
    g_report(failure);
}

// Channels beyond the 80 inputs / 20 outputs are skipped: the arrays hold no more.
void cDaqState::ReadBoardInputs()
{
    // An input that is not read in this pass, or whose read fails, stays 0.
    for (double& v : m_dIn) v = 0.0;
    int i = 0;
    for (int b = 0; b < m_nEdreBoards; ++b)
        for (int c = 0; c < m_nEdreAD[b]; ++c, ++i) {
            // i still advances past the skipped channels, so once the array is full every later
            // channel is skipped too.
            if (i >= kMaxInputs) continue;
            int microvolts = 0;
            // Microvolts become a fraction of 10 V: 5,000,000 µV reads 0.5.
            if (EDRE_ADSingle(m_nEdreSerial[b], c, 0, 0, &microvolts) == 0) m_dIn[i] = microvolts / 1e7;
        }
    for (int s = 0; s < kIsaSlots; ++s)
        for (int c = 0; c < m_nBoardAD[s]; ++c, ++i) {
            if (i >= kMaxInputs) continue;
            int sample = 0;
            m_Board[s].ReadAD(c, &sample);
            // A 12-bit sample becomes a fraction of full scale: 4095 reads 1.0.
            m_dIn[i] = sample / 4095.0;
        }
}

namespace {
// Negative outputs are written as 0; the top is capped at the full-scale value.
unsigned ScaleOutput(double value, double scale, unsigned top)
{
    // Rounds to the nearest value: 0.5 × 65535 + 0.5 = 32768. A NaN fails the test below and is
    // written as 0.
    double v = value * scale + 0.5;
    if (!(v > 0.0)) return 0;
    if (v >= top) return top;
    return static_cast<unsigned>(v);
}
}

void cDaqState::WriteBoardOutputs()
{
    int o = 0;
    for (int b = 0; b < m_nEdreBoards; ++b)
        for (int c = 0; c < m_nEdreDA[b]; ++c, ++o) {
            if (o >= kMaxOutputs) continue;
            // 0..10 V range: below 0 is written as 0 and above full scale as full scale.
            double uv = m_dOut[o] * 1e7;
            if (!(uv > 0.0)) uv = 0.0;
            if (uv > 1e7) uv = 1e7;
            EDRE_DAWrite(m_nEdreSerial[b], c, static_cast<int>(uv));
        }
    for (int s = 0; s < kIsaSlots; ++s)
        for (int k = 0; k < m_nBoardDA[s]; ++k, ++o) {
            if (o >= kMaxOutputs) continue;
            // On a type 104 board every channel takes a 16-bit value; on other boards only
            // channels 0 to 2 do, and later channels are scaled by 256 and capped at 256.
            unsigned value = (m_nBoardType[s] == kType104 || k <= 2) ? ScaleOutput(m_dOut[o], 65535.0, 65535)
                                                                      : ScaleOutput(m_dOut[o], 256.0, 256);
            m_Board[s].WriteDA(k, static_cast<unsigned short>(value));
        }
}

void cDaqState::ReleaseBoardHandles()
{
    for (int s = 0; s < kIsaSlots; ++s) {
        if (m_nBoardHandle[s] == 0) continue;
        // When the device holds a different handle or none, only the copy is freed through the
        // driver, and the device's own handle is left alone.
        if (m_Board[s].m_nHandle == m_nBoardHandle[s]) {
            m_Board[s].Close();
        } else {
            EDR_FreeBoardHandle(m_nBoardHandle[s]);
        }
        m_nBoardHandle[s] = 0;
    }
}
