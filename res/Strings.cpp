/*
 * Keeps the program's fixed text resources: a string table searched by id, the accelerator keys,
 * the toolbar layout and the window and About-box texts. Each table ends in a sentinel entry, and
 * readers walk it up to that entry.
 */
#include "res/Strings.h"
#include "res/Resource.h"

namespace res {

// Not every selection command has a text. For example, 32779 (index 9) has none, so LoadString
// returns nullptr for it.
const StringEntry kStrings[] = {
    {32768, "MIMO Dynamic Matrix Control of a partitioned fractionator for 1-octene"},
    {32769, "PID loops for dosing tank level and concentration"},
    {32770, "VPC for column pressure minimisation by maximisation of condenser duty"},
    {32773, "Advanced Level Control of a distillation column for bottoms flow stabilisation"},
    {32774, "Parallel SCADA for Rosemount 3 DCS on Bravant operator training plant"},
    {32775, "Real-time estimation of kraft digester blow-line Kappa corrected by laboratory analyses"},
    {32776, "Real-time estimation of chlorine loss kinetics for on-line adaptation of DMC controller"},
    {32777, "Constraint Pusher for optimal utilisaion of paper machine fibre stocks"},
    {32780, "Interface for operation of the RTD practical in the Tallis"},
    {32781, "Interface for operation of the Frequency Response practical in the Tallis"},
    {32782, "Operates Liquid-liquid Extraction rig with control loops for Hold-up Ratio Control"},
    {AFX_IDS_IDLEMESSAGE, "Ready"},
    {ID_INDICATOR_CAPS, "CAP"},
    {ID_INDICATOR_NUM, "NUM"},
    {ID_INDICATOR_SCRL, "SCRL"},
    {0, nullptr},
};

const char* LoadString(int id)
{
    // The scan stops at the first entry whose text is nullptr. Any entry after the {0, nullptr}
    // sentinel is never reached.
    for (const StringEntry* s = kStrings; s->pszText; ++s)
        if (s->nId == id) return s->pszText;
    return nullptr;
}

// One command may have several keys. Undo, cut, copy and paste each appear twice, with a Ctrl form
// and an older Shift, Ins or Alt form.
const Accelerator kAccelerators[] = {
    {"Ctrl+N", ID_FILE_NEW},
    {"Ctrl+O", ID_FILE_OPEN},
    {"Ctrl+S", ID_FILE_SAVE},
    {"Ctrl+Z", ID_EDIT_UNDO},
    {"Ctrl+X", ID_EDIT_CUT},
    {"Ctrl+C", ID_EDIT_COPY},
    {"Ctrl+V", ID_EDIT_PASTE},
    {"Alt+Backspace", ID_EDIT_UNDO},
    {"Shift+Del", ID_EDIT_CUT},
    {"Ctrl+Ins", ID_EDIT_COPY},
    {"Shift+Ins", ID_EDIT_PASTE},
    {"F6", ID_NEXT_PANE},
    {"Shift+F6", ID_PREV_PANE},
    {nullptr, 0},
};

// A 0 marks a separator between button groups, and -1 ends the list.
const int kToolbarButtons[] = {
    ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, 0, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, 0,
    ID_FILE_PRINT, ID_APP_ABOUT, -1,
};

const char* const kMainTitle = "Velox applications";
const char* const kAboutCaption = "About  Velox";
const char* const kAboutVersion = "Velox       -      Version 3";
const char* const kAboutDescription = "Real-time modelling, testing and running of process-control strategies";
const char* const kMessageCaption = "Velox";

} // namespace res
