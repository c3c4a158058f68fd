/*
 * Builds at compile time the panel callbacks of one two-loop application. Each slider setter is
 * bound to the theApp member AppMember and the field it edits. The standard callbacks are set for
 * two loops with the normal colour Normal.
 */
#pragma once
// The callbacks of a two-loop application bound to its object in theApp.
// Include only from .cpp files (it includes shell/kestrel.h).
#include "apps/common/StandardPanel.h"
#include "apps/single_loop/TwoLoopModelApp.h"

template <auto AppMember, COLORREF Normal>
constexpr cTwoLoopCallbacks TwoLoopCallbacks()
{
    using A = cTwoLoopModelApp;
    // Listed in eTwoLoopSlider order, because CreatePanel attaches setters[i] to slider i; Kc, Ti,
    // Td and Tf are inherited array members, hence the index.
    return {{
                &OnSetValue<AppMember, &A::dist>,
                &OnSetValue<AppMember, &A::V1>,
                &OnSetValue<AppMember, &A::V2>,
                &OnSetValue<AppMember, &A::setpoint, 0>,
                &OnSetValue<AppMember, &A::setpoint, 1>,
                &OnSetValue<AppMember, &A::meas, 0>,
                &OnSetValue<AppMember, &A::meas, 1>,
                &OnSetValue<AppMember, &A::Kc, 0>,
                &OnSetValue<AppMember, &A::Kc, 1>,
                &OnSetValue<AppMember, &A::Ti, 0>,
                &OnSetValue<AppMember, &A::Ti, 1>,
                &OnSetValue<AppMember, &A::Td, 0>,
                &OnSetValue<AppMember, &A::Td, 1>,
                &OnSetValue<AppMember, &A::Tf, 0>,
                &OnSetValue<AppMember, &A::Tf, 1>,
            },
            cStandardCallbacks<AppMember, Normal>::template Set<2>()};
}
