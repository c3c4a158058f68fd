#pragma once
// The File-IO exchange files of the current directory: with File-IO on, a rig's program
// stands in for the boards, reading the outputs from "FileOutput.txt" and giving the inputs
// in "FileInput.txt".
//
//   const FileInputReading r = ReadFileInputs(theApp.m_dIn, n);   // before the application's exchange
//   WriteFileOutputs(theApp.m_dOut, theApp.m_nFileOutputs);        // after it
//   SetPageStateText(page, FileInputStateText(r, n).c_str());      // "" once a reading is whole
#include <cstddef>
#include <string>

// How much of "FileInput.txt" an exchange reads: its first 64 KiB, no more. The inputs need a
// few kilobytes at most (80 numbers written "%f" take under 2 KiB), so a rig's file is read
// whole; one a runaway writer keeps growing, or one of megabytes of blanks or digits, holds
// each exchange for the time of one small read instead of seconds.
inline constexpr std::size_t kFileInputReadBytes = 64 * 1024;

// Why a reading of "FileInput.txt" stopped before the last input.
enum class FileInputStop {
    kNone,           // every input read
    kFileEnds,       // the file ends
    kNotANumber,     // a text, "nan" or "inf"
    kBeyondSingle,   // a number out of single precision's range ("1e39")
    kReadLimit,      // the input is not within the first kFileInputReadBytes of the file
};

// What a reading of "FileInput.txt" found: the file whole, or where the reading stopped.
struct FileInputReading {
    bool readable = true;   // false: the file cannot be read (missing, not a regular file, a read error)
    int stoppedAt = 0;      // 0: every input read; else the input (1-based) that stopped the
                            // reading: it and every input after it keep their values
    FileInputStop why = FileInputStop::kNone;
    std::string token;      // the text that stopped it as the pane shows it; empty: no text did
};

// Reads up to nIn values ("%f", single precision) from "FileInput.txt" into in[], each 0..1
// for 0..10 V and taken into that range as a board's converter takes a voltage (below 0: 0,
// above 1: 1); values not found keep their previous contents, and the first token that is not
// a finite number ends the reading. A byte-order mark at the start is skipped. nIn is capped
// at the 80 inputs the array holds. Only the file's first kFileInputReadBytes are read: an
// input not whole within them ends the reading; what lies past the inputs is never looked at.
// Only a regular file is read, so a pipe at the name never holds the exchange: anything else,
// like a missing file, cannot be read, and nothing is read then. With nIn 0 the file is not
// needed and not opened. The format for a rig's programmer: docs/file-io.md.
FileInputReading ReadFileInputs(double* in, int nIn);

// What the page's state pane says while "FileInput.txt" cannot be read.
inline constexpr char kFileInputUnreadable[] =
    "\"FileInput.txt\" cannot be read: the measurements keep their last values.";

// What the page's state pane says of a reading of nIn inputs: kFileInputUnreadable, where the
// reading stopped, why, and which inputs keep their values, or "" for a whole reading.
std::string FileInputStateText(const FileInputReading& reading, int nIn);

// Writes out[0..nOut-1] to "FileOutput.txt" ("%f\n" each), replacing the file whole (a
// temporary file renamed over it), so a rig's program polling it finds the whole set of one
// exchange or the one before, never fewer lines. A write that fails leaves the file as it was
// and is said once (shell/ReportedWrite.h); each exchange tries again. nOut is capped at the
// 20 outputs the array holds.
void WriteFileOutputs(const double* out, int nOut);
