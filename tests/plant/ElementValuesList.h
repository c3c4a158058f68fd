#pragma once
// Every value the elements 1..n of a network hold (Set, Prop, OutStrProp), in one list, for
// comparing a network with itself at another time.
#include <iterator>
#include <vector>

#include "plant/PlantElement.h"

inline std::vector<double> AllElementValues(const cPlantElement* const* elements, int n)
{
    std::vector<double> v;
    for (int i = 1; i <= n; ++i) {
        const cPlantElement& e = *elements[i];
        v.insert(v.end(), std::begin(e.Set), std::end(e.Set));
        v.insert(v.end(), std::begin(e.Prop), std::end(e.Prop));
        for (const auto& stream : e.OutStrProp)
            v.insert(v.end(), std::begin(stream), std::end(stream));
    }
    return v;
}
