/*
 * Copies each element's numbers, value counts and IsEmpty into kept records and back. One template
 * serves both directions, since elements and records name these fields alike.
 */
#include "plant/ElementValues.h"

#include <algorithm>
#include <iterator>

namespace {

// The numbers an element holds, from one holder to the other (an element or a kept copy:
// both name them alike).
template <class From, class To>
void CopyValues(const From& from, To& to)
{
    std::copy(std::begin(from.Set), std::end(from.Set), to.Set);
    std::copy(std::begin(from.Prop), std::end(from.Prop), to.Prop);
    std::copy(&from.OutStrProp[0][0], &from.OutStrProp[0][0] + std::size(from.OutStrProp) * std::size(from.OutStrProp[0]),
              &to.OutStrProp[0][0]);
    to.NSet = from.NSet;
    to.NProp = from.NProp;
    std::copy(std::begin(from.NOutStrProp), std::end(from.NOutStrProp), to.NOutStrProp);
    to.IsEmpty = from.IsEmpty;
}

} // namespace

void cNetworkValues::Take(cPlantElement* const* elements, int n)
{
    // Drops anything taken before. Element i goes to record i - 1, and n <= 0 keeps nothing.
    m_values.assign(static_cast<std::size_t>(std::max(n, 0)), Values{});
    for (int i = 1; i <= n; ++i)
        CopyValues(*elements[i], m_values[static_cast<std::size_t>(i - 1)]);
}

void cNetworkValues::PutBack(cPlantElement* const* elements, int n) const
{
    // Records or elements beyond the shorter count are left as they are.
    const int count = std::min(n, static_cast<int>(m_values.size()));
    for (int i = 1; i <= count; ++i) CopyValues(m_values[static_cast<std::size_t>(i - 1)], *elements[i]);
}
