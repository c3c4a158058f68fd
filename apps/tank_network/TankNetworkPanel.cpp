/*
 * Builds a tank-network panel from a cTankPanelTable and keeps it current from that same table.
 * BuildTankNetworkPanel stores the table pointer, the panel handle and every control id in the
 * app. It then creates the frame with its second readout set, the process controls, the standard
 * controls, the AUTO/MANUAL switch, the selector, the buttons and the solenoid switches.
 * UpdateTrends and UpdateDisplay do nothing until that pointer is set; after that they fill the
 * trend and readout records and move sliders and switches. TankSelectorPosition and
 * SelectTankController translate between the LC1/LC2/DMC/NewControl flags and the selector's five
 * positions.
 */
#include "apps/tank_network/TankNetworkPanel.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "apps/common/LabelBlock.h"
#include "apps/common/StandardOps.h"
#include "platform/display/Chart.h"
#include "plant/ui/ElementDialogHook.h"
#include "platform/display/Panel.h"

namespace {

using kestrel::plant_ui::WindowButtonShow;

// Bounds the local label, colour, style and width arrays in BuildTankNetworkPanel; a table with
// more channels than this has only its first 14 in the frame.
constexpr int kMaxChannels = 14;
// Slots per readout set, and also the offset of set 2's values inside DisplayValues (r2 =
// DisplayValues + 32).
constexpr int kReadoutSlots = 32;
constexpr COLORREF kSolenoidColour = RGB(255, 204, 153);   // element buttons and solenoid switches
// The clock strip of the pictures ends at x 0.994, a margin inside the picture's right edge.
constexpr double kTankClockAcross = -0.002;

// Sets the state first and then colours that same position, so the colour lands on the position
// just selected.
void ShowPosition(PanelHandle panel, int id, int position, COLORREF colour)
{
    SetControlState(panel, id, position);
    SetControlColour(panel, id, colour, position);
}

// The index is the eTankSet value: kTrendSet 0, kReadoutSet1 1, kReadoutSet2 2. A rect with x2 ==
// 0 is a text readout and passes 0 instead of 3 as the last argument.
int CreateTankReadout(PanelHandle panel, const cTankNetworkApp& app, const cTankReadout& r)
{
    const DataSetHandle sets[3] = {app.hTrendSet, app.hReadoutSet1, app.hReadoutSet2};
    const bool text = r.rect.x2 == 0.0;
    return CreateReadout(panel, sets[r.set], r.slot, r.rect.x1, r.rect.y1, r.rect.x2, r.rect.y2, -1, 0,
                         ProcessReadoutFlags(), r.style, 1, r.width, r.decimals, 0, text ? 0 : 3);
}

// Entries are created in vector order, so a kFont entry redefines its slot before the entries
// after it.
void CreateProcessControls(PanelHandle panel, cTankNetworkApp& app, const std::vector<cTankControl>& controls)
{
    for (const cTankControl& c : controls) {
        switch (c.kind) {
        case cTankControl::kSlider: {
            // The slider runs from end1 at its (x1, y1) end to 0.0 at the other end.
            const int id = CreateSlider(panel, c.callback, c.rect.x1, c.rect.y1, c.rect.x2, c.rect.y2, c.colour, c.end1,
                                        0.0, c.step, c.page, c.initial);
            // The id is written only when the table gave a pointer; otherwise the idPanel slot
            // keeps the 0 from the reset in BuildTankNetworkPanel.
            if (c.id) *c.id = id;
            break;
        }
        case cTankControl::kReadout:
            CreateTankReadout(panel, app, c.readout);
            break;
        case cTankControl::kFont:
            DefineFont(c.fontSlot, "Arial", c.fontPoints, c.fontBold ? 1 : 0);
            break;
        }
    }
}

int CreateTankButton(PanelHandle panel, PanelCallback cb, int kind, const cRect& r, COLORREF colour, const char* label)
{
    return CreateButton(panel, cb, kind, 0, r.x1, r.y1, r.x2, r.y2, colour, label, 0);
}

void ShowSolenoid(PanelHandle panel, int id, bool open)
{
    // One position lit: the other back in the normal colour, as the switch's callback leaves it.
    SetControlColour(panel, id, kTankNetworkNormal, open ? 1 : 0);
    // Open lights position 0 in kOpen; shut lights position 1 in kShut.
    if (open)
        ShowPosition(panel, id, 0, tank_colour::kOpen);
    else
        ShowPosition(panel, id, 1, tank_colour::kShut);
}

// All places come from the table's cTankPlaces. The trend span reaches TrendSpanMax, there are no
// loops, and the clock is shifted by kTankClockAcross.
cStandardLayout Layout(const cTankNetworkApp& app, const cTankPanelTable& t)
{
    const cTankPlaces& p = t.places;
    cStandardLayout l;
    l.normalColour = kTankNetworkNormal;
    l.trendSpan.end2 = app.TrendSpanMax;
    l.trendRange.present = true;
    l.trendRange.rect = p.trendRange;
    l.trendRange.slot = -1;   // its readout shows readout set 2, slot 0
    l.source = {true, p.source, kNormalColour};
    l.sourceLayout = 1;
    l.nLoops = 0;
    l.reset.rect = p.reset;
    l.exit.rect = p.exit;
    l.step.rect = p.step;
    l.stepMode.rect = p.stepMode;
    l.noFilter.rect = p.noFilter;
    MoveClock(l, kTankClockAcross);
    return l;
}

} // namespace

