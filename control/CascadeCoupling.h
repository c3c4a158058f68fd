#pragma once
// The coupling of a two-loop cascade, made at the start of every controller pass
// (before the loops read their values): while the outer loop is in AUTO the inner
// loop runs in AUTO and its setpoint is the outer loop's output of the previous pass.
// A MANUAL selection of the inner loop lasts only until the next pass; the inner
// loop's switch is brought to AUTO by the display (ShowCoupledMode, apps/single_loop/Cascade.h).
//
// Usage (VPC: outer loop on the valve position, inner loop on the pressure):
//   if (!CoupleCascade(autoMode[0], autoMode[1], Psp, V1))
//       V1 = P;   // outer loop in MANUAL: its application decides what its output tracks

// Returns true when the outer loop is in AUTO and the coupling was made.
inline bool CoupleCascade(bool outerAuto, bool& innerAuto, double& innerSetpoint, double outerOutput)
{
    if (!outerAuto)
        return false;
    innerAuto = true;
    innerSetpoint = outerOutput;
    return true;
}
