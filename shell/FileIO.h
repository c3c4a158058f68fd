#pragma once
// The File-IO exchange files of the current directory: with File-IO on, a rig's program
// stands in for the boards, reading the outputs from "FileOutput.txt" and giving the inputs
// in "FileInput.txt".
//
//   ReadFileInputs(theApp.m_dIn, theApp.m_nFileInputs);     // before the application's exchange
//   WriteFileOutputs(theApp.m_dOut, theApp.m_nFileOutputs); // after it

// Reads up to nIn values ("%f", single precision) from "FileInput.txt" into in[], each 0..1
// for 0..10 V and taken into that range as a board's converter takes a voltage (below 0: 0,
// above 1: 1); values not found keep their previous contents, and the first token that is not
// a finite number ends the reading. nIn is capped at the 80 inputs the array holds. Returns
// false when the file cannot be read (missing, not readable, not a file): nothing is read
// then. With nIn 0 the file is not needed and not opened. The format for a rig's programmer:
// docs/file-io.md.
bool ReadFileInputs(double* in, int nIn);

// What the page's state pane says while "FileInput.txt" cannot be read.
inline constexpr char kFileInputUnreadable[] =
    "\"FileInput.txt\" cannot be read: the measurements keep their last values.";

// Writes out[0..nOut-1] to "FileOutput.txt" ("%f\n" each), replacing the file whole (a
// temporary file renamed over it), so a rig's program polling it finds the whole set of one
// exchange or the one before, never fewer lines. A write that fails leaves the file as it was
// and is said once (shell/ReportedWrite.h); each exchange tries again. nOut is capped at the
// 20 outputs the array holds.
void WriteFileOutputs(const double* out, int nOut);
