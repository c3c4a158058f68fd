// "Dynamic_Matrix.dat": layouts of the numbers in the file, extra numbers, short and missing
// files, and an edited file read again.
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "control/DynamicMatrix.h"
#include "control/ResponseTable.h"

namespace {

class DynamicMatrixTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_file = std::filesystem::temp_directory_path() /
                 ("dynamic_matrix_" + std::to_string(getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".dat");
    }
    void TearDown() override { std::filesystem::remove(m_file); }

    // The numbers 1..n, perLine to a line (0: all on one line).
    void Write(int n, int perLine, const char* tail = "")
    {
        FILE* f = std::fopen(m_file.c_str(), "w");
        for (int v = 1; v <= n; ++v)
            std::fprintf(f, "%d%s", v, perLine > 0 && v % perLine == 0 ? "\n" : " ");
        std::fputs(tail, f);
        std::fclose(f);
    }
    // As a restart reads it: the table 10 x 16 zeros, then the file's numbers.
    int Read()
    {
        if (table.Rows() != 10 || table.Cols() != 16)
            table.Create(10, 16);
        return cResponseTable(m_file.c_str()).Read(table, kDynamicMatrixSamples, kDynamicMatrixValves,
                                                   kDynamicMatrixLevels, false);
    }

    std::filesystem::path m_file;
    cMatrix table;
};

// Number (k, j, i) - sample k, valve j, level i fastest - lands in (k, (j-1)*4 + i).
TEST_F(DynamicMatrixTest, OneFourOrAllNumbersToALineGiveOneTable)
{
    for (int perLine : {1, 4, 16, 0}) {
        SCOPED_TRACE(perLine);
        Write(160, perLine);
        ASSERT_EQ(Read(), 160);
        ASSERT_EQ(table.Rows(), 10u);
        ASSERT_EQ(table.Cols(), 16u);
        for (unsigned k = 1; k <= 10; ++k)
            for (unsigned j = 1; j <= 4; ++j)
                for (unsigned i = 1; i <= 4; ++i)
                    ASSERT_EQ(table.At(k, (j - 1) * 4 + i), (k - 1) * 16 + (j - 1) * 4 + i);
    }
}

TEST_F(DynamicMatrixTest, NumbersAfterTheLastAreIgnored)
{
    Write(160, 16, "999 998 x\n");
    EXPECT_EQ(Read(), 160);
    EXPECT_EQ(table.At(10, 16), 160.0);
}

// A short file, a number that does not read and a missing file leave the rest at zero, and
// the count tells the caller how far the reading came. Values carry single precision.
TEST_F(DynamicMatrixTest, ShortGarbledOrMissingFilesLeaveZeros)
{
    Write(37, 4);
    EXPECT_EQ(Read(), 37);
    EXPECT_EQ(table.At(3, 5), 37.0);
    EXPECT_EQ(table.At(3, 6), 0.0);
    EXPECT_EQ(table.At(10, 16), 0.0);

    Write(20, 4, "nan 1 2\n");
    table.Create(10, 16, 7.0);   // a table left from an earlier read
    EXPECT_EQ(Read(), 20);
    EXPECT_EQ(table.At(2, 4), 20.0);
    EXPECT_EQ(table.At(2, 5), 0.0);

    FILE* f = std::fopen(m_file.c_str(), "w");
    std::fputs("0.1\n", f);
    std::fclose(f);
    EXPECT_EQ(Read(), 1);
    EXPECT_EQ(table.At(1, 1), static_cast<double>(0.1f));

    std::filesystem::remove(m_file);
    EXPECT_EQ(Read(), 0);
    EXPECT_EQ(table.Rows(), 10u);
    EXPECT_EQ(table.At(1, 1), 0.0);
}

} // namespace
