// MLD's first start, a second selection and RESET.
#include "MldFixture.h"

#include <cstdio>
#include <vector>

#include "tests/plant/ElementValuesList.h"

// Checks what selecting MLD builds, what a later selection keeps or restores, and what RESET
// keeps. Select() builds four elements (Exog, Ads1, Ads2, Dest), their links and the beds'
// starting figures. A later Select() after theApp.StopApplication() reuses the same element
// objects and links but puts back every value as first built. RESET through theApp.StartApp(false,
// false) keeps the plant's state and restarts the clocks, so the plant and controller intervals
// count again from zero.
TEST_F(MldTest, FirstStartFiguresAndPlant)
{
    cMLD& m = Select();
    EXPECT_EQ(m.NState, 30);
    EXPECT_EQ(m.NElements, 4);
    EXPECT_DOUBLE_EQ(m.GasPerCell0, 200.0);   // a cell at Pmin
    // Worked: 1.0 * 600 * 3 * 79 / 100 / 0.05 = 28440 per bed, so each of the nine cells holds
    // 3160.
    const double totAds = 1.0 * 600 * 3 * 79 / 100.0 / 0.05;
    for (int b = A; b <= B; ++b) {
        SCOPED_TRACE(b);
        EXPECT_DOUBLE_EQ(m.TotAds[b], totAds);
        EXPECT_DOUBLE_EQ(m.Xhat[b].At(1), 158.0);
        EXPECT_DOUBLE_EQ(m.Xhat[b].At(2), totAds / 9);
        EXPECT_DOUBLE_EQ(m.Xhat[b].At(19), 200.0);
        EXPECT_DOUBLE_EQ(m.Xhat[b].At(20), 0.0);
        EXPECT_EQ(m.Bed(b)->GetSet(1), 9.0);
        EXPECT_DOUBLE_EQ(m.Bed(b)->GetOutStrProp(9, 4), totAds / 9);
    }
    // 7 * 20 * 30 = 4200 rows; 31 columns is one more than NState.
    EXPECT_EQ(m.ModelsA.Rows(), 7u * 20 * 30);
    EXPECT_EQ(m.ModelsA.Cols(), 31u);
    // Slot 0 is empty so that names[e] matches element number e; rfind(name, 0) == 0 checks a
    // prefix, which allows tags after the name.
    const char* names[5] = {"", "Exog", "Ads1", "Ads2", "Dest"};
    for (int e = 1; e <= 4; ++e)
        EXPECT_EQ(std::string(m.Elements[e]->ElementName).rfind(names[e], 0), 0u) << e;
    // Links: Exog feeds both beds, Dest takes the nine cells of each.
    EXPECT_EQ(m.pAds1->InElem[1], m.pExog);
    EXPECT_EQ(m.pAds2->InElem[1], m.pExog);
    EXPECT_EQ(m.pAds2->InElemOutIdx[1], 2);
    EXPECT_EQ(m.pDest->NinStr, 18);
    // Dest's inputs 1 to 9 come from Ads1, so input 10 is the first of Ads2's nine cells.
    EXPECT_EQ(m.pDest->InElem[10], m.pAds2);
    EXPECT_EQ(m.pDest->InElemOutIdx[10], 1);
    for (int e = 1; e <= 4; ++e)
        EXPECT_EQ(m.ElementDisplayState[e], 0);
}

