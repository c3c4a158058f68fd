#pragma once
// Resource and command ids of the program (framework ids keep their standard values).

// Resources
constexpr int IDR_MAINFRAME = 2;       // main frame: menu, accelerators, icon, title
constexpr int IDR_KESTRTYPE = 3;       // document template: child-frame menu
constexpr int IDD_ABOUTBOX = 100;

// Framework commands
constexpr int ID_FILE_NEW = 57600;
constexpr int ID_FILE_OPEN = 57601;
constexpr int ID_FILE_CLOSE = 57602;
constexpr int ID_FILE_SAVE = 57603;
constexpr int ID_FILE_PRINT_SETUP = 57606;
constexpr int ID_FILE_PRINT = 57607;
constexpr int ID_EDIT_COPY = 57634;
constexpr int ID_EDIT_CUT = 57635;
constexpr int ID_EDIT_PASTE = 57637;
constexpr int ID_EDIT_UNDO = 57643;
constexpr int ID_WINDOW_NEW = 57648;
constexpr int ID_WINDOW_ARRANGE = 57649;
constexpr int ID_WINDOW_CASCADE = 57650;
constexpr int ID_WINDOW_TILE_HORZ = 57651;
constexpr int ID_APP_ABOUT = 57664;
constexpr int ID_APP_EXIT = 57665;
constexpr int ID_NEXT_PANE = 57680;
constexpr int ID_PREV_PANE = 57681;
constexpr int ID_VIEW_TOOLBAR = 59392;
constexpr int ID_VIEW_STATUS_BAR = 59393;
constexpr int ID_INDICATOR_CAPS = 59137;
constexpr int ID_INDICATOR_NUM = 59138;
constexpr int ID_INDICATOR_SCRL = 59139;
constexpr int AFX_IDS_IDLEMESSAGE = 57345;
constexpr int AFX_IDW_TOOLBAR = 0xE800;
constexpr int AFX_IDW_STATUS_BAR = 0xE801;

// Program commands
constexpr int ID_FILEIO_ON = 32797;
constexpr int ID_FILEIO_OFF = 32798;
constexpr int ID_APP_EMPTY = 32807;    // the grayed item without text in "&Application"

// Selection commands, by application index 1..24 (0 unused).
constexpr int kAppCommand[25] = {0,
    32768, 32769, 32770, 32773, 32774, 32775, 32776, 32777, 32779, 32780, 32781, 32782,
    32783, 32784, 32785, 32786, 32787, 32789, 32790, 32792, 32793, 32794, 32795, 32796};
constexpr const char* kAppCode[25] = {"",
    "DMC", "PID", "VPC", "ALC", "SCD", "SPR", "KAL", "PSH", "PII", "RTD", "FRP", "LLE",
    "STR", "DFS", "TIS", "BPL", "FFA", "HHO", "MTM", "MLD", "CRA", "MED", "OSP", "SRE"};

// Application index of a selection command, 0 if it is none.
constexpr int AppIndexOfCommand(int command)
{
    for (int i = 1; i <= 24; ++i)
        if (kAppCommand[i] == command) return i;
    return 0;
}
