#pragma once
// A network application chosen on a network built anew, as the tests of its windows want it:
//
//   SelectOnFreshNetwork(h, theApp.m_DFS.Elements, &theApp.m_DFS.NElements, picture, 14);
//
// The elements left by an earlier test are deleted (their windows first), so the application
// builds them again from its table; its picture is copied into the working folder.
#include "ShellHarness.h"   // tests/shell
#include "plant/PlantElement.h"

inline void SelectOnFreshNetwork(shelltest::ShellHarness& h, cPlantElement** elements, int* nElements,
                                 const char* picture, int index)
{
    for (int e = 1; e <= *nElements; ++e) {
        elements[e]->ReleaseDialog();
        delete elements[e];
        elements[e] = nullptr;
    }
    *nElements = 0;
    shelltest::ShellHarness::CopyData(picture);
    h.Select(index);
}