// Each test overrides the one before it. LC1 with DMC gives 3, NewControl beats everything, and no
// flag set gives -1.
int TankSelectorPosition(const cTankNetworkApp& a)
{
    int position = -1;
    if (a.LC1 && !a.LC2) position = 0;
    if (a.LC2 && !a.LC1) position = 1;
    if (a.LC1 && a.LC2) position = 2;
    if (a.DMC) position = 3;
    if (a.NewControl) position = 4;
    return position;
}

// Any position outside 0..3, for example -1 or 7, becomes 4 (NewControl). Position 2 sets both LC1
// and LC2. The return value is the position actually applied.
int SelectTankController(cTankNetworkApp& a, int position)
{
    const int p = position >= 0 && position <= 3 ? position : 4;
    a.LC1 = p == 0 || p == 2;
    a.LC2 = p == 1 || p == 2;
    a.DMC = p == 3;
    a.NewControl = p == 4;
    return p;
}

// Up to three lines come from SolenoidLines. An index at or past its count changes nothing.
void SetTankLine(cTankNetworkApp& app, int line, bool open)
{
    cSolenoidLine lines[3];
    if (line < 0 || line >= app.SolenoidLines(lines))
        return;
    *lines[line].open = open;
    *lines[line].flow = open ? lines[line].full : 0.0;
    // Makes the next UpdateDisplay move the flow sliders and solenoid switches even in MANUAL.
    app.ValvesChanged = true;
    app.glue.NoteAppEntry(lines[line].flow);   // over an earlier edit of the line's element
}

