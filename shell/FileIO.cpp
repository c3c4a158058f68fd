#include "shell/FileIO.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "shell/ReportedWrite.h"
#include "shell/kestrel.h"

bool ReadFileInputs(double* in, int nIn)
{
    if (nIn > kMaxInputs) nIn = kMaxInputs;
    if (nIn <= 0) return true;
    FILE* f = std::fopen("FileInput.txt", "r");
    if (!f) return false;
    bool reading = true;
    for (int i = 0; i < nIn && reading; ++i) {
        float v;
        // "nan", "inf" and values beyond single precision are not numbers either: one
        // would poison the application's filters and integrators for good. Beyond 0..1 a
        // value is read as a board reads a voltage beyond its 0..10 V range: at the end of
        // the range (a transmitter's 375 % is no measurement).
        if (std::fscanf(f, "%f", &v) == 1 && std::isfinite(v))
            in[i] = std::clamp(static_cast<double>(v), 0.0, 1.0);
        else
            reading = false;   // end of file or not a number: the rest keep their values
    }
    // A folder opens, and fails at the first read.
    const bool read = !std::ferror(f);
    std::fclose(f);
    return read;
}

void WriteFileOutputs(const double* out, int nOut)
{
    if (nOut > kMaxOutputs) nOut = kMaxOutputs;
    // Replaced whole: a rig's program polling the file never finds it empty or half-written.
    ReplaceFileReported("FileOutput.txt", [&](FILE* f) {
        for (int i = 0; i < nOut; ++i) std::fprintf(f, "%f\n", out[i]);
    });
}
