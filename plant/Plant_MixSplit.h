#pragma once
// CPlantMixSplit: the junction of the tank networks, and the hydraulics it shares
// with the tank (CPlantTank is the junction with other defaults). Once per network
// step: CalcFlowLimits (flow mode, bounds and demand per stream), the network flow
// solver stores one flow per stream with SetFlow, then Integrate (shown flows,
// totals, level and component balances).
//
// Value families: Set 1 "FtotIN", 2 "FtotINSP", 3 "FtotIN Max", 4 "Head0",
// 5 "Area", 6..20 "C IN"; Prop 1 "FtotOUT", 2 "FtotOUTSP", 3 "FtotOUT Max",
// 4 "O/F Level", 5 "Level", 6..20 "C(Inside)"; OutStrProp[s] 1 "Flow",
// 2 "FlowSP", 3 "Flow Max", 4 "Exit Level", 5 "Conductance", 6..20 "C".
//
// Ranges: flows and set points within ±1e4, "Max" values within ±1e8, levels and heads within
// ±1e3, "Area" 1e-4..1e6, "Conductance" 0..1e4, component values 0..1e6; each also takes the
// undefined mark, but for a vessel (not IsJunction) "Area" 1e-4..1e6 and "Level" 0..1e3 are
// numbers: its balance divides by the one and moves the other. "FtotIN", "FtotOUT" and a
// stream's "Flow" are results: Integrate writes them from the solved flows and reads none.
//
// Unconnected streams (a gap below NinStr or NoutStr) are skipped, and an "Area"
// of 0 or below counts as undefined (no level change), so neither reaches the
// flow solver as NaN. A positive "Area" is taken as at least 1e-6 m2, and every
// bound and demand handed to the flow solver as at most 1e9, so no finite entry
// makes a flow, a level or a concentration that is not a number.
#include "plant/PlantElement.h"

class CPlantMixSplit : public cPlantElement
{
public:
    // Dialog templates: their captions title the property dialogs.
    static constexpr int kJunctionTemplate = 131;
    static constexpr int kTankTemplate = 132;
    static constexpr int kBlockTemplate = 153;

    // Flow modes: the solver's weight of a stream's deviation from its demand.
    static constexpr double kModeHead = 5.0;
    static constexpr double kModePump = 3.0;
    static constexpr double kModeSetpoint = 1.0;
    static constexpr double kModeFree = 0.1;

    CPlantMixSplit();

    void InitDefaults() override;
    void CalcFlowLimits(double dt) override;
    void Integrate(double dt) override;
    void ShowDialog(int index) override;
    void CloseDialog() override;
    void CloseDialogWindow() override;
    void RefreshDialog() override;
    cValueRange SetRange(int i) const override;
    cValueRange PropRange(int i) const override;
    cValueRange OutStrPropRange(int s, int j) const override;

    int DialogTemplate = kJunctionTemplate;
    // The template's caption: "Junction" for 131, "Tank" for 132 and 153.
    const char* DialogCaption() const;

protected:
    // Names and undefined values of the junction.
    void JunctionDefaults();

private:
    // Settles output stream s with head-driven flow (passes 1 and 2).
    void HeadDrivenStream(int s, double dt, bool limited);
    void ApplyRestrictions(int s);
    void ClampDemand(int s, double q);
    // Bounds and demand of a boundary stream from its "Max" and set-point values.
    void BoundaryStream(int k, double maxValue, double setpoint);
    void BalanceComponents(double dt, double in, double out);
};
