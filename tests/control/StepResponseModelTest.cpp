// The step-response model: file reading, impulse spreading over sub-steps, the tail of moves,
// measurement sources, clamping.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>
#include <unistd.h>

#include <gtest/gtest.h>

#include "control/StepResponseModel.h"
#include "tests/platform/crt/BytesRead.h"

namespace {

// A PID-shaped model (3 inputs, 2 outputs, 24 rows 10 s apart, 1 s sub-steps) whose only
// non-zero pair is input 1 -> output 1 with the given response per row.
class ModelTest : public ::testing::Test {
protected:
    // One file per test and process: CTest runs the tests of this fixture side by side.
    void SetUp() override
    {
        m_file = std::filesystem::temp_directory_path() /
                 ("model_test_" + std::to_string(getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt");
    }
    void TearDown() override { std::filesystem::remove(m_file); }

    template <class F> void WriteFile(F response)
    {
        FILE* f = std::fopen(m_file.c_str(), "w");
        for (int i = 1; i <= 24; ++i)
            std::fprintf(f, "%f 0 0 0 0 0\n", response(i));
        std::fclose(f);
    }

    void Build(const char* name = nullptr)
    {
        m.Setup(24, 2, 1, 2, 10.0, 10);
        m_read = m.ReadResponseFile(name ? name : m_file.c_str());
        m.BuildImpulses();
        m.Initialise(inputs);
    }

    // Runs the application's step sequence in 0.5 s steps up to simulated time `until`.
    void RunTo(double until, bool modelFb = true)
    {
        while (time < until) {
            time += 0.5;
            m.LoadOutputs(meas);
            double* out[2] = {&meas[0], &meas[1]};
            const double spans[2] = {100, 100};
            m.Advance(modelTime, time, modelFb, inputs, out, spans);
        }
    }

    std::filesystem::path m_file;
    cStepResponseModel m;
    bool m_read = false;
    double inputs[3] = {50, 55, 35};
    double meas[2] = {40, 45};
    double time = 0, modelTime = 0;
};

TEST_F(ModelTest, ConstantResponseBuildsUpOverTwoIntervalsThenStaysFlat)
{
    WriteFile([](int) { return 1.0; });
    Build();
    EXPECT_EQ(m.n, 10);
    EXPECT_EQ(m.impulse.At(1, 23 * 3 + 1), 1.0);   // lag 1
    EXPECT_EQ(m.impulse.At(1, 1), 0.0);            // lag 24
    inputs[0] = 60;                                  // a 10-unit move
    RunTo(10);
    EXPECT_NEAR(meas[0], 45.5, 1e-9);
    RunTo(20);
    EXPECT_NEAR(meas[0], 50.0, 1e-9);
    RunTo(600);
    EXPECT_NEAR(meas[0], 50.0, 1e-9);
    EXPECT_EQ(meas[1], 45.0);
    EXPECT_EQ(m.tailMoves.At(1), 10.0);             // the move has left the history
}

TEST_F(ModelTest, IntegratingResponseKeepsRampingAfterTheWindow)
{
    WriteFile([](int i) { return 0.1 * i; });       // 0.01 per second per unit
    Build();
    inputs[0] = 60;
    RunTo(300);
    const double at300 = meas[0];
    RunTo(400);
    EXPECT_NEAR(meas[0] - at300, 10.0, 1e-4);      // 10 units x 0.01/s x 100 s
    EXPECT_NE(m.tailMoves.At(1), 0.0);
}

TEST_F(ModelTest, EntryFeedbackKeepsTheHistoryForTheReturnToTheModel)
{
    WriteFile([](int) { return 1.0; });
    Build();
    inputs[0] = 60;
    RunTo(10, false);                                // ENTRY f/b: outputs stand still
    EXPECT_EQ(meas[0], 40.0);
    RunTo(20, true);                                 // back to MODEL f/b at 10 s
    EXPECT_NEAR(meas[0], 44.5, 1e-9);                // the rest of the move's response
}

TEST_F(ModelTest, OutputsAreClampedToTheSpanWhileTheUnclampedSumRuns)
{
    WriteFile([](int) { return 1.0; });
    Build();
    inputs[0] = 150;                                 // +100
    RunTo(30);
    EXPECT_EQ(meas[0], 100.0);
    inputs[0] = -50;                                 // -200
    RunTo(60);
    EXPECT_EQ(meas[0], 0.0);
    // Within one step several sub-steps accumulate on the unclamped value.
    Build();
    meas[0] = 40;
    inputs[0] = -50;                                 // -100 from the last input
    m.Initialise(inputs);
    inputs[0] = -150;
    m.LoadOutputs(meas);
    double* out[2] = {&meas[0], &meas[1]};
    const double spans[2] = {100, 100};
    m.Advance(modelTime, time + 20, true, inputs, out, spans);
    EXPECT_NEAR(m.modelOutputs[0], -60.0, 1e-9);
    EXPECT_EQ(meas[0], 0.0);
}

TEST_F(ModelTest, MissingOrShortFileLeavesZeroCoefficients)
{
    Build("no_such_response_file.txt");
    EXPECT_FALSE(m_read);
    inputs[0] = 90;
    inputs[2] = 10;
    RunTo(300);
    EXPECT_EQ(meas[0], 40.0);
    EXPECT_EQ(meas[1], 45.0);

    FILE* f = std::fopen(m_file.c_str(), "w");
    std::fputs("0.1 2 3\n4 x 5", f);               // four numbers, then text
    std::fclose(f);
    Build();
    EXPECT_TRUE(m_read);
    EXPECT_EQ(m.stepData.At(1, 1), static_cast<double>(0.1f));   // read as single precision
    EXPECT_EQ(m.stepData.At(1, 3), 3.0);
    EXPECT_EQ(m.stepData.At(1, 4), 4.0);
    EXPECT_EQ(m.stepData.At(1, 5), 0.0);
    EXPECT_EQ(m.stepData.At(2, 1), 0.0);
}

std::vector<std::string> g_reported;
void RecordReport(const char* fileName) { g_reported.emplace_back(fileName); }

// A non-finite value ends the reading like a text; whatever ends it early is reported once,
// with the file's name, and a complete file is not reported at all.
TEST_F(ModelTest, NonNumbersEndTheReadingAndTheFileIsReported)
{
    SetResponseFileReport(RecordReport);
    for (const char* token : {"nan", "inf", "-infinity", "1e39", "x"}) {
        g_reported.clear();
        FILE* f = std::fopen(m_file.c_str(), "w");
        std::fprintf(f, "0.5 2 %s 4\n", token);
        for (int i = 2; i <= 24; ++i) std::fputs("1 1 1 1 1 1\n", f);
        std::fclose(f);
        Build();
        EXPECT_TRUE(m_read) << token;
        EXPECT_EQ(m.stepData.At(1, 2), 2.0) << token;
        for (int c = 3; c <= 6; ++c) EXPECT_EQ(m.stepData.At(1, c), 0.0) << token << " column " << c;
        EXPECT_EQ(m.stepData.At(24, 6), 0.0) << token;
        ASSERT_EQ(g_reported.size(), 1u) << token;
        EXPECT_EQ(g_reported[0], m_file.string());
    }

    g_reported.clear();
    FILE* f = std::fopen(m_file.c_str(), "w");
    std::fputs("0.5 2\n", f);   // short
    std::fclose(f);
    Build();
    EXPECT_EQ(g_reported.size(), 1u);

    g_reported.clear();
    WriteFile([](int i) { return 0.1 * i; });   // complete: 24 rows of six numbers
    Build();
    EXPECT_NEAR(m.stepData.At(24, 1), 2.4, 1e-6);
    Build("no_such_response_file.txt");          // missing: silent, as the flat model it gives
    EXPECT_TRUE(g_reported.empty());
    SetResponseFileReport(nullptr);
}

// A file larger than any table (a runaway writer, megabytes of blanks) is refused as a missing
// one, with the flat model a missing one gives, and is not read through: a start reads no more
// than the bound of it. A file up to the bound is read as ever, whatever fills it after the
// numbers.
TEST_F(ModelTest, AFileLargerThanTheBoundIsRefusedAsAMissingOneWithoutBeingReadThrough)
{
    std::string rows;
    for (int i = 1; i <= 24; ++i) rows += std::to_string(0.1 * i) + " 0 0 0 0 0\n";
    struct Case {
        const char* name;
        std::string head;     // then blanks up to `size` bytes
        std::size_t size;
        bool read;            // false: refused as a missing file
    };
    const Case cases[] = {
        {"blanks just past the bound", "", kResponseFileBytes + 1, false},
        {"the numbers, then blanks past the bound", rows, kResponseFileBytes + 1, false},
        {"blanks twice the bound", "", 2 * kResponseFileBytes, false},
        {"the numbers, then blanks up to the bound", rows, kResponseFileBytes, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            std::string text = c.head;
            text.resize(c.size, ' ');
            FILE* f = std::fopen(m_file.c_str(), "w");
            ASSERT_EQ(std::fwrite(text.data(), 1, text.size(), f), text.size());
            std::fclose(f);
        }
        const long long before = BytesRead();
        ASSERT_GE(before, 0) << "/proc/self/io cannot be read";
        Build();
        const long long read = BytesRead() - before;
        EXPECT_EQ(m_read, c.read);
        // The refusal reads nothing of the file; a reading reads it once.
        EXPECT_LE(read, static_cast<long long>(c.read ? c.size + 64 * 1024 : 64 * 1024));
        EXPECT_EQ(m.stepData.At(24, 1), c.read ? static_cast<double>(2.4f) : 0.0);
        inputs[0] = 90;
        RunTo(100);
        EXPECT_EQ(meas[0] == 40.0, !c.read) << "a refused file gives the flat model";
        time = modelTime = 0.0;
        inputs[0] = 50;
        meas[0] = 40;
        meas[1] = 45;
    }
}

TEST_F(ModelTest, SubStepsFollowTheModelClock)
{
    WriteFile([](int) { return 1.0; });
    Build();
    int steps = 0;
    double* out[2] = {&meas[0], &meas[1]};
    const double spans[2] = {100, 100};
    steps += m.Advance(modelTime, 0.5, true, inputs, out, spans);
    EXPECT_EQ(steps, 0);
    steps += m.Advance(modelTime, 1.0, true, inputs, out, spans);
    EXPECT_EQ(steps, 1);
    steps += m.Advance(modelTime, 4.0, true, inputs, out, spans);
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(modelTime, 4.0);
}

} // namespace
