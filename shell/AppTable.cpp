// Registered applications.
//
// How an application registers (one place, one line each, in index order):
//  1. shell/kestrel.h, block "Application headers": #include "apps/<group>/<CODE>.h"
//  2. shell/kestrel.h, block "Application objects": c<CODE> m_<CODE>;
//  3. below: KESTREL_APP(index, CODE, command),  e.g.  KESTREL_APP(2, PID, 32769),
//  4. apps/<group>/CMakeLists.txt links kestrel_shell (kestrel_shell links the
//     application libraries that exist, see shell/CMakeLists.txt).
// Index and menu command come from the application table (DMC 1/32768 ... SRE 24/32796).
// An application without a row has no object: its menu item is disabled and every
// dispatcher calls nothing for it.
#include "shell/AppTable.h"
#include "shell/kestrel.h"

#define KESTREL_APP(index, code, command) MakeAppRow(index, #code, command, &theApp.m_##code)

namespace {

constinit const AppRow g_registered[] = {
    // ---- application rows ----
    KESTREL_APP(1, DMC, 32768),
    KESTREL_APP(2, PID, 32769),
    KESTREL_APP(3, VPC, 32770),
    KESTREL_APP(4, ALC, 32773),
    KESTREL_APP(5, SCD, 32774),
    KESTREL_APP(6, SPR, 32775),
    KESTREL_APP(7, KAL, 32776),
    KESTREL_APP(8, PSH, 32777),
    KESTREL_APP(9, PII, 32779),
    KESTREL_APP(10, RTD, 32780),
    KESTREL_APP(11, FRP, 32781),
    KESTREL_APP(12, LLE, 32782),
    KESTREL_APP(13, STR, 32783),
    KESTREL_APP(14, DFS, 32784),
    KESTREL_APP(15, TIS, 32785),
    KESTREL_APP(16, BPL, 32786),
    KESTREL_APP(17, FFA, 32787),
    KESTREL_APP(18, HHO, 32789),
    KESTREL_APP(19, MTM, 32790),
    KESTREL_APP(20, MLD, 32792),
    KESTREL_APP(21, CRA, 32793),
    KESTREL_APP(22, MED, 32794),
    KESTREL_APP(23, OSP, 32795),
    KESTREL_APP(24, SRE, 32796),
    // ---- end of application rows ----
    AppRow{},   // end of list
};

const AppRow* g_override[25] = {};
bool g_hideRegistered = false;

} // namespace

const AppRow* FindAppRow(int index)
{
    if (index < 1 || index > 24) return nullptr;
    if (g_override[index]) return g_override[index];
    if (g_hideRegistered) return nullptr;
    for (const AppRow& r : g_registered)
        if (r.nIndex == index) return &r;
    return nullptr;
}

void OverrideAppRow(int index, const AppRow* row)
{
    if (index >= 1 && index <= 24) g_override[index] = row;
}

void ClearAppRowOverrides()
{
    for (auto& r : g_override) r = nullptr;
}

void HideRegisteredApps(bool hide) { g_hideRegistered = hide; }
