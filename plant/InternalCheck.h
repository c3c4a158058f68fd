#pragma once
// The program's internal consistency checks: a failed check names its source file
// and the condition that should have held on standard error, then the program
// carries on. Used by the plant elements, the tank networks and MLD.
//
// Usage:  InternalCheck(iInputTo != NinStr, "PlantElement", "iInputTo != NinStr");

// Reports when ok is false; returns ok.
bool InternalCheck(bool ok, const char* source, const char* condition);
