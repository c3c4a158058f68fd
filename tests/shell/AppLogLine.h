#pragma once
// The run-log line application `index` would write now, as text.
#include <cstdio>
#include <string>

#include "shell/AppTable.h"

namespace shelltest {

inline std::string LogLineOf(int index)
{
    const AppRow* row = FindAppRow(index);
    if (!row) return {};
    FILE* f = std::tmpfile();
    row->PrintLine(row->pObject, f);
    std::rewind(f);
    char buffer[4096] = {};
    const std::size_t n = std::fread(buffer, 1, sizeof buffer - 1, f);
    std::fclose(f);
    return std::string(buffer, n);
}

} // namespace shelltest
