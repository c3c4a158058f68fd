#include "shell/FileIO.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/crt/RegularFile.h"
#include "shell/ReportedWrite.h"
#include "shell/kestrel.h"

namespace {

constexpr std::size_t kTokenShown = 12;

// The white space "%f" skips (the "C" locale's).
bool IsBlank(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Skips white space; the next character, left to be read, or EOF.
int SkipBlanks(FILE* f)
{
    int c;
    while ((c = std::getc(f)) != EOF && IsBlank(c)) {}
    if (c != EOF) std::ungetc(c, f);
    return c;
}

// Skips a UTF-8 byte-order mark at the start, as text readers do (an editor may write one).
void SkipByteOrderMark(FILE* f)
{
    unsigned char mark[3];
    if (std::fread(mark, 1, 3, f) == 3 && mark[0] == 0xEF && mark[1] == 0xBB && mark[2] == 0xBF) return;
    std::clearerr(f);
    std::rewind(f);
}

// The text at the stream's position up to the next white space, as the pane shows it: its
// first characters only, each one that is not printable shown as '?'.
std::string TokenAt(FILE* f)
{
    std::string token;
    int c;
    while (token.size() < kTokenShown && (c = std::getc(f)) != EOF && !IsBlank(c))
        token += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
    return token;
}

} // namespace

FileInputReading ReadFileInputs(double* in, int nIn)
{
    FileInputReading r;
    if (nIn > kMaxInputs) nIn = kMaxInputs;
    if (nIn <= 0) return r;
    // Never waited on: a pipe, a device or a folder at the name cannot be read.
    FILE* f = crt::OpenRegularFile("FileInput.txt");
    if (!f) {
        r.readable = false;
        return r;
    }
    SkipByteOrderMark(f);
    for (int i = 0; i < nIn; ++i) {
        if (SkipBlanks(f) == EOF) {
            r.stoppedAt = i + 1;   // the file ends: the rest keep their values
            break;
        }
        const long at = std::ftell(f);
        float v;
        // "nan", "inf" and values beyond single precision are not numbers either: one
        // would poison the application's filters and integrators for good. Beyond 0..1 a
        // value is read as a board reads a voltage beyond its 0..10 V range: at the end of
        // the range (a transmitter's 375 % is no measurement).
        if (std::fscanf(f, "%f", &v) == 1 && std::isfinite(v)) {
            in[i] = std::clamp(static_cast<double>(v), 0.0, 1.0);
            continue;
        }
        // Not a number: the rest keep their values, and the pane shows the text as it stands.
        r.stoppedAt = i + 1;
        if (!std::ferror(f) && at >= 0) {
            std::clearerr(f);
            if (std::fseek(f, at, SEEK_SET) == 0) r.token = TokenAt(f);
        }
        if (r.token.empty()) r.token = "?";
        break;
    }
    r.readable = !std::ferror(f);
    std::fclose(f);
    return r;
}

std::string FileInputStateText(const FileInputReading& reading, int nIn)
{
    if (!reading.readable) return kFileInputUnreadable;
    if (reading.stoppedAt <= 0 || nIn <= 0) return "";
    const int k = std::min(reading.stoppedAt, nIn);
    const std::string why = reading.token.empty() ? "the file ends" : "\"" + reading.token + "\" is not a number";
    const std::string kept = k == nIn ? "input " + std::to_string(nIn) + " keeps its last value"
                                      : "inputs " + std::to_string(k) + " to " + std::to_string(nIn) + " keep their last values";
    return "Reading \"FileInput.txt\" stopped at input " + std::to_string(k) + " (" + why + "): " + kept + ".";
}

void WriteFileOutputs(const double* out, int nOut)
{
    if (nOut > kMaxOutputs) nOut = kMaxOutputs;
    // Replaced whole: a rig's program polling the file never finds it empty or half-written.
    ReplaceFileReported("FileOutput.txt", [&](FILE* f) {
        for (int i = 0; i < nOut; ++i) std::fprintf(f, "%f\n", out[i]);
    });
}
