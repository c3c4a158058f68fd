#pragma once
// cPlantElement: one piece of process equipment in a simulated plant (junction,
// tank, adsorber column). Three families of named values (Set, Prop, OutStrProp),
// the links of its streams, the per-stream flow data of the network flow solver
// and the flags through which its property dialog talks to the application.
// Every array is used from index 1; the flow arrays run 0..31 (0: feed of a
// source, NoutStr + 1: product of a sink).
//
// Usage (a network builder):
//   cPlantElement::ResetElementCount();
//   CPlantTank* t = new CPlantTank;            // element 1, Tag 10000
//   CPlantMixSplit* j = new CPlantMixSplit;
//   j->ConnectInput(1, t, 1);                  // tank output 1 -> junction input 1
//   each network step: CalcFlowLimits(dt) on all, solve, SetFlow(s, f), Integrate(dt) on all.
//
// The property dialog lives in plant/ui/: it registers DialogFactory, and
// ShowDialog creates the dialog on first use; the element owns it and
// ReleaseDialog frees it (before the GUI ends). Without a factory the dialog
// operations only keep their flags, so the numerics run headless.
#include "numerics/MatrixM.h"

#include <algorithm>
#include <string>
#include <vector>

constexpr double UNDEFINED = -99999.0;

// A value counts as defined only when strictly above UNDEFINED.
inline bool IsDefined(double v)
{
    return v > UNDEFINED;
}

// Where a value of an element makes sense: lo..hi, and the undefined mark where the element
// reads a value as "not set". The element windows and the model view refuse a typed value
// outside it; a value the program put there is shown and given back as it is. endsOnly: lo or
// hi and nothing between (a solenoid line: shut or its full flow). readOnly: a value someone
// other than the user writes at every step (a result of the element's own step, a value its
// application writes while that writer is on), shown and never typed. held: a value the
// element's build fixes, which its step reads but which no box may change (an end element's
// "N" 0: another N makes a column of it), shown and never typed.
struct cValueRange
{
    double lo = -1e6, hi = 1e6;
    bool undefinedAllowed = true;
    bool endsOnly = false;
    bool readOnly = false;
    bool held = false;

    bool Contains(double v) const
    {
        const bool inside = endsOnly ? v == lo || v == hi : v >= lo && v <= hi;
        return inside || (undefinedAllowed && v == UNDEFINED);
    }
    // The value the range takes for v: v itself where the range holds it, else v held within
    // lo..hi (a NaN stays NaN). For a written level, whose range is a span, not two ends.
    double Nearest(double v) const { return Contains(v) ? v : std::clamp(v, lo, hi); }
};

// A value the element's application writes at every step, as a rule: the boxes show it
// read-only (SetValueWriter with no condition says the same).
inline constexpr cValueRange kWrittenByApplication{.undefinedAllowed = false, .readOnly = true};

// When an application writes one of its element's values at every step: while *flag equals
// writesWhen (no flag: always). A measured level is written while MODEL f/b is off, say. why:
// what the windows say of a number the user held or confirmed for the value when the writer
// came on ("the level is measured under ENTRY f/b"), asked then, as it may name the writer's
// present source; none: "the program writes it at every step".
struct cValueWriter
{
    const bool* flag = nullptr;
    bool writesWhen = true;
    const char* (*why)() = nullptr;

    bool On() const { return !flag || *flag == writesWhen; }
};

class cPlantElement;

// What an element needs of its property dialog window.
class cElementDialog
{
public:
    virtual ~cElementDialog() = default;
    // Creates the window when it does not exist, titles it and shows it (brings an open one to the front).
    virtual void Open(const std::string& title) = 0;
    // Destroys the window without reading its controls.
    virtual void Close() = 0;
    // Close-box handling: destroys the window as the framework's close does.
    virtual void CloseWindow() = 0;
    // One exchange towards the controls (names and values by the element's flags).
    virtual void Refresh() = 0;
};

using ElementDialogFactory = cElementDialog* (*)(cPlantElement& element);

class cPlantElement
{
public:
    static constexpr int kMaxStreams = 30;
    static constexpr int kMaxValues = 20;
    static constexpr int kNameLength = 20;
    static constexpr int kFlowSlots = 32;
    static constexpr int kMaxElements = 100;  // per network

