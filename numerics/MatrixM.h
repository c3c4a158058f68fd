// cMatrix: dense matrix of doubles, 1-based element access, row-major storage.
//
// Errors travel as a validity flag through the two-operand operators and as
// special results (1 x 1 zero matrix, all-zero inverse). An index out of range
// ends the program (exit code 55), as does a block that does not fit (exit 1).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

class cMatrix final
{
public:
    // Construction and storage
    cMatrix();
    // A dimension of 0 becomes 1; every element is set to *init (0.0 when null).
    cMatrix(unsigned rows, unsigned cols, const double* init = nullptr);
    cMatrix(const cMatrix& src);
    cMatrix(cMatrix&& src) noexcept;
    ~cMatrix();

    // Dimensions of 0 are kept here (a 0 x 5 matrix is valid and empty).
    cMatrix& Create(unsigned rows, unsigned cols, const double* init = nullptr);
    cMatrix& Create(unsigned rows, unsigned cols, double value);
    // Deep copy of src into this matrix; any storage held before is released first.
    virtual cMatrix& Copy(const cMatrix& src);
    cMatrix& operator=(const cMatrix& src);
    cMatrix& operator=(cMatrix&& src) noexcept;
    // Releases storage; dimensions and validity keep their values.
    void Free();
    void Fill(double v);
    cMatrix& Diagonal(unsigned n, double diag, double off);
    cMatrix& Identity(unsigned n, const double* diag = nullptr);
    cMatrix& Resize(unsigned rows, unsigned cols, double fill = 0.0);
    // b(1, 1) lands on (row, col); a block that does not fit ends the program (exit 1).
    void SetBlock(unsigned row, unsigned col, const cMatrix& b);
    cMatrix SubMatrix(unsigned r1, unsigned r2, unsigned c1, unsigned c2) const;

    // Access: out of range (or no storage) ends the program (exit 55).
    double& At(unsigned i, unsigned j);
    double& At(unsigned i) { return At(i, 1); }
    const double& At(unsigned i, unsigned j) const;
    const double& At(unsigned i) const { return At(i, 1); }

    unsigned Rows() const { return nRows; }
    unsigned Cols() const { return nCols; }
    bool IsInvalid() const { return !bValid; }
    int SetValid(int v);
    // True unless the last compound operator failed on a size mismatch.
    bool IsOk() const { return pLast != pErrorCell; }

    // Raw row-major storage for tight loops; null when the matrix holds none.
    double* Data() { return pMatrix; }
    const double* Data() const { return pMatrix; }

    // Arithmetic
    cMatrix Transpose() const;
    cMatrix Inverse() const;
    cMatrix InverseSafe() const;

    // Reductions over one row (row >= 1) or all rows (-1), one column or all columns (-1).
    double Sum(int row = -1, int col = -1) const;
    double Product(int row = -1, int col = -1) const;
    double Min(int row = -1, int col = -1) const;
    double Max(int row = -1, int col = -1) const;
    bool HasZero(int row = -1, int col = -1) const;
    bool AllEqual(int row = -1, int col = -1) const;
    double DiagProduct() const;
    // -1 when dimensions differ, 0 when an element differs, 1 when equal.
    int IsEqual(const cMatrix& b) const;

    cMatrix& operator+=(double s);
    cMatrix& operator-=(double s);
    cMatrix& operator*=(double s);
    cMatrix& operator/=(double s);
    cMatrix& operator+=(const cMatrix& b);
    cMatrix& operator-=(const cMatrix& b);
    cMatrix& operator*=(const cMatrix& b);

    // Text and file forms
    void Save(FILE* f) const;
    // Reads "%d" rows, "%d" cols and the elements with "%f". Returns false (matrix
    // left empty and invalid) when the dimensions cannot be read or the file holds fewer
    // numbers than they announce (a text, "nan" or "inf" ends the numbers). Reads no
    // further than the matrix, so several matrices can follow each other in one file.
    bool Load(FILE* f);
    void Print(FILE* f, double label) const;
    // Writes at most bufSize characters (including the terminator) into buf.
    char* ToString(char* buf, std::size_t bufSize, const char* fmt = "%+6.3lf") const;
    std::string ToString(const char* fmt = "%+6.3lf") const;
    cMatrix& FromString(const char* s);

private:
    void Release();
    cMatrix InvertGaussJordan() const;
    [[noreturn]] static void IndexError();

    std::uint32_t nRows = 0;
    std::uint32_t nCols = 0;
    std::uint32_t nSize = 0;
    double* pMatrix = nullptr;
    double* pLast = nullptr;
    double* pErrorCell = nullptr;
    bool bValid = false;
};

cMatrix operator+(const cMatrix& a, const cMatrix& b);
cMatrix operator-(const cMatrix& a, const cMatrix& b);
cMatrix operator-(const cMatrix& a);
cMatrix operator*(const cMatrix& a, const cMatrix& b);
// out = a * b with the same sums in the same order as operator*, in out's own storage
// when it already has the result's shape (no allocation in a loop). out must be
// neither a nor b; operands operator* rejects give operator*'s result.
void MultiplyInto(cMatrix& out, const cMatrix& a, const cMatrix& b);
// dst = src in dst's own storage when the shapes agree.
void AssignInto(cMatrix& dst, const cMatrix& src);
cMatrix operator*(double s, const cMatrix& a);
cMatrix operator*(const cMatrix& a, double s);
cMatrix operator/(const cMatrix& a, double s);
cMatrix operator/(double s, const cMatrix& a);
