#pragma once
// MED selected through the shell on a fake clock (FourTankFixture.h).
#include "FourTankFixture.h"

struct MedApp {
    using App = cMED;
    static constexpr auto kMember = &CKestrelApp::m_MED;
    static constexpr int kIndex = 22;
    static constexpr const char* kPicture = "MED_screen_background03.wmf";
};

class MedTest : public FourTankTest<MedApp> {
protected:
    static constexpr int kMED = MedApp::kIndex;
};