    cPlantElement(const cPlantElement&) = delete;
    cPlantElement& operator=(const cPlantElement&) = delete;

    // Element operations, in slot order.
    virtual void InitDefaults();                         // 0
    virtual void CalcFlowLimits(double dt);              // 1
    virtual void Integrate(double dt);                   // 2
    virtual void ShowDialog(int index);                  // 3
    virtual void CloseDialog();                          // 4
    virtual void CloseDialogWindow();                    // 5
    virtual void OnDialogCommand133();                   // 6
    virtual void RefreshDialog();                        // 7
    virtual void OnDialogCommand260();                   // 8
    virtual void Simulate(double dt);                    // 9
    virtual cMatrix& GetTransitionPower(int n, int k);   // 10: empty matrix here
    virtual cMatrix& GetForcedResponse(int n, int k);    // 11: empty matrix here
    virtual ~cPlantElement();
    // The range of each value (i, j 1..20, s 1..30); the base's is a generous one, undefined allowed.
    virtual cValueRange SetRange(int i) const;
    virtual cValueRange PropRange(int i) const;
    virtual cValueRange OutStrPropRange(int s, int j) const;
    // The range a box gives a value of this element, as its application runs it, and whether it
    // takes typing at all: the rule the application set for the value (SetValueRule), else the
    // kind's range above; read-only when the kind says the value is a result of its own step
    // (written there, never read: readOnly in the kind's range) or held by its build (held), when
    // the value has no name (a box beside an empty caption sets nothing anyone can tell), or a
    // writer the application declared (SetValueWriter) is on now. The element windows and the
    // model view take theirs from these alone, and ask again at every refresh, as a writer comes
    // and goes.
    cValueRange TypedSetRange(int i) const { return Typed(&Set[i], SetRange(i), SetNames[i]); }
    cValueRange TypedPropRange(int i) const { return Typed(&Prop[i], PropRange(i), PropNames[i]); }
    cValueRange TypedOutStrPropRange(int s, int j) const
    {
        return Typed(&OutStrProp[s][j], OutStrPropRange(s, j), OutStrPropNames[s][j]);
    }
    // What values a box takes for a value the application exchanges itself at every step (a
    // solenoid line's 0 or full flow), set by the application for its own element. A box must
    // never offer a number the next step drops. A second rule for the same value replaces the
    // first.
    void SetValueRule(const double* value, const cValueRange& range);
    // The application writes this value of its element at every step while writer is on: the
    // boxes show it read-only then, and take typing again once the writer stops. A second
    // declaration for the same value replaces the first.
    void SetValueWriter(const double* value, const cValueWriter& writer = {});
    // Why a number typed for this value is not taken now that it is read-only (TypedSetRange &
    // co): the reason of the writer declared for it that is on, else a general one.
    std::string ReadOnlyReason(const double* value) const;

    // Counter
    static void ResetElementCount() { ElementCount = 0; }
    static int GetElementCount() { return ElementCount; }

    // Connection: output iOutput of source feeds input iInputTo of this element (both 1..30).
    void ConnectInput(int iInputTo, cPlantElement* source, int iOutput);
    int UseOutput(int iOutput);
    void SetOutElem(int s, cPlantElement* e) { OutElem[s] = e; }
    void SetOutElemInIdx(int s, int i) { OutElemInIdx[s] = i; }

    // Values (no range checks: i, j 1..20, s 1..30 are the caller's duty).
    double GetSet(int i) const { return Set[i]; }
    void SetSet(int i, double v) { Set[i] = v; }
    void ExchangeSet(bool read, int i, double& v);
    double GetProp(int i) const { return Prop[i]; }
    void SetProp(int i, double v) { Prop[i] = v; }
    // What the program writes into a value it does not type (a measurement, a restart value, its
    // own start value): held within the value's range, the one a typed value must meet, so the
    // physics never starts from what the value cannot be (a vessel's level below its bottom,
    // whatever its transmitter reads). A NaN leaves the value as it was.
    void SetPropWithinRange(int i, double v);
    double GetOutStrProp(int s, int j) const { return OutStrProp[s][j]; }
    void SetOutStrProp(int s, int j, double v) { OutStrProp[s][j] = v; }
    void ExchangeOutStrProp(bool read, int s, int j, double& v);
    void SetFlow(int s, double v) { FlowActual[s] = v; }

