// lp_solve's run-time support: a bare name that failed to open fails at once afterwards;
// found libraries and paths go to the loader every time; lp_solve still solves.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <lp_lib.h>

#include "numerics/LpSolveRuntime.h"

TEST(LpSolveRuntime, RemembersOnlyBareNamesThatFailed)
{
    const char* missing = "libkestrel-no-such-library.so";
    EXPECT_FALSE(LpSolveLibraryRemembered(missing));
    EXPECT_EQ(dlopen(missing, RTLD_LAZY), nullptr);
    EXPECT_TRUE(LpSolveLibraryRemembered(missing));
    EXPECT_EQ(dlopen(missing, RTLD_LAZY), nullptr);

    void* found = dlopen("libm.so.6", RTLD_LAZY);
    ASSERT_NE(found, nullptr);
    EXPECT_FALSE(LpSolveLibraryRemembered("libm.so.6"));
    dlclose(found);

    const char* path = "/nonexistent/libkestrel-no-such-library.so";
    EXPECT_EQ(dlopen(path, RTLD_LAZY), nullptr);
    EXPECT_FALSE(LpSolveLibraryRemembered(path));
    EXPECT_TRUE(LpSolveHeapPolicySet());
}

// Many models in a row, each made and deleted (as MTM does every minute): the same optimum
// every time, whether lp_solve's optional library search ran or was remembered.
TEST(LpSolveRuntime, RepeatedModelsKeepTheirOptimum)
{
    for (int run = 0; run < 20; ++run) {
        lprec* lp = make_lp(0, 2);
        ASSERT_NE(lp, nullptr);
        ASSERT_TRUE(set_int(lp, 1, TRUE));
        set_verbose(lp, CRITICAL);
        int cols[2] = {1, 2};
        REAL rows[3][2] = {{120, 210}, {110, 30}, {1, 1}};
        const REAL rhs[3] = {15000, 4000, 75};
        set_add_rowmode(lp, TRUE);
        for (int r = 0; r < 3; ++r)
            ASSERT_TRUE(add_constraintex(lp, 2, rows[r], cols, LE, rhs[r]));
        set_add_rowmode(lp, FALSE);
        REAL obj[2] = {143, 60};
        ASSERT_TRUE(set_obj_fnex(lp, 2, obj, cols));
        set_maxim(lp);
        ASSERT_EQ(solve(lp), OPTIMAL);
        REAL x[2];
        get_variables(lp, x);
        EXPECT_EQ(x[0], 22.0);
        EXPECT_NEAR(x[1], 158.0 / 3.0, 1e-9);
        delete_lp(lp);
    }
}