void BuildTankNetworkPanel(cTankNetworkApp& app, PanelHandle panel, DrawContext dc, const cTankPanelTable& t)
{
    // The table pointer is stored first because UpdateTrends and UpdateDisplay test it. idPanel is
    // cleared so that controls this table never creates keep id 0, which the refresh skips for
    // flow sliders.
    CKestrelApp& a = theApp;
    app.panelTable = &t;
    app.m_hPanel = panel;
    app.idPanel = {};

    // The frame: the application's channels, the value axis 0..range, a second readout set.
    const int n = t.nChannels < kMaxChannels ? t.nChannels : kMaxChannels;
    const char* labels[kMaxChannels];
    int colours[kMaxChannels], styles[kMaxChannels] = {}, widths[kMaxChannels];
    for (int k = 0; k < n; ++k) {
        labels[k] = t.channels[k].label;
        colours[k] = t.channels[k].colour;
        widths[k] = t.channels[k].width;
    }
    // Every channel style is 0 from the zero-initialised array.
    cTrendFrame frame{n, labels, colours, styles, widths, t.picture, kReadoutSlots};
    FollowTrendRange(frame, a.m_dTrendRange);
    CreateStandardPanel(panel, dc, frame, app.hTrendSet, app.hReadoutSet1);
    // Created after the standard panel with 32 slots; UpdateDisplay pushes set 2's values into it.
    app.hReadoutSet2 = CreateDataSet("", kReadoutSlots, "", nullptr, 0);

    // Font slot 4 is defined before the process controls are created.
    DefineFont(4, "Arial", 11, 1);
    CreateProcessControls(panel, app, t.processControls(app));

    const cTankPlaces& p = t.places;
    DefineFont(0, "Arial", 9, 1);
    CreateStandardControls(panel, app.hReadoutSet1, Layout(app, t), t.standard, nullptr, nullptr, app.idStandard);
    // The refresh keeps the trend-range id in idPanel as well.
    app.idPanel.trendRange = app.idStandard.trendRange;
    CreateReadout(panel, app.hReadoutSet2, 0, p.trendRangeReadout.x1, p.trendRangeReadout.y1, p.trendRangeReadout.x2,
                  p.trendRangeReadout.y2, -1, 0, nullptr, 10, 1, 5, 2, 0, 3);

    DefineFont(0, "Arial", 8, 0);
    static constexpr auto kModeLabels = LabelBlock("AUTO", "MANUAL");
    app.idPanel.autoManual = CreateSwitch(panel, t.autoManual, 0, p.autoManual.x1, p.autoManual.y1, p.autoManual.x2,
                                          p.autoManual.y2, kTankNetworkNormal, 2, 1, kModeLabels.data(), 0);
    // Lights the position that matches the current AUTO flag.
    if (!app.AUTO)
        ShowPosition(panel, app.idPanel.autoManual, 1, tank_colour::kManual);
    else
        ShowPosition(panel, app.idPanel.autoManual, 0, tank_colour::kAuto);

    // A label longer than the usual block (MTM's "PID L2/BypassT2sp") widens this switch's blocks.
    std::size_t labelWidth = kLabelWidth;
    // The block width is kLabelWidth or the longest of the five labels, whichever is larger, so no
    // label is cut. The buffer holds five blocks of that width.
    for (int k = 0; k < 5; ++k)
        labelWidth = std::max(labelWidth, std::strlen(t.selectorLabels[k]));
    std::vector<char> selectorLabels(5 * labelWidth);
    FillLabelBlock(selectorLabels.data(), t.selectorLabels, 5, labelWidth);
    const int selector =
        CreateSwitchWithLabelWidth(panel, t.selector, p.selector.x1, p.selector.y1, p.selector.x2, p.selector.y2,
                                   kTankNetworkNormal, 5, 0, selectorLabels.data(), int(labelWidth));
    app.idPanel.selector = selector;
    // Each rule on its own, in order: the last that holds is shown.
    if (app.LC1 && !app.LC2) ShowPosition(panel, selector, 0, tank_colour::kSelector[0]);
    if (app.LC2 && !app.LC1) ShowPosition(panel, selector, 1, tank_colour::kSelector[1]);
    if (app.LC1 && app.LC2) ShowPosition(panel, selector, 2, tank_colour::kSelector[2]);
    if (app.DMC) ShowPosition(panel, selector, 3, tank_colour::kSelector[3]);
    if (app.NewControl) ShowPosition(panel, selector, 4, tank_colour::kSelector[4]);

    DefineFont(0, "Arial", 8, 0);
    app.idPanel.settings = CreateTankButton(panel, t.settings, 0, p.settings, kTankNetworkNormal, "DMC settings");
    DefineFont(0, "Arial", 7, 0);
    app.idPanel.modelView = CreateTankButton(panel, t.modelView, 1, p.modelView, kSolenoidColour, "MODELVIEW");
    // The window buttons are lit exactly while their windows are open.
    constexpr WindowButtonShow showWindowButton = &ShowWindowButton<kTankNetworkNormal>;
    // Window button slot 0 is MODELVIEW; the element buttons take slots 1..7 (k + 1).
    app.glue.SetWindowButton(0, panel, app.idPanel.modelView, showWindowButton);

    static const char* const kElementLabels[7] = {"e1", "e2", "e3", "e4", "e5", "e6", "e7"};
    // Bounded by both the table's count and the seven places and callbacks.
    for (int k = 0; k < t.nElements && k < 7; ++k) {
        app.idPanel.element[k] =
            CreateTankButton(panel, t.elementCallbacks[k], 1, p.elements[k], kSolenoidColour, kElementLabels[k]);
        app.glue.SetWindowButton(k + 1, panel, app.idPanel.element[k], showWindowButton);
    }
    static constexpr std::array<char, 2 * kLabelWidth> kSolenoidLabels[3] = {
        LabelBlock("S1 OPEN", "S1 SHUT"), LabelBlock("S2 OPEN", "S2 SHUT"), LabelBlock("S3 OPEN", "S3 SHUT")};
    for (int k = 0; k < t.nSolenoids && k < 3; ++k) {
        const cRect& r = p.solenoids[k];
        const int id = CreateSwitch(panel, t.solenoidCallbacks[k], 0, r.x1, r.y1, r.x2, r.y2, kSolenoidColour, 2, 0,
                                    kSolenoidLabels[k].data(), 0);
        app.idPanel.solenoid[k] = id;
        // Solenoid numbers are 1-based, so k + 1.
        ShowSolenoid(panel, id, app.Solenoid(k + 1));
    }
}

