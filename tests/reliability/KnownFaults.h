#pragma once
// Faults this suite meets that are known and being mended elsewhere. A case that meets one
// stops there and says so, instead of failing; KESTREL_RELIABILITY_STRICT=1 fails it. Drop an
// entry when its mend has landed.
#include <string>

namespace reliability {

// What known fault the current state of application `index` shows, or "" for none.
std::string KnownFault(int index);
// Whether a known fault is to be reported as a failure.
bool StrictKnownFaults();

}  // namespace reliability
