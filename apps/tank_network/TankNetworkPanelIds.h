#pragma once
// The control ids a tank-network panel keeps for its display refresh (0: the panel has no
// such control), and the panel's tables (TankNetworkPanel.h) that the refresh reads.
struct cTankPanelTable;

struct cTankPanelIds {
    int flow[4] = {};       // line 1, line 2, the DFS feed line, and the rotameter / split valve
    int level[3] = {};      // L1, L2, L3
    int setpoint[3] = {};   // L1sp, L2sp, L3sp
    int solenoid[3] = {};   // S1, S2, S3
    int trendRange = 0;
    int autoManual = 0, selector = 0, settings = 0, modelView = 0;
    int element[7] = {};    // e1 .. e7
};