void cTankNetworkApp::CreatePanel(PanelHandle panel, DrawContext dc)
{
    BuildTankNetworkPanel(*this, panel, dc, m_table->panel());
}

void cTankNetworkApp::UpdateTrends()
{
    const cTankPanelTable* t = panelTable;
    // Null before BuildTankNetworkPanel has run.
    if (!t)
        return;
    double* record = t->trendRecord(*this);
    // Writes one value per channel into the application's record buffer before pushing it.
    for (int k = 0; k < t->nChannels; ++k)
        record[k] = t->channels[k].value(*this);
    PushRecord(hTrendSet, record, 0);
}

void cTankNetworkApp::UpdateDisplay()
{
    const cTankPanelTable* t = panelTable;
    if (!t)
        return;
    CKestrelApp& a = theApp;
    const PanelHandle p = m_hPanel;

    // DisplayValues holds set 1 in slots 0..31 and set 2 from slot 32. The shell readouts are
    // filled first, and the app's own slots are then written over them.
    double* r1 = DisplayValues;
    FillShellReadouts(r1);
    r1[0] = Wy1;
    r1[1] = Wy2;
    r1[2] = Wu1;
    r1[3] = Wu2;
    r1[11] = M;
    for (int k = 0; k < 3; ++k)
        r1[13 + k] = t->set1[k](*this);
    r1[16] = L1;
    r1[17] = L2;
    r1[18] = L1sp;
    r1[19] = L2sp;
    r1[21] = ActiveIndex;
    r1[22] = LPCorrection;
    r1[23] = Alpha;
    for (int l = 0; l < 2; ++l) {
        r1[24 + l] = Kc[l];
        r1[26 + l] = Ti[l];
        r1[28 + l] = Td[l];
        r1[30 + l] = Tf[l];
    }
    PushRecord(hReadoutSet1, r1, 0);
    double* r2 = DisplayValues + kReadoutSlots;
    // Set 2 slot 0 always shows the requested trend range, so set2[0] is never read. Null entries
    // in slots 1..9 keep whatever the buffer held.
    r2[0] = a.m_dTrendRangeReq;
    for (int k = 1; k < 10; ++k)
        if (t->set2[k])
            r2[k] = t->set2[k](*this);
    PushRecord(hReadoutSet2, r2, 0);

    // Flow sliders move only in AUTO, on a panel refresh, or after a valve change. A null value
    // function or a zero id is skipped.
    if (AUTO || PanelRefresh || ValvesChanged) {
        if (t->beforeFlowRefresh)
            t->beforeFlowRefresh(*this);
        for (int k = 0; k < 4; ++k)
            if (t->flow[k] && idPanel.flow[k])
                SetSliderValue(p, idPanel.flow[k], t->flow[k](*this));
    }
    // Under ENTRY f/b the level sliders are the user's entries.
    if (a.m_bModelFb || a.m_bPlantFb || PanelRefresh)
        for (int k = 0; k < t->nLevels; ++k)
            SetSliderValue(p, idPanel.level[k], Level(k + 1));
    // Setpoint sliders are rewritten only on a panel refresh.
    if (PanelRefresh) {
        const double setpoints[3] = {L1sp, L2sp, L3sp};
        for (int k = 0; k < t->nSetpoints; ++k)
            SetSliderValue(p, idPanel.setpoint[k], setpoints[k]);
    }
    if (AUTO || PanelRefresh || ValvesChanged)
        for (int k = 0; k < t->nSolenoids; ++k)
            ShowSolenoid(p, idPanel.solenoid[k], Solenoid(k + 1));
    // Cleared after both the flow and solenoid refreshes have read it.
    ValvesChanged = false;

    // Speed held at 1 under PLANT f/b (re-basing the pacing clock when forced), LAG, LOG.
    UpdateDisplayTail(p, idStandard, nullptr, 0, kTankNetworkNormal, PanelRefresh);
    // Window requests run last, after every control has been updated.
    glue.ExecuteWindowRequests();
}
