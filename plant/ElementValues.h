#pragma once
// The values of a network's elements kept as they were built, to be put back: a new
// selection of an application gives back the plant it built, whatever was typed or grew
// into the elements since (a value of 1e308, a state gone to infinity). The links, the
// names and the dialogs stay; only the numbers the elements hold go back.
//
// Usage:  cNetworkValues fresh;
//         first build:      build the network; fresh.Take(Elements, NElements);
//         later selections: fresh.PutBack(Elements, NElements);
#include <vector>

#include "plant/PlantElement.h"

class cNetworkValues {
public:
    // Elements 1..n of `elements` (index 0 unused, as the applications hold them).
    void Take(cPlantElement* const* elements, int n);
    // Puts back every value taken (the elements taken first, as many as both have).
    void PutBack(cPlantElement* const* elements, int n) const;
    bool Empty() const { return m_values.empty(); }

private:
    struct Values {
        double Set[cPlantElement::kMaxValues + 1];
        double Prop[cPlantElement::kMaxValues + 1];
        double OutStrProp[cPlantElement::kMaxStreams + 1][cPlantElement::kMaxValues + 1];
        int NSet, NProp;
        int NOutStrProp[cPlantElement::kMaxStreams + 1];
        bool IsEmpty;
    };
    std::vector<Values> m_values;
};
