#pragma once
// The run-log name and the File-IO exchange files of the current directory.
#include <cstddef>

// "Velox%7.0f.txt" of the run number.
void RunLogName(double runId, char* name, std::size_t size);

// Reads up to nIn values ("%f", single precision) from "FileInput.txt" into in[]; values
// not found keep their previous contents, and the first token that is not a finite number
// ends the reading. Writes out[0..nOut-1] to "FileOutput.txt" ("%f\n" each), replacing the
// file whole (a temporary file renamed over it). A file that cannot be opened or made skips
// its half. Counts are capped at the 80 inputs and 20 outputs the arrays hold.
void ExchangeFileIO(double* in, int nIn, const double* out, int nOut);