TEST_F(MldTest, SecondSelectionKeepsElementsAndLinksAndResetsValues)
{
    cMLD& m = Select();
    cPlantElement* before[5];
    for (int e = 1; e <= 4; ++e)
        before[e] = m.Elements[e];
    m.pAds1->SetSet(2, 0.7);
    m.pAds2->SetProp(1, 3.3);
    m.pAds1->SetSetName(2, "");
    m.TankL = 123.0;
    // The application is stopped before the next Select(), as a new selection needs.
    theApp.StopApplication();

    // An "INTERNAL CHECK" report on stderr would show the elements being connected a second time.
    testing::internal::CaptureStderr();
    Select();
    const std::string reports = testing::internal::GetCapturedStderr();
    EXPECT_EQ(reports.find("INTERNAL CHECK"), std::string::npos) << "nothing connected again: " << reports;
    for (int e = 1; e <= 4; ++e)
        EXPECT_EQ(m.Elements[e], before[e]);
    EXPECT_EQ(m.NElements, 4);
    EXPECT_EQ(m.pDest->NinStr, 18);
    EXPECT_EQ(m.pAds1->GetSet(2), 0.05);
    EXPECT_EQ(m.pAds2->GetProp(1), 1.0);
    EXPECT_EQ(std::string(m.pAds1->SetNames[2]).rfind("c", 0), 0u);
    EXPECT_EQ(m.TankL, 10000.0);
    // After a second selection, display states 1 to 100 all read -1, unlike the 0 of the four
    // elements at first start.
    for (int e = 1; e <= 100; ++e)
        ASSERT_EQ(m.ElementDisplayState[e], -1) << e;
}

std::vector<double> ElementValues(const cMLD& m) { return AllElementValues(m.Elements, m.NElements); }

// A bed poisoned through its own setters (k 1e308, bed B's k -1, a cell's y 1e30, a stream
// value of the product end) and run: a new selection gives back every element's values as
// built, and the plant runs on with numbers.
TEST_F(MldTest, NewSelectionGivesBackTheBuiltPlant)
{
    cMLD& m = Select();
    const std::vector<double> built = ElementValues(m);
    m.pAds1->SetSet(3, 1e308);   // "k"
    m.pAds2->SetSet(3, -1.0);
    m.pAds1->SetOutStrProp(2, 3, 1e30);
    m.pDest->SetOutStrProp(1, 1, -1.0);
    // The poisoned beds report on stderr; this output is captured and dropped.
    testing::internal::CaptureStderr();   // the poisoned beds' refusals
    RunTo(m, 30.0);
    testing::internal::GetCapturedStderr();
    theApp.StopApplication();
    Select();
    EXPECT_EQ(ElementValues(m), built);
    RunTo(m, 120.0);
    for (double v : ElementValues(m))
        ASSERT_TRUE(std::isfinite(v));
    // PrintLine writes to a FILE*, so a temporary file is read back to look for "nan" or "inf"
    // text.
    FILE* f = std::tmpfile();
    m.PrintLine(f);
    const std::string line = ReadBack(f);
    std::fclose(f);
    EXPECT_EQ(line.find("nan"), std::string::npos) << line;
    EXPECT_EQ(line.find("inf"), std::string::npos) << line;
}

TEST_F(MldTest, ResetKeepsPlantStateAndRestartsTheClocks)
{
    cMLD& m = Select();
    RunTo(m, 60.0);
    m.Valve[cMLD::VA1][0] = true;
    StepAt(m, 62.0);
    m.TankL = 9000.0;
    const cMatrix xhat = m.Xhat[A];
    m.Countdown[A] = 15;
    m.RebuildA = m.RebuildB = false;

    theApp.StartApp(false, false);   // RESET
    EXPECT_EQ(m.Xhat[A].IsEqual(xhat), 1);
    EXPECT_TRUE(m.Valve[cMLD::VA1][0]);
    EXPECT_EQ(m.TankL, 9000.0);
    // RESET raises RebuildB only, although both flags were cleared before it.
    EXPECT_TRUE(m.RebuildB);
    EXPECT_FALSE(m.RebuildA);
    EXPECT_EQ(m.TrendSpanMax, 7200.0);
    EXPECT_EQ(theApp.m_dTime, 0.0);

    // The model clock moves at 2-second steps, so 1.5 leaves it at 0. The controller first runs at
    // 10, which clears RebuildB.
    StepAt(m, 1.5);
    EXPECT_EQ(theApp.m_dModelTime, 0.0);
    StepAt(m, 2.0);
    EXPECT_EQ(theApp.m_dModelTime, 2.0);
    StepAt(m, 9.5);
    EXPECT_EQ(m.tCtl, 0.0);
    EXPECT_TRUE(m.RebuildB);
    StepAt(m, 10.0);
    EXPECT_EQ(m.tCtl, 10.0);
    EXPECT_FALSE(m.RebuildB);
}
