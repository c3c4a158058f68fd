#pragma once
// What the panels of the multi-loop applications (BPL, FFA, SCD) share besides the
// faceplate: the trend channels with their value boxes over the process picture, the
// trend frame built from them, RESET that also refreshes the faceplate, the standard
// controls, and the two ends of UpdateDisplay.
//
// Usage (one application):
//   constexpr cTagChannel<cBPL> kChannels[] = {
//       {"F_bfw         ", &cBPL::Fbfw, 1, 0, -1, {0.875, 0.415, 0.905, 0.435}, 2, 3, kMeasuredValue}, ...};
//   using Callbacks = cMultiLoopCallbacks<&CKestrelApp::m_BPL, cBPL::kNormalColour>;
//   CreatePanel:   CreateChannelFrame(panel, dc, kChannels, 22, "BPL_02.wmf", 32, 8, m_trendSet, m_readoutSet);
//                  CreateFaceplate(panel, m_readoutSet, m_group, kBplFaceplate,
//                                  cFaceplateCallbacks<&Callbacks::Group>::Set());
//                  CreateMultiLoopControls(panel, m_readoutSet, layout, Callbacks::Set(), m_ids, RGB(255, 0, 255));
//   UpdateTrends:  FillTrendRecord(*this, kChannels, trendRecord); PushRecord(m_trendSet, trendRecord, 0);
//   UpdateDisplay: StartMultiLoopDisplay(m_group, readoutRecord); own slots; PushRecord(...);
//                  FinishMultiLoopDisplay(m_group, m_hPanel, m_ids, normal, theApp.m_bEntryFb, redrawAll);
// Include only from .cpp files (it includes shell/kestrel.h).
#include <cstdint>

#include "apps/multi_loop/MultiLoopFaceplate.h"
#include "apps/multi_loop/MultiLoopPid.h"
#include "apps/common/StandardPanel.h"
#include "platform/display/Chart.h"

// Readout classes of the value boxes.
constexpr int kMeasuredValue = 1, kOutputValue = 2, kSetpointValue = 4;

// One trend channel and the value box that shows it over the picture.
template <class App>
struct cTagChannel {
    const char* label;       // legend
    double App::*member;
    double scale, offset;    // plotted: member x scale + offset
    int slot;                // value box: -1 the trend element, else this readout slot (the unscaled member)
    cRect box;
    int colour, width;       // palette index and line width (style 0)
    int cls;                 // readout class of the value box
};

// Largest trend set a multi-loop panel creates.
constexpr int kMaxTagChannels = 32;

// A value box over the picture: element `index` of `set`, width 6 with 2 decimals, in the
// font defined last; its class array covers every readout slot.
void CreateValueBox(PanelHandle panel, DataSetHandle set, int index, const cRect& box, int cls);

// The standard frame with the multi-loop panels' plot area, value column and legend box:
// a trend set of nSet channels (those beyond the table unnamed), then the value boxes of
// the channels in "Arial" 8 bold.
template <class App, int N>
void CreateChannelFrame(PanelHandle panel, DrawContext dc, const cTagChannel<App> (&channels)[N], int nSet,
                        const char* picture, int nReadoutSlots, int columnFontPoints, DataSetHandle& trendSet,
                        DataSetHandle& readoutSet)
{
    static_assert(N <= kMaxTagChannels);
    if (nSet > kMaxTagChannels)
        nSet = kMaxTagChannels;
    const char* labels[kMaxTagChannels];
    int colours[kMaxTagChannels], styles[kMaxTagChannels], widths[kMaxTagChannels];
    for (int c = 0; c < nSet; ++c) {
        const bool used = c < N;
        labels[c] = used ? channels[c].label : "";
        colours[c] = used ? channels[c].colour : 0;
        styles[c] = 0;
        widths[c] = used ? channels[c].width : 1;
    }
    cTrendFrame frame{nSet, labels, colours, styles, widths, picture, nReadoutSlots};
    frame.plotArea = {0.032, 0.01, 0.32, 0.86};
    frame.valueColumn = {0.322, 0.01, 0.358, 0.65};
    frame.legend = {0.358, 0.01, 0.406, 0.65};
    frame.columnFontPoints = columnFontPoints;
    CreateStandardPanel(panel, dc, frame, trendSet, readoutSet);

    DefineFont(0, "Arial", 8, 1);
    for (int c = 0; c < N; ++c) {
        const cTagChannel<App>& ch = channels[c];
        if (ch.slot < 0)
            CreateValueBox(panel, trendSet, c, ch.box, ch.cls);
        else
            CreateValueBox(panel, readoutSet, ch.slot, ch.box, ch.cls);
    }
}

