#pragma once
// One registered application selected through the shell harness on the fake clock, with every
// data file in the working folder, its shell sliders found, and its steps counted per tick.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "PanelDriver.h"
#include "RunSupport.h"
#include "ShellHarness.h"   // tests/shell

namespace reliability {

class Session {
public:
    // withData false: the caller puts the data files in place (bad-file cases), then Select().
    explicit Session(int index, bool withData = true);
    // The selection, its first paint and what they said after them.
    void Select();
    // Messages recorded before the selection the checks look at (the first one only finds
    // the shell sliders, and each selection may say once what it could not read).
    std::size_t MessagesBeforeSelection() const { return m_messagesBefore; }

    int Index() const { return m_index; }
    shelltest::ShellHarness& Harness() { return m_h; }
    PanelDriver& Panel() { return m_panel; }
    const std::vector<ControlInfo>& Controls() const { return m_controls; }
    int Slider(SliderRole role) const;
    int Button(const char* label) const { return m_panel.FindButton(label); }
    // The feedback-source switch: the three-position one ("MODEL f/b" first) or the
    // two-position MODEL/PLANT one; 0 when the panel has none.
    int SourceSwitch() const;
    // The position of that switch that selects source 0 MODEL, 1 ENTRY or 2 PLANT f/b; -1 when
    // the panel does not offer it.
    int SourcePosition(int source) const;
    double TopSpeed() const;

    // `seconds` wall seconds later, one timer tick; the page is rebuilt (first paint) when the
    // tick replaced it; then what the tick said after it (platform/messages/LaterMessage.h). Returns the
    // steps the tick ran, and only those: steps run since the last count are kept apart.
    long Tick(int seconds = 1);
    // Steps run outside the ticks since the selection: none, as only the harness ticks.
    long StepsOutsideTicks() const { return m_stepsOutsideTicks; }
    // The most steps a tick may run after `seconds` wall seconds: the top speed's worth of
    // simulated time, one wall second more for the whole-second clock, and what the tick
    // that reached a hold left unrun (up to two seconds' worth), which a release catches up.
    long BurstBound(int seconds) const;
    // Readouts, trend sets (every record pushed since the last check), outputs: empty when
    // all is sound, else what is wrong.
    std::string CheckPanel();
    // Re-reads the page after it was closed and opened again.
    void Refresh();

private:
    shelltest::ShellHarness m_h;
    int m_index;
    std::vector<ControlInfo> m_controls;
    std::unique_ptr<StepCounter> m_counter;
    long m_stepsOutsideTicks = 0;
    std::size_t m_messagesBefore = 0;
    PanelDriver m_panel;
    PageHandle m_page = 0;
    std::map<DataSetHandle, std::int64_t> m_trendSeen;
};

}  // namespace reliability
