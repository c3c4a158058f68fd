#pragma once
// The valve modes of a bed, written once: which of bed A's settings a mode command
// opens, which valves the mode model runs with, its "Phold" and its model pressure.
// The element finds the same mode numbers from its flows and "Phold".
#include "apps/hybrid/MLD.h"

enum class ModelPressure { Min, Mid, Max };

struct cValveMode {
    bool valve[5];               // valves 1..4 open (mode command and mode model alike)
    int phold;                   // 1: valve 2 holds the pressure, 2: valve 4 does
    ModelPressure pressure;
};

// Modes 1..7 (entry 0 unused): 1 hold, 2 product out, 3 feed, 4 feed with product at
// held pressure, 5 blow-down, 6 gas in at end N, 7 purge with exhaust at held pressure.
inline constexpr cValveMode kValveModes[8] = {
    {.valve = {}, .phold = 0, .pressure = ModelPressure::Mid},
    {.valve = {false, false, false, false, false}, .phold = 0, .pressure = ModelPressure::Mid},
    {.valve = {false, false, true, false, false}, .phold = 0, .pressure = ModelPressure::Mid},
    {.valve = {false, true, false, false, false}, .phold = 0, .pressure = ModelPressure::Max},
    {.valve = {false, true, true, false, false}, .phold = 1, .pressure = ModelPressure::Max},
    {.valve = {false, false, false, false, true}, .phold = 0, .pressure = ModelPressure::Mid},
    {.valve = {false, false, false, true, false}, .phold = 0, .pressure = ModelPressure::Max},
    {.valve = {false, false, false, true, true}, .phold = 2, .pressure = ModelPressure::Min},
};

inline bool IsValveMode(int m) { return m >= 1 && m <= 7; }
