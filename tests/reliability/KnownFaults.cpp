#include "KnownFaults.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "shell/kestrel.h"

namespace reliability {

namespace {

// A multi-loop PID with Ti = 0 divides by zero; the NaN or infinity stays in the loop's
// history after Ti is raised again.
std::string ZeroTiLoop(const cMultiLoopPid& group)
{
    for (int k = 0; k < group.nLoops; ++k) {
        const cPidLoop& l = group.loops[k];
        if (l.Ti == 0.0 || l.a0 == 0.0 || !std::isfinite(l.u1) || !std::isfinite(l.u2))
            return "PID loop " + std::to_string(k) + " after Ti = 0 (division by zero in its coefficients)";
    }
    return {};
}

}  // namespace

std::string KnownFault(int index)
{
    const char* code = FindAppRow(index) ? FindAppRow(index)->pszCode : "";
    const std::string c = code ? code : "";
    if (c == "SCD") return ZeroTiLoop(theApp.m_SCD.m_group);
    if (c == "BPL") return ZeroTiLoop(theApp.m_BPL.m_group);
    if (c == "FFA") return ZeroTiLoop(theApp.m_FFA.m_group);
    return {};
}

bool StrictKnownFaults()
{
    const char* s = std::getenv("KESTREL_RELIABILITY_STRICT");
    return s && *s && *s != '0';
}

}  // namespace reliability