    // Names: stored with the tag number of the value ("Feed 10000"); an empty name stays empty.
    void SetName(const char* name);
    void SetSetName(int i, const char* name);
    void SetPropName(int i, const char* name);
    void SetOutStrName(int s, const char* name);
    void SetOutStrPropName(int s, int j, const char* name);
    void ClearNames();

    // The dialog hook (see the header's note).
    static ElementDialogFactory DialogFactory;
    cElementDialog* Dialog() const { return pDialog; }
    void ReleaseDialog();
    const std::string& DialogTitle() const { return sDialogTitle; }

    // Fields, in the element's declaration order.
    int Tag = 0;
    int NinStr = 0;
    int NoutStr = 0;
    int NProp = 0;
    int NSet = 0;
    int NOutStrProp[kMaxStreams + 1] = {};
    char ElementName[kNameLength + 1] = {};
    char PropNames[kMaxValues + 1][kNameLength + 1] = {};
    char SetNames[kMaxValues + 1][kNameLength + 1] = {};
    char OutStrNames[kMaxStreams + 1][kNameLength + 1] = {};
    char OutStrPropNames[kMaxStreams + 1][kMaxValues + 1][kNameLength + 1] = {};
    cPlantElement* InElem[kMaxStreams + 1] = {};
    cPlantElement* OutElem[kMaxStreams + 1] = {};
    int InElemOutIdx[kMaxStreams + 1] = {};
    int OutElemInIdx[kMaxStreams + 1] = {};
    double OutStrProp[kMaxStreams + 1][kMaxValues + 1] = {};
    double Prop[kMaxValues + 1] = {};
    double Set[kMaxValues + 1] = {};
    bool OutStrPropShow[kMaxStreams + 1][kMaxValues + 1] = {};
    bool PropShow[kMaxValues + 1] = {};
    bool SetShow[kMaxValues + 1] = {};
    bool DialogOpen = false;
    bool DialogUpdating = false;
    bool DialogFullRefresh = true;
    bool ShowSelectionChanged = true;
    double FlowMode[kFlowSlots] = {};
    double FlowHi[kFlowSlots] = {};
    double FlowLo[kFlowSlots] = {};
    double FlowDemand[kFlowSlots] = {};
    double FlowActual[kFlowSlots] = {};
    int ElementNumber = 0;
    bool IsJunction = false;
    bool IsEmpty = false;

protected:
    cPlantElement();

    // The base defaults: links cleared, values 0, show flags on, names "Element", "Set", ...
    void BaseDefaults();
    // Opens the dialog titled prefix + index + " : " + caption and raises its flags.
    void OpenDialog(const char* prefix, int index, const char* caption);
    // Tag number of a display name (see the Tags table).
    int SetTag(int i) const { return Tag + 8000 + 100 * i; }
    int PropTag(int i) const { return Tag + 9000 + 100 * i; }
    int OutStrTag(int s) const { return Tag + 100 * s; }

private:
    static int ElementCount;

    cValueRange Typed(const double* value, const cValueRange& kind, const char* name) const;
    struct ValueRule {
        const double* value;
        cValueRange range;
    };
    struct ValueWriter {
        const double* value;
        cValueWriter writer;
    };
    std::vector<ValueRule> m_valueRules;
    std::vector<ValueWriter> m_valueWriters;

    cMatrix NoMatrix;
    cElementDialog* pDialog = nullptr;
    std::string sDialogTitle;
};

// Writes name, one blank and the tag into dest (20 characters at most: the name
// part is shortened, the tag stays whole); an empty name is stored empty.
void FormatTaggedName(char (&dest)[cPlantElement::kNameLength + 1], const char* name, int tag);

// Gives every element of a network (elements[1..n]) the same value counts: the
// highest defined Set, Prop or stream value index (stream values from 3, at least 2)
// becomes NSet, NProp and NOutStrProp of every used output.
void NormaliseValueCounts(cPlantElement* const* elements, int n);
