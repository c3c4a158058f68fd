// The PID bank: the tuning check over the entered tunings wherever they live (one loop's
// scalars, a group's arrays of which only the first n are used) and the coefficient update,
// checked against the velocity-form PI written out by hand.
#include <gtest/gtest.h>

#include "control/PidBank.h"

namespace {

TEST(PidBank, OneLoopOverScalars)
{
    double Kc = 0.8, Ti = 100, Td = 0, Tf = 0;
    bool onError = true;
    cPidBank<1> bank;
    const cPidEntered entered{&Kc, &Ti, &Td, &Tf, &onError};
    EXPECT_TRUE(bank.Changed(entered)) << "the copies start at zero";
    EXPECT_FALSE(bank.Changed(entered));
    Ti = 0.0;
    EXPECT_TRUE(bank.Changed(entered));
    EXPECT_FALSE(bank.Changed(entered));
    onError = false;
    EXPECT_TRUE(bank.Changed(entered));

    // PI at T = 2 from a tracked state (r = y = 40, u = 50), setpoint step of 5:
    // u = u1 + Kc (e0 - e1) + Kc T / Ti e0.
    Ti = 100.0;
    bank.Apply(entered, 2.0);
    EXPECT_EQ(bank.loops[0].Ti, 100.0);
    EXPECT_FALSE(bank.loops[0].derivOnError);
    bank.loops[0].Track(40, 50);
    EXPECT_NEAR(bank.loops[0].Update(45, 40, 50), 50 + 0.8 * 5 + 0.8 * 2 / 100 * 5, 1e-12);
}

TEST(PidBank, GroupUsesItsFirstLoopsOnly)
{
    double Kc[4] = {1, 2, 3, 4}, Ti[4] = {10, 20, 30, 40}, Td[4] = {}, Tf[4] = {0.1, 0.1, 0.1, 0.1};
    bool onError[4] = {};
    cPidBank<4> bank;
    const cPidEntered entered{Kc, Ti, Td, Tf, onError};
    ASSERT_TRUE(bank.Changed(entered, 2));
    EXPECT_EQ(bank.lastSeen[1].Ti, 20.0) << "every copy of the used loops";
    EXPECT_EQ(bank.lastSeen[2].Ti, 0.0) << "loops beyond n are not looked at";

    Kc[3] = 9;
    EXPECT_FALSE(bank.Changed(entered, 2));
    Kc[0] = 5;
    Ti[1] = 25;
    EXPECT_TRUE(bank.Changed(entered, 2));
    EXPECT_EQ(bank.lastSeen[0].Kc, 5.0);
    EXPECT_EQ(bank.lastSeen[1].Ti, 25.0) << "a change in loop 0 does not stop loop 1's copy";

    bank.Apply(entered, 1.0, 2);
    EXPECT_EQ(bank.loops[1].Kc, 2.0);
    EXPECT_EQ(bank.loops[2].Kc, 0.0);

    // A count beyond the bank is held to it.
    EXPECT_TRUE(bank.Changed(entered, 99));
    EXPECT_EQ(bank.lastSeen[3].Kc, 9.0);
    bank.Apply(entered, 1.0, 99);
    EXPECT_EQ(bank.loops[3].Kc, 9.0);
}

} // namespace
