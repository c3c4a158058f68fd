/*
 * Fills a DMC step table from its response file: a restart zeroes the table and keeps whatever was
 * read, while a rebuild only takes a copy read in full. A short count goes to the message function
 * set with SetResponseMessage, and m_told keeps a rebuild from telling the same count twice.
 */
#include "control/ResponseTable.h"

#include <algorithm>
#include <string>

#include "control/StepResponseModel.h"

namespace {
ResponseMessage g_tell = nullptr;
}

void SetResponseMessage(ResponseMessage tell) { g_tell = tell; }

int cResponseTable::Read(cMatrix& table, int N, int nIn, int nOut, bool rebuild)
{
    const int expected = N * nIn * nOut;
    if (!rebuild) {
        table.Fill(0.0);
        // A file that cannot be read (-1) counts as 0 numbers.
        m_read = std::max(0, ReadResponseNumbers(m_file, table, N, nIn, nOut));
        m_told = -1;
        if (m_read < expected)
            Tell(m_read, expected, false);
        return m_read;
    }

    // The table stays untouched until the copy proves complete.
    cMatrix fresh(table);
    fresh.Fill(0.0);
    const int read = std::max(0, ReadResponseNumbers(m_file, fresh, N, nIn, nOut));
    if (read == expected) {
        table = fresh;
        m_read = read;
        m_told = -1;
    } else if (read != m_told && !(m_told < 0 && read == m_read)) {
        // A count already told by the restart (the table was built from it) is not told again.
        Tell(read, expected, true);
        m_told = read;
    }
    return m_read;
}

void cResponseTable::Tell(int read, int expected, bool kept)
{
    if (!g_tell)
        return;
    std::string text = "\"" + std::string(m_file) + "\": " + std::to_string(read) + " of " +
                       std::to_string(expected) + " numbers read; ";
    text += kept ? "the model it gave before is kept."
                 : "the responses not read are zero, so the controller makes no move for them.";
    g_tell(text.c_str());
}
