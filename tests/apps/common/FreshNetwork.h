#pragma once
// The four network applications (DFS, HHO, MTM, MLD) as the tests of their windows want them,
// written once: shell index, picture, elements, model-view glue and panel. A test's own table
// adds what it needs (callbacks, intervals) by deriving from NetworkRef.
//
// A network application chosen on a network built anew:
//
//   SelectOnFreshNetwork(h, NetworkRefOf(fresh_network::kDfs));
//
// The elements left by an earlier test are deleted (their windows first), so the application
// builds them again from its table; its picture is copied into the working folder.
#include "ShellHarness.h"   // tests/shell
#include "plant/PlantElement.h"
#include "plant/ui/ModelViewGlue.h"
#include "platform/display/DisplayTypes.h"
#include "shell/kestrel.h"

// The shell indices of the four (a namespace of their own: other fixtures name them too).
namespace fresh_network {
constexpr int kDfs = 14, kHho = 18, kMtm = 19, kMld = 20;
}

struct NetworkRef {
    const char* code;
    int index;
    const char* picture;
    cPlantElement** elements;
    int* nElements;
    kestrel::plant_ui::cModelViewGlue& (*glue)();
    PanelHandle (*panel)();
};

// The application of a shell index among the four (MLD for any other).
inline const NetworkRef& NetworkRefOf(int index)
{
    using kestrel::plant_ui::cModelViewGlue;
    using namespace fresh_network;
    static const NetworkRef dfs{"DFS", kDfs, "DFS_screen_background03.wmf", theApp.m_DFS.Elements,
                                &theApp.m_DFS.NElements, [] () -> cModelViewGlue& { return theApp.m_DFS.glue; },
                                [] { return theApp.m_DFS.m_hPanel; }};
    static const NetworkRef hho{"HHO", kHho, "HHO_screen_background01.wmf", theApp.m_HHO.Elements,
                                &theApp.m_HHO.NElements, [] () -> cModelViewGlue& { return theApp.m_HHO.glue; },
                                [] { return theApp.m_HHO.m_hPanel; }};
    static const NetworkRef mtm{"MTM", kMtm, "MTM_screen_background01.wmf", theApp.m_MTM.Elements,
                                &theApp.m_MTM.NElements, [] () -> cModelViewGlue& { return theApp.m_MTM.glue; },
                                [] { return theApp.m_MTM.m_hPanel; }};
    static const NetworkRef mld{"MLD", kMld, "MLD_screen_background02.wmf", theApp.m_MLD.Elements,
                                &theApp.m_MLD.NElements, [] () -> cModelViewGlue& { return theApp.m_MLD.Glue(); },
                                [] { return theApp.m_MLD.hPanel; }};
    return index == kDfs ? dfs : index == kHho ? hho : index == kMtm ? mtm : mld;
}

inline void SelectOnFreshNetwork(shelltest::ShellHarness& h, const NetworkRef& n)
{
    for (int e = 1; e <= *n.nElements; ++e) {
        n.elements[e]->ReleaseDialog();
        delete n.elements[e];
        n.elements[e] = nullptr;
    }
    *n.nElements = 0;
    shelltest::ShellHarness::CopyData(n.picture);
    h.Select(n.index);
}