// The channels' values into record, in channel order.
template <class App, int N>
void FillTrendRecord(const App& app, const cTagChannel<App> (&channels)[N], double* record)
{
    for (int c = 0; c < N; ++c)
        record[c] = app.*channels[c].member * channels[c].scale + channels[c].offset;
}

// The standard callbacks of the application theApp.*AppMember, with RESET also setting the
// faceplate again from the loops' state. Group() is the application's loop group.
template <auto AppMember, COLORREF Normal>
struct cMultiLoopCallbacks {
    using Std = cStandardCallbacks<AppMember, Normal>;

    static cMultiLoopPid& Group() { return (theApp.*AppMember).m_group; }

    static int OnReset(PanelHandle panel, int id, std::intptr_t state, int previous)
    {
        Std::OnReset(panel, id, state, previous);
        Group().faceplateRefresh = true;
        return 1;
    }

    static cStandardCallbackSet Set()
    {
        cStandardCallbackSet s = Std::Set();
        s.reset = &OnReset;
        return s;
    }
};

// Where a BPL or FFA panel places its clock, LAG, LOG, RESET and EXIT.
struct cSourcePanelPlaces {
    cRect clockHour, clockMinute, clockSecond, clockTime, clockRun;
    cRect lag, log, reset, exit;
    cRect stepMode, step;
};

// The standard controls of the BPL and FFA panels: the trend-span slider up to
// trendSpanMax, the source switch stacked beside NO FILTER, no loop controls; the clock, LAG,
// LOG (normal), RESET (white), EXIT (red), Step Mode and STEP at the application's places
// (on the picture: the trend strip has no room for them beside the shell sliders).
cStandardLayout SourcePanelLayout(COLORREF normal, double trendSpanMax, const cSourcePanelPlaces& places);

// The start of a BPL or FFA panel: the channel frame over the picture (App::kTrendChannels
// in the set, the value column in 8 points), the faceplate, then the process sliders in
// "Arial" 10. The application adds its own boxes and CreateMultiLoopControls.
template <class App, int N, int R>
void CreateFiredPanel(App& app, PanelHandle panel, DrawContext dc, const cTagChannel<App> (&channels)[N],
                      const char* picture, const cFaceplateCallbackSet& faceplate, const cSliderRow (&process)[R])
{
    app.m_hPanel = panel;
    CreateChannelFrame(panel, dc, channels, App::kTrendChannels, picture, App::kReadoutSlots, 8, app.m_trendSet,
                       app.m_readoutSet);
    CreateFaceplate(panel, app.m_readoutSet, app.m_group, app.m_table->faceplate, faceplate);
    DefineFont(0, "Arial", 10, 0);
    CreateSliderGroup(panel, app.m_readoutSet, process, R);
}

// The standard controls of the layout with their sliders in "Arial" 10; NO FILTER, when
// shown pressed, in noFilterPressed.
void CreateMultiLoopControls(PanelHandle panel, DataSetHandle readoutSet, const cStandardLayout& layout,
                             const cStandardCallbackSet& callbacks, cStandardIds& ids, COLORREF noFilterPressed);

// Start of UpdateDisplay: the selected loop's values into the faceplate, then the shell's
// and the faceplate's readout slots.
void StartMultiLoopDisplay(cMultiLoopPid& group, double* readoutRecord);

// End of UpdateDisplay: the SPEED thumb back at 1 under PLANT f/b, LAG colour and LOG
// release, then the faceplate refresh with its pending entries.
void FinishMultiLoopDisplay(cMultiLoopPid& group, PanelHandle panel, const cStandardIds& ids, COLORREF normal,
                            bool entryFb, bool& redrawAll);
