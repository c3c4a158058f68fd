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

// Whether a token that starts at `at` runs to the end of the bytes read.
bool RunsToTheEnd(const std::string& bytes, std::size_t at)
{
    while (at < bytes.size() && !IsBlank(static_cast<unsigned char>(bytes[at]))) ++at;
    return at == bytes.size();
}

// A value that scans but is not finite: written as one ("nan", "-inf") it is not a number;
// written with digits it is one too large for single precision ("1e39").
FileInputStop WhyNotFinite(const std::string& token)
{
    const std::size_t first = token.find_first_not_of("+-");
    const char c = first == std::string::npos ? '\0' : token[first];
    return c == 'n' || c == 'N' || c == 'i' || c == 'I' ? FileInputStop::kNotANumber : FileInputStop::kBeyondSingle;
}

} // namespace

FileInputReading ReadFileInputs(double* in, int nIn)
{
    FileInputReading r;
    if (nIn > kMaxInputs) nIn = kMaxInputs;
    if (nIn <= 0) return r;
    // Never waited on: a pipe, a device or a folder at the name cannot be read. One byte past
    // the bound tells whether the file goes on, and whether a token at the bound is cut there.
    std::string bytes;
    if (!crt::ReadRegularFileHead("FileInput.txt", kFileInputReadBytes + 1, bytes)) {
        r.readable = false;
        return r;
    }
    const bool longer = bytes.size() > kFileInputReadBytes;
    const bool cut = longer && !IsBlank(static_cast<unsigned char>(bytes[kFileInputReadBytes]));
    if (longer) bytes.resize(kFileInputReadBytes);
    const auto stop = [&](int input, FileInputStop why) {
        r.stoppedAt = input;
        r.why = why;
    };
    if (bytes.empty()) {
        stop(1, FileInputStop::kFileEnds);
        return r;
    }
    // Read as a stream, so the numbers scan as "%f" scans them from a file.
    FILE* f = fmemopen(bytes.data(), bytes.size(), "r");
    if (!f) {
        r.readable = false;
        return r;
    }
    SkipByteOrderMark(f);
    for (int i = 0; i < nIn; ++i) {
        if (SkipBlanks(f) == EOF) {
            // The rest keep their values: the file ends, or its blanks run past the bound.
            stop(i + 1, longer ? FileInputStop::kReadLimit : FileInputStop::kFileEnds);
            break;
        }
        const long at = std::ftell(f);
        if (at < 0) {
            r.readable = false;
            break;
        }
        float v;
        // "nan", "inf" and values beyond single precision are not taken: one would poison
        // the application's filters and integrators for good. Beyond 0..1 a value is read as
        // a board reads a voltage beyond its 0..10 V range: at the end of the range (a
        // transmitter's 375 % is no measurement).
        const bool scanned = std::fscanf(f, "%f", &v) == 1;
        // A token the bound cuts is not judged: it may be a number that goes on past it.
        if (cut && (scanned ? std::ftell(f) == static_cast<long>(bytes.size())
                            : RunsToTheEnd(bytes, static_cast<std::size_t>(at)))) {
            stop(i + 1, FileInputStop::kReadLimit);
            break;
        }
        if (scanned && std::isfinite(v)) {
            in[i] = std::clamp(static_cast<double>(v), 0.0, 1.0);
            continue;
        }
        // The rest keep their values, and the pane shows the text as it stands.
        std::clearerr(f);
        if (std::fseek(f, at, SEEK_SET) == 0) r.token = TokenAt(f);
        if (r.token.empty()) r.token = "?";
        stop(i + 1, scanned ? WhyNotFinite(r.token) : FileInputStop::kNotANumber);
        break;
    }
    std::fclose(f);
    return r;
}

std::string FileInputStateText(const FileInputReading& reading, int nIn)
{
    if (!reading.readable) return kFileInputUnreadable;
    if (reading.stoppedAt <= 0 || nIn <= 0) return "";
    const int k = std::min(reading.stoppedAt, nIn);
    const std::string quoted = "\"" + reading.token + "\"";
    std::string why;
    switch (reading.why) {
    case FileInputStop::kNotANumber: why = quoted + " is not a number"; break;
    case FileInputStop::kBeyondSingle: why = quoted + " is beyond single precision"; break;
    case FileInputStop::kReadLimit:
        why = "only the file's first " + std::to_string(kFileInputReadBytes / 1024) + " KiB are read";
        break;
    case FileInputStop::kNone:
    case FileInputStop::kFileEnds: why = "the file ends"; break;
    }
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
