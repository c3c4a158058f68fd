#pragma once
// String table, accelerators, toolbar and About-box texts.
namespace res {

struct StringEntry {
    int nId;
    const char* pszText;
};
extern const StringEntry kStrings[];   // ends with {0, nullptr}
const char* LoadString(int id);        // nullptr when the table has no such string

struct Accelerator {
    const char* pszKey;   // key sequence in portable text form ("Ctrl+N")
    int nCommand;
};
extern const Accelerator kAccelerators[];   // ends with {nullptr, 0}

extern const int kToolbarButtons[];   // command ids, 0 = separator; ends with -1

extern const char* const kMainTitle;
extern const char* const kAboutCaption;
extern const char* const kAboutVersion;
extern const char* const kAboutDescription;
extern const char* const kMessageCaption;

} // namespace res
