#pragma once
// CPlantTank: the junction with a hold-up. Same hydraulics and dialog; its
// defaults make it a vessel ("Area" 50, "Level" 10, "O/F Level" 15, bottom at
// "Head0" 0) whose every output is a pump of capacity 200 at half speed.
#include "plant/Plant_MixSplit.h"

class CPlantTank : public CPlantMixSplit
{
public:
    CPlantTank();

    void InitDefaults() override;

private:
    void TankDefaults();
};
