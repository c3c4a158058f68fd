// MTM's New Control: a fixed mixed-integer program of two variables on lp_solve,
// made, solved and deleted at every run; only its status and solution stay.
//   maximise 143 x + 60 y  s.t.  120 x + 210 y <= 15000,  110 x + 30 y <= 4000,
//   x + y <= 75,  x integer, x, y >= 0.
#include "apps/tank_network/MTM.h"

#include <lp_lib.h>

#include <memory>
#include <new>

namespace {

// Lets unique_ptr free the model with delete_lp on every return path, so no failing branch below
// needs its own cleanup.
struct cLpDelete {
    void operator()(lprec* lp) const { delete_lp(lp); }
};

// Three constraint rows over (x, y), each paired with the right-hand side at the same index in
// kRhs; all are added as less-or-equal rows.
constexpr double kRows[3][2] = {{120.0, 210.0}, {110.0, 30.0}, {1.0, 1.0}};
constexpr double kRhs[3] = {15000.0, 4000.0, 75.0};
constexpr double kObjective[2] = {143.0, 60.0};

} // namespace

void cMTM::RunIntegerProgram()
{
    // 98 marks a run skipped because New Control is off or the mode is not AUTO; 99 below marks a
    // run that failed.
    LPStatus = kMtmLpNotRun;
    LPSolution[0] = LPSolution[1] = 98.0;
    if (!(NewControl && AUTO))
        return;

    LPStatus = kMtmLpOptimal;
    // Each later step runs only while the status is still optimal, so the first failure's code is
    // the one kept.
    std::unique_ptr<lprec, cLpDelete> lp(make_lp(0, 2));
    if (!lp)
        LPStatus = kMtmLpNoModel;
    // Column 1 is x, the integer variable.
    if (lp && !set_int(lp.get(), 1, TRUE))
        LPStatus = kMtmLpIntRefused;

    std::unique_ptr<int[]> columns;
    std::unique_ptr<REAL[]> values;
    if (LPStatus == kMtmLpOptimal) {
        set_col_name(lp.get(), 1, const_cast<char*>("x"));
        set_col_name(lp.get(), 2, const_cast<char*>("y"));
        columns.reset(new (std::nothrow) int[2]);
        values.reset(new (std::nothrow) REAL[2]);
        if (!columns || !values)
            LPStatus = kMtmLpNoMemory;
    }
    if (LPStatus == kMtmLpOptimal) {
        // Row mode is on only while the three rows are added and is switched off before the
        // objective is set.
        set_add_rowmode(lp.get(), TRUE);
        columns[0] = 1;
        columns[1] = 2;
        for (int r = 0; r < 3 && LPStatus == kMtmLpOptimal; ++r) {
            values[0] = kRows[r][0];
            values[1] = kRows[r][1];
            if (!add_constraintex(lp.get(), 2, values.get(), columns.get(), LE, kRhs[r]))
                LPStatus = kMtmLpRowRefused;
        }
    }
    if (LPStatus == kMtmLpOptimal) {
        set_add_rowmode(lp.get(), FALSE);
        values[0] = kObjective[0];
        values[1] = kObjective[1];
        if (!set_obj_fnex(lp.get(), 2, values.get(), columns.get()))
            LPStatus = kMtmLpObjectiveRefused;
    }
    if (LPStatus == kMtmLpOptimal) {
        set_maxim(lp.get());
        set_verbose(lp.get(), 3);
        LPStatus = solve(lp.get()) == OPTIMAL ? kMtmLpOptimal : kMtmLpNotOptimal;
    }
    if (LPStatus == kMtmLpOptimal) {
        // get_variables writes x then y, which fits the two-element values buffer.
        get_variables(lp.get(), values.get());
        LPSolution[0] = values[0];
        LPSolution[1] = values[1];
    } else {
        LPSolution[0] = LPSolution[1] = 99.0;
    }
}
