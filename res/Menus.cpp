/*
 * Holds two menu bars as flat tables read in order: each kPopup entry opens a drop-down whose
 * items follow it up to its kEndPopup, and a kEnd entry closes the table. Nesting is positional
 * only, so adding or removing an item means keeping every kPopup paired with its kEndPopup, or
 * later items land in the wrong menu. Each entry gives its kind, a command id (0 for popups,
 * separators and headings), its text with '&' before the access letter and a tab before a shortcut
 * key, and a flag.
 */
#include "res/Menus.h"
#include "res/Resource.h"

namespace res {

// The first two popups have empty text and the flag set. The Application popup groups its items
// under entries with command 0 and the flag set, such as "OPENLOOP". Each item's text starts with
// spaces, so it sits indented under its heading, and its command id is written as a number rather
// than a named constant. The entries after ID_APP_EMPTY carry only their ids here, with empty
// text.
const MenuEntry kMainMenu[] = {
    {kPopup, 0, "", true},
        {kItem, ID_FILE_NEW, "&New\tCtrl+N", false},
        {kSeparator, 0, "", false},
        {kItem, ID_APP_EXIT, "E&xit", false},
    {kEndPopup, 0, "", false},
    {kPopup, 0, "", true},
        {kItem, ID_VIEW_TOOLBAR, "&Toolbar", false},
        {kItem, ID_VIEW_STATUS_BAR, "&Status Bar", false},
    {kEndPopup, 0, "", false},
    {kPopup, 0, "&Application", false},
        {kItem, 0, "OPENLOOP", true},
        {kItem, 32780, "        &RTD     Residence Time Distribution by pulse injection", false},
        {kItem, 0, "FREQUENCY RESPONSE", true},
        {kItem, 32781, "        &FRP      Frequency Response practical", false},
        {kItem, 0, "SISO CLOSEDLOOP", true},
        {kItem, 32769, "        &PID       Dosing tank level and concentration PID loops", false},
        {kItem, 32779, "        P&II        Compressor control with strongly interacting PID loops", false},
        {kItem, 0, "SISO OPTIMISERS", true},
        {kItem, 32773, "        &ALC     Advanced Level Control of a distillation column", false},
        {kItem, 32770, "        &VPC     Valve Position Control for distillation column pressure minimisation", false},
        {kItem, 32777, "        P&SH     Constraint Pusher for optimal use of paper machine fibre stocks", false},
        {kItem, 0, "MULTI-LOOP STRATEGIES", true},
        {kItem, 32786, "        &BPL      Boiler pressure and level control", false},
        {kItem, 32787, "        &FFA      Furnace Fuel and Air cross-limiting control", false},
        {kItem, 0, "MIMO CLOSEDLOOP + DMC", true},
        {kItem, 32768, "        &DMC   MIMO Dynamic Matrix Control of a partitioned fractionator", false},
        {kItem, 32796, "        S&RE      SISO PID and DMC controllers based on step response", false},
        {kItem, 32783, "        S&TR      PID and MIMO DMC controllers based on step response", false},
        {kItem, 32782, "        &LLE      Multi-input, single-output (MISO) DMC compared with PID", false},
        {kItem, 0, "OBSERVERS", true},
        {kItem, 32775, "        &SPR      Smith Predictor for digester pulp Kappa estimation and PID control", false},
        {kItem, 32776, "        &KAL     Kalman Filter for adaptive DMC of reservoir chlorine", false},
        {kItem, 32794, "        M&ED    Model Error Detection", false},
        {kItem, 0, "HYBRID SYSTEMS", true},
        {kItem, 32792, "        &MLD    Mixed Logical Dynamical control of pressure swing adsorption", false},
        {kItem, ID_APP_EMPTY, "", true},
        {kItem, 32789, "", false},   // HHO
        {kItem, 32784, "", false},   // DFS
        {kItem, 32785, "", false},   // TIS
        {kItem, 32793, "", false},   // CRA
        {kItem, 32790, "", false},   // MTM
        {kItem, 32795, "", false},   // OSP
        {kItem, 32774, "", false},   // SCD
    {kEndPopup, 0, "", false},
    {kPopup, 0, "&File-IO", false},
        {kItem, ID_FILEIO_ON, "Turn ON File-IO", false},
        {kItem, ID_FILEIO_OFF, "Turn OFF File-IO", false},
    {kEndPopup, 0, "", false},
    {kPopup, 0, "&Help", false},
        {kItem, ID_APP_ABOUT, "&About Kestrel...", false},
    {kEndPopup, 0, "", false},
    {kEnd, 0, "", false},
};

// The same File, View and Help commands as the main table (New, Exit, Toolbar, Status Bar, About),
// plus Close, an Edit popup with Undo and the clipboard commands, and a Window popup for arranging
// windows. Every popup here is named and every flag is false.
const MenuEntry kChildMenu[] = {
    {kPopup, 0, "&File", false},
        {kItem, ID_FILE_NEW, "&New\tCtrl+N", false},
        {kItem, ID_FILE_CLOSE, "&Close", false},
        {kSeparator, 0, "", false},
        {kItem, ID_APP_EXIT, "E&xit", false},
    {kEndPopup, 0, "", false},
    {kPopup, 0, "&Edit", false},
        {kItem, ID_EDIT_UNDO, "&Undo\tCtrl+Z", false},
        {kSeparator, 0, "", false},
        {kItem, ID_EDIT_CUT, "Cu&t\tCtrl+X", false},
        {kItem, ID_EDIT_COPY, "&Copy\tCtrl+C", false},
        {kItem, ID_EDIT_PASTE, "&Paste\tCtrl+V", false},
    {kEndPopup, 0, "", false},
    {kPopup, 0, "&View", false},
        {kItem, ID_VIEW_TOOLBAR, "&Toolbar", false},
        {kItem, ID_VIEW_STATUS_BAR, "&Status Bar", false},
    {kEndPopup, 0, "", false},
    {kPopup, 0, "&Window", false},
        {kItem, ID_WINDOW_NEW, "&New Window", false},
        {kItem, ID_WINDOW_CASCADE, "&Cascade", false},
        {kItem, ID_WINDOW_TILE_HORZ, "&Tile", false},
        {kItem, ID_WINDOW_ARRANGE, "&Arrange Icons", false},
    {kEndPopup, 0, "", false},
    {kPopup, 0, "&Help", false},
        {kItem, ID_APP_ABOUT, "&About Kestrel...", false},
    {kEndPopup, 0, "", false},
    {kEnd, 0, "", false},
};

} // namespace res
