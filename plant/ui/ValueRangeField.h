#pragma once
// An element value's range as the range of the field that edits it: the undefined mark, where
// the element takes it, is the field's one value outside the ends.
#include <limits>

#include "plant/PlantElement.h"
#include "platform/messages/NumberRange.h"

namespace kestrel::plant_ui {

inline kestrel::dialogs::NumberRange FieldRange(const cValueRange& r)
{
    return {r.lo, r.hi, r.undefinedAllowed ? UNDEFINED : std::numeric_limits<double>::quiet_NaN(), r.endsOnly};
}

}  // namespace kestrel::plant_ui
