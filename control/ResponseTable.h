#pragma once
// The step table a DMC reads from its response file at every Start (DMC's
// "Column_Response.txt", the four-tank rigs' "Dynamic_Matrix.dat").
//
//   Restart: the table becomes zeros, then the file's numbers; a missing or short file is
//            told with the file's name and the count read (the responses not read are zero).
//   Rebuild (a tuning change): the file is read again into a copy. Read in full, it replaces
//            the table; otherwise the table, and so the model, stays as it was, and the file's
//            name and the count read are told once (again only for another count, or after a
//            full reading).
//
// Usage:  cResponseTable m_responses{"Column_Response.txt"};
//         Start: numbers = m_responses.Read(m_dmc.mStepData, nP, nBlocks, nCV, rebuildOnly);
#include "numerics/MatrixM.h"

class cResponseTable {
public:
    explicit cResponseTable(const char* fileName) : m_file(fileName) {}

    // table(i, (j-1)*nOut + k) for time i = 1..N, input j = 1..nIn, output k = 1..nOut (the
    // table has its size). Returns the numbers behind the table now.
    int Read(cMatrix& table, int N, int nIn, int nOut, bool rebuild);

    const char* FileName() const { return m_file; }
    int NumbersRead() const { return m_read; }

private:
    void Tell(int read, int expected, bool kept);

    const char* m_file;
    int m_read = 0;     // numbers behind the table
    int m_told = -1;    // the count a rebuild last told; -1 none since the file was last read whole
};

// Where the messages go: the shell shows them; nullptr tells nobody. (The control code stays
// headless.)
using ResponseMessage = void (*)(const char* text);
void SetResponseMessage(ResponseMessage tell);
