#pragma once
// Run-time support that comes with lp_solve in every program that links lpsolve::lpsolve
// (see LpSolveRuntime.cpp for why): a bare library name that lp_solve failed to open once
// fails at once afterwards, and the heap keeps the memory that delete_lp frees for the next
// make_lp. Nothing to call; the two functions below let tests see it in force.

// True when `file` failed to open once and later look-ups fail without a search.
bool LpSolveLibraryRemembered(const char* file);
// True when the heap policy was set at start-up.
bool LpSolveHeapPolicySet();
