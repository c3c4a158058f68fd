#pragma once
// OSP selected through the shell on a fake clock (FourTankFixture.h).
#include "FourTankFixture.h"

struct OspApp {
    using App = cOSP;
    static constexpr auto kMember = &CKestrelApp::m_OSP;
    static constexpr int kIndex = 23;
    static constexpr const char* kPicture = "OSP_screen_background02.wmf";
};

class OspTest : public FourTankTest<OspApp> {
protected:
    static constexpr int kOSP = OspApp::kIndex;
};
