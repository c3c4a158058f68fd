// What every program that links lp_solve gets with it (cmake/Dependencies.cmake links this
// file's library into lpsolve::lpsolve and routes lp_solve's dlopen calls here).
//
// lp_solve's make_lp looks for an optional external BLAS, "libmyBLAS.so", on every call and
// uses its own routines when there is none. The failed search walks the loader's cache and
// its directories, and the loader maps and unmaps its cache for it: on a virtual machine the
// unmapping alone costs about a millisecond, far more than making and solving a small model.
// The first failed search of a bare name is therefore remembered and later ones fail at once;
// a library that is found is opened by the loader every time, as before. Either way lp_solve
// takes the same path it took on the first call, so no result changes.
//
// delete_lp frees some 600 KB that the next make_lp takes again. With glibc's default trim
// threshold of 128 KB every delete_lp gives that memory back to the system and the next
// make_lp asks for it again, two heap resizes that each flush the address translations: the
// threshold is raised once at start-up so the heap keeps that much.
#include "numerics/LpSolveRuntime.h"

#include <dlfcn.h>

#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

constexpr std::size_t kMaxRemembered = 16;   // lp_solve asks for one name; a bound all the same
constexpr int kHeapKept = 8 << 20;           // bytes the heap keeps free before it shrinks

std::mutex& Lock()
{
    static std::mutex m;
    return m;
}

std::vector<std::string>& Missing()
{
    static std::vector<std::string> names;
    return names;
}

bool IsBareName(const char* file)
{
    return file && *file && !std::strchr(file, '/');
}

const bool kHeapPolicySet = [] {
#if defined(__GLIBC__)
    mallopt(M_TRIM_THRESHOLD, kHeapKept);
#endif
    return true;
}();

} // namespace

extern "C" void* __real_dlopen(const char* file, int mode);

extern "C" void* __wrap_dlopen(const char* file, int mode)
{
    if (!IsBareName(file))
        return __real_dlopen(file, mode);
    std::lock_guard<std::mutex> guard(Lock());
    for (const std::string& name : Missing())
        if (name == file)
            return nullptr;
    void* handle = __real_dlopen(file, mode);
    if (!handle && Missing().size() < kMaxRemembered)
        Missing().emplace_back(file);
    return handle;
}

bool LpSolveLibraryRemembered(const char* file)
{
    std::lock_guard<std::mutex> guard(Lock());
    for (const std::string& name : Missing())
        if (file && name == file)
            return true;
    return false;
}

bool LpSolveHeapPolicySet()
{
    return kHeapPolicySet;
}
