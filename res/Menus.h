#pragma once
// Menus as data: a flat list of entries; a popup entry opens a drop-down that runs
// until its matching end entry. The list ends with an entry of kind kEnd.
namespace res {

enum MenuKind { kItem, kSeparator, kPopup, kEndPopup, kEnd };

struct MenuEntry {
    MenuKind kind;
    int nCommand;           // 0 for popups, separators and headings
    const char* pszText;
    bool bGrayed;           // shown disabled whatever the handlers
};

extern const MenuEntry kMainMenu[];    // resource 2: shown while no document is active
extern const MenuEntry kChildMenu[];   // resource 3: shown while a document is active

} // namespace res
