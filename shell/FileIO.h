#pragma once
// The run-log name and the File-IO exchange files of the current directory.
#include <cstddef>

// "Velox%7.0f.txt" of the run number.
void RunLogName(double runId, char* name, std::size_t size);

// Reads up to nIn values ("%f", single precision) from "FileInput.txt" into in[]; values
// not found keep their previous contents, and the first token that is not a finite number
// ends the reading. A file that cannot be opened reads nothing. nIn is capped at the 80
// inputs the array holds.
void ReadFileInputs(double* in, int nIn);

// Writes out[0..nOut-1] to "FileOutput.txt" ("%f\n" each), replacing the file whole (a
// temporary file renamed over it), so a rig's program polling it finds the whole set of one
// exchange or the one before, never fewer lines. A file that cannot be made writes nothing.
// nOut is capped at the 20 outputs the array holds.
void WriteFileOutputs(const double* out, int nOut);

// The two halves at once: ReadFileInputs, then WriteFileOutputs.
void ExchangeFileIO(double* in, int nIn, const double* out, int nOut);
