// The DMC step table read from its response file at restarts and rebuilds: a rebuild that
// cannot read the file whole keeps the table (the model) and says once which file and how
// many numbers it read.
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "control/ResponseTable.h"

namespace {

std::vector<std::string>& Told()
{
    static std::vector<std::string> t;
    return t;
}
void Record(const char* text) { Told().emplace_back(text); }

class ResponseTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Told().clear();
        SetResponseMessage(Record);
        table.Create(3, 4);   // N 3, two inputs, two outputs
    }
    void TearDown() override
    {
        SetResponseMessage(nullptr);
        std::filesystem::remove(m_file);
    }
    // The numbers first, first + 1, ... (n of them).
    void Write(int n, double first)
    {
        std::ofstream f(m_file);
        for (int i = 0; i < n; ++i) f << first + i << "\n";
    }
    int Read(bool rebuild) { return responses.Read(table, 3, 2, 2, rebuild); }

    std::string m_file = (std::filesystem::temp_directory_path() /
                          ("responses_" + std::to_string(getpid()) + ".txt")).string();
    cResponseTable responses{m_file.c_str()};
    cMatrix table;
};

TEST_F(ResponseTableTest, ARebuildWithoutItsFileKeepsTheTableAndSaysSoOnce)
{
    Write(12, 1);
    ASSERT_EQ(Read(false), 12);
    EXPECT_TRUE(Told().empty());
    EXPECT_EQ(table.At(3, 4), 12.0);

    std::filesystem::remove(m_file);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(Read(true), 12) << "the numbers behind the table";
    EXPECT_EQ(table.At(1, 1), 1.0);
    EXPECT_EQ(table.At(3, 4), 12.0);
    ASSERT_EQ(Told().size(), 1u);
    EXPECT_EQ(Told()[0], "\"" + m_file + "\": 0 of 12 numbers read; the model it gave before is kept.");

    Write(5, 100);   // another short count: kept, told once more
    Read(true);
    Read(true);
    EXPECT_EQ(table.At(1, 1), 1.0);
    ASSERT_EQ(Told().size(), 2u);
    EXPECT_NE(Told()[1].find("5 of 12"), std::string::npos);

    Write(12, 100);   // whole again: taken, silently
    EXPECT_EQ(Read(true), 12);
    EXPECT_EQ(table.At(1, 1), 100.0);
    EXPECT_EQ(Told().size(), 2u);
    std::filesystem::remove(m_file);   // lost again: told again
    Read(true);
    EXPECT_EQ(Told().size(), 3u);
    EXPECT_EQ(table.At(1, 1), 100.0);
}

TEST_F(ResponseTableTest, ARestartTakesAShortFileWithZerosAndTellsEveryTime)
{
    Write(12, 1);
    Read(false);
    Write(6, 50);
    EXPECT_EQ(Read(false), 6);
    EXPECT_EQ(table.At(1, 1), 50.0);
    EXPECT_EQ(table.At(2, 2), 55.0);
    EXPECT_EQ(table.At(2, 3), 0.0) << "the responses not read are zero";
    ASSERT_EQ(Told().size(), 1u);
    EXPECT_EQ(Told()[0], "\"" + m_file +
                             "\": 6 of 12 numbers read; the responses not read are zero, so the controller "
                             "makes no move for them.");
    Read(true);   // the same count as the restart told: nothing more to say
    EXPECT_EQ(Told().size(), 1u);
    std::filesystem::remove(m_file);
    EXPECT_EQ(Read(false), 0);
    EXPECT_EQ(table.At(1, 1), 0.0);
    EXPECT_EQ(Told().size(), 2u);
}

} // namespace
