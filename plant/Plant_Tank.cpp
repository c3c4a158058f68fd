#include "plant/Plant_Tank.h"

CPlantTank::CPlantTank()
{
    DialogTemplate = kTankTemplate;
    TankDefaults();
}

void CPlantTank::InitDefaults()
{
    JunctionDefaults();
    TankDefaults();
}

void CPlantTank::TankDefaults()
{
    SetName("Tank");
    IsJunction = false;
    IsEmpty = false;
    Set[4] = 0.0;     // "Head0"
    Set[5] = 50.0;    // "Area"
    Prop[4] = 15.0;   // "O/F Level"
    Prop[5] = 10.0;   // "Level"
    for (int s = 1; s <= kMaxStreams; ++s) {
        OutStrProp[s][3] = -200.0;  // "Flow Max": a pump of capacity 200
        OutStrProp[s][4] = 0.0;     // "Exit Level"
        OutStrProp[s][5] = 0.5;     // "Conductance": half speed
    }
}
