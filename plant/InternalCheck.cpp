/*
 * Prints a failed check as one line to standard error, flushing it at once.
 */
#include "plant/InternalCheck.h"

#include <cstdio>

bool InternalCheck(bool ok, const char* source, const char* condition)
{
    if (!ok) {
        std::fprintf(stderr, "#### INTERNAL CHECK FAILED : %s : %s ####\n", source, condition);
        std::fflush(stderr);
    }
    return ok;
}
