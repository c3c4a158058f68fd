#pragma once
// Operates the current application's panel as a user does, through the region widget's own
// mouse and keyboard handling, and reads what the panel shows. Controls are found by kind
// and label, and the shell's sliders by what they change, so every registered application is
// driven without knowing its ids.
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/display/DisplayTypes.h"
#include "platform/display/PanelModel.h"

namespace reliability {

// The shell value a slider sets (found by moving it).
enum class SliderRole { Other, Speed, TrendSpan, LogInterval, StepInterval };

struct ControlInfo {
    int id = 0;
    kestrel::display::ControlKind kind = kestrel::display::ControlKind::Button;
    int buttonKind = 0;        // 0 push, 1 toggle
    int positions = 1;
    double lo = 0, hi = 1;     // slider range
    QString label;             // button label, or the switch's first position label
    SliderRole role = SliderRole::Other;
};

class PanelDriver {
public:
    // The panel of the current application's page; Valid() is false when there is none.
    PanelDriver();
    bool Valid() const;
    PanelHandle Handle() const { return m_region; }
    kestrel::display::Panel* Data() const;

    std::vector<ControlInfo> Controls() const;
    // The first button with this label, or the switch whose first position has it; 0: none.
    int FindButton(const char* label) const;
    int FindSwitch(const char* firstLabel) const;

    // A click on a button (press and release), on one switch position, on the chart
    // background (a double click: EditChart).
    void Click(int id);
    void ClickPosition(int id, int position);
    void DoubleClickChart();
    // The slider's thumb dragged to fraction t of its track (t outside 0..1 drags past the end).
    void Drag(int id, double t);
    // A drag held over time: the thumb pressed, moved to each fraction in turn with
    // `afterMove` run after each move (the ticks of the drag's wall time), then released.
    void DragHeld(int id, const std::vector<double>& fractions, const std::function<void()>& afterMove);
    // The fraction of the track a slider value sits at.
    double FractionOf(int id, double value) const;
    double SliderValue(int id) const;
    // Text typed into an entry field and Enter.
    void Type(int id, const QString& text);

    // Every readout's value (index -1: every channel of its set) is finite; the first
    // offending readout is described in *what.
    bool ReadoutsFinite(std::string* what) const;
    // Every set the panel shows holds no more records than its capacity, and the capacity
    // stays within what a chart of the longest span can show.
    bool SetsWithinCapacity(std::string* what) const;
    // Every trend record pushed since the last call (per set, counted in `seen`) holds finite
    // values, so a value that is not a number for a moment is seen even between two checks.
    bool NewTrendRecordsFinite(std::map<DataSetHandle, std::int64_t>& seen, std::string* what) const;
    // Whether the panel's "No Solution" lamp is lit; false when it has none.
    bool NoSolutionLit() const;
    // Renders the panel as a paint does: empty when the chart was drawn and every readout
    // and value column drew a finite number; else the first fault.
    std::string PaintedProblem() const;
    // The largest magnitude any readout shows (its value in *value).
    double LargestReadout(double* value) const;

private:
    // f(readout id, slot, value) for every value a readout shows (index -1: every channel).
    template <class F> void ForEachReadoutValue(F f) const;

    PanelHandle m_region = 0;
};

// Finds the shell's sliders by moving each one to its far end on a freshly selected
// application; the roles are then stable for that application's panel (ids are given in
// creation order). The application is left in a changed state: select it again afterwards.
std::vector<ControlInfo> ClassifyControls(PanelDriver& panel);

}  // namespace reliability
