#pragma once
// An element value's range as the range of the field that edits it: the undefined mark, where
// the element takes it, is the field's one value outside the ends. And what a window says of a
// number the user held or confirmed for a value whose writer came on before it was applied.
#include <limits>
#include <string>

#include "plant/PlantElement.h"
#include "platform/messages/NumberRange.h"

namespace kestrel::plant_ui {

inline kestrel::dialogs::NumberRange FieldRange(const cValueRange& r)
{
    return {r.lo, r.hi, r.undefinedAllowed ? UNDEFINED : std::numeric_limits<double>::quiet_NaN(), r.endsOnly};
}

// '"2" for Level 29500 was not taken: the level is measured under ENTRY f/b.'
inline std::string NotTakenMessage(const std::string& typed, const std::string& box, const std::string& why)
{
    return "\"" + typed + "\" for " + box + " was not taken: " + why + ".";
}

}  // namespace kestrel::plant_ui
