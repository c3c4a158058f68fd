#include "plant/ElementValues.h"

#include <algorithm>
#include <iterator>

void cNetworkValues::Take(cPlantElement* const* elements, int n)
{
    m_values.assign(static_cast<std::size_t>(std::max(n, 0)), Values{});
    for (int i = 1; i <= n; ++i) {
        const cPlantElement& e = *elements[i];
        Values& v = m_values[static_cast<std::size_t>(i - 1)];
        std::copy(std::begin(e.Set), std::end(e.Set), v.Set);
        std::copy(std::begin(e.Prop), std::end(e.Prop), v.Prop);
        std::copy(&e.OutStrProp[0][0], &e.OutStrProp[0][0] + std::size(v.OutStrProp) * std::size(v.OutStrProp[0]),
                  &v.OutStrProp[0][0]);
        v.NSet = e.NSet;
        v.NProp = e.NProp;
        std::copy(std::begin(e.NOutStrProp), std::end(e.NOutStrProp), v.NOutStrProp);
        v.IsEmpty = e.IsEmpty;
    }
}

void cNetworkValues::PutBack(cPlantElement* const* elements, int n) const
{
    const int count = std::min(n, static_cast<int>(m_values.size()));
    for (int i = 1; i <= count; ++i) {
        cPlantElement& e = *elements[i];
        const Values& v = m_values[static_cast<std::size_t>(i - 1)];
        std::copy(std::begin(v.Set), std::end(v.Set), e.Set);
        std::copy(std::begin(v.Prop), std::end(v.Prop), e.Prop);
        std::copy(&v.OutStrProp[0][0], &v.OutStrProp[0][0] + std::size(v.OutStrProp) * std::size(v.OutStrProp[0]),
                  &e.OutStrProp[0][0]);
        e.NSet = v.NSet;
        e.NProp = v.NProp;
        std::copy(std::begin(v.NOutStrProp), std::end(v.NOutStrProp), e.NOutStrProp);
        e.IsEmpty = v.IsEmpty;
        e.UserInputPending = false;
    }
}
