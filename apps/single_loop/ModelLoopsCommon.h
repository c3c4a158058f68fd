#pragma once
// What the two-loop and the cascade model classes share: the model's shape, the exchange's
// filter weight, and the first-time tunings taken from an application's table.
//
// Usage (in Start, first time):  LoadTableTunings(*this, *m_table);
constexpr int kModelN = 24;            // samples of the step responses
constexpr int kSubStepConstant = 10;   // model sub-steps per model interval
constexpr double kFilterWeight = 0.5;  // weight of the old value in the exchange's filter

// Both loops in AUTO with the table's tunings.
template <class App, class Table>
void LoadTableTunings(App& app, const Table& s)
{
    for (int i = 0; i < 2; ++i) {
        app.autoMode[i] = true;
        app.Kc[i] = s.Kc[i];
        app.Ti[i] = s.Ti[i];
        app.Td[i] = s.Td[i];
        app.Tf[i] = s.Tf[i];
        app.derivOnError[i] = s.derivOnError[i];
    }
}
