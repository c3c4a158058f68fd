#pragma once
// What this process has read so far, in bytes, as the kernel counts it ("rchar" of
// /proc/self/io: every read and pread, of any file, by any of its threads). A test takes it
// before and after an action to bound what the action read, independently of the code's own
// account; the other threads of a test read next to nothing.
//
//   const long long before = BytesRead();  ... ;  EXPECT_LT(BytesRead() - before, 80 * 1024);
#include <fstream>
#include <string>

inline long long BytesRead()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = -1;
    while (io >> key >> value)
        if (key == "rchar:") return value;
    return -1;
}
