#pragma once
// The screenshot tests' shared check of a panel's layout (library display_test):
//
//   display_check::ExpectNoOverlaps(panel, ids);                 // the listed controls
//   display_check::ExpectNoOverlaps(panel, ids, {.stacked = shellSliders});
//   display_check::ExpectNoStraddles(panel);                     // nothing across a group frame's, an area's or the page's edges
//   display_check::ExpectReadoutTextsClear(panel);              // at the region's present size
//   display_check::ExpectBoxesApart(panel);                     // no boxed readout over another box
//   display_check::ExpectControlLabelsFit(panel);               // every button and switch label whole
//   display_check::ExpectPanelClear(page, panel, ids);          // all five, at 1920 x 1080 and 1366 x 768
//   display_check::ExpectPictureTextsClear(panel);              // the picture's captions whole, uncovered
//   display_check::ExpectPictureTextsClear(picture, target, over, lines);   // a dialog's picture
//   display_check::ExpectCaptionBeside(panel, readoutId, "run");  // a box's caption left of or above it
//   display_check::ExpectBoxClearOfPictureLines(panel, readoutId);  // no edge of the picture across a box
//   display_check::ExpectCaptionsClearOfPictureLines(picture, target, captions, lines);  // a dialog's labels
//
// Controls: each listed control has an extent and lies into none of the others: two pixels
// shared each way are a fault, one (a touching edge) is not. Texts: no readout's text (boxed readouts, values on the picture, the trend's value
// column) is covered by another item of the panel: control, readout box, legend or chart.
// Labels: every button's and switch position's label, as painted, lies across within the room
// its face gives it (never cut, never under a selected position's notch) and no more than a
// pixel or two beyond it up and down. Captions: every text of the region's picture lies inside
// the region, across no line of the picture drawn before it (a box's or ellipse's edge, a
// pipe, a signal line) that no fill between them hides, and nothing drawn after it (a shape's
// fill or line or a text of the picture, or any of the panel's items, which lie over the
// picture) marks its ink; a pixel of the ink's rim may be crossed, but no line may touch a
// letter (come within half a pixel of its outline). A dialog's picture is checked the
// same way, the dialog's widgets over it (their boxes, and a frame's edge as a line).
// Caption beside: the picture has a text that reads exactly as the caption, left of the box at
// its height or above it over its width, near it, with no other item of the panel between.
#include <QPainterPath>
#include <QRect>
#include <QString>
#include <QRectF>
#include <string>
#include <vector>

#include "platform/display/DisplayTypes.h"

class QLabel;
namespace kestrel::display {
class WmfPicture;
}

namespace display_check {

struct Overlap {
    // Boxes stacked in one column (one over the other across the narrower one's whole width)
    // may lie this many pixels into each other; boxes side by side never.
    int slackPx = 0;
    std::vector<int> stacked;    // controls laid into each other by design: not checked among themselves
};
// The standard rows (shell sliders, LAG and LOG) lie 0.005 of the page into each other, each
// over the next in its column.
inline Overlap StandardRows() { return Overlap{6, {}}; }

// With no ids, every control of the panel.
void ExpectNoOverlaps(PanelHandle panel, const std::vector<int>& ids, const Overlap& allowed = {});
// No control and no readout box crosses the edge of a group's frame in the picture (a filled
// rectangle in one of the page's areas, holding a slider, larger than the box): each lies
// inside it or outside it. And none, nor the trend's chart, value column or legend, lies on
// the page's edge (cut by it) or over the edge of one of the page's areas (the boxes laid
// straight on the picture's background: the trend strip, the picture, the shell's strips),
// whether onto the background or on into the next area: each lies inside one area. No group's
// frame lies over the edge between two areas; no box and no filled box of the picture lies
// within 4 px of the picture's outer edge (round its areas, a large shape of another outline
// laid on the background among them; the trend's boxes count their bevel), on it, along it or
// standing out of its area, where the edge's line takes its border or leaves it no margin.
void ExpectNoStraddles(PanelHandle panel);
void ExpectReadoutTextsClear(PanelHandle panel);
// No boxed readout lies over another box: another readout or a control by two pixels or more
// (readouts stacked in one column, the standard rows, into each other by `allowed`'s slack),
// the trend's chart, value column or legend (a bevel may lie on what it touches); nor does one
// of the trend's boxes lie over another, but for a legend over the value column's right edge,
// by an eighth of the column at most. The messages name both boxes: kind, id, what they show
// and where.
void ExpectBoxesApart(PanelHandle panel, const Overlap& allowed = {});
void ExpectControlLabelsFit(PanelHandle panel);
void ExpectPictureTextsClear(PanelHandle panel);
// `picture` shown in `target`; `over`: the boxes of the widgets over it; `lines`: the bands of
// the frames drawn over it.
void ExpectPictureTextsClear(const kestrel::display::WmfPicture& picture, const QRectF& target,
                             const std::vector<QRect>& over, const std::vector<QPainterPath>& lines);
// A text laid over a picture (a dialog's label): no line of the picture that shows, and no
// frame's edge, touches one of its letters (comes within half a pixel of it).
struct Caption {
    QString text;
    QPainterPath glyphs;   // its letters' outlines where they are drawn
};
QPainterPath LabelGlyphs(const QLabel& label);   // in its parent's pixels
void ExpectCaptionsClearOfPictureLines(const kestrel::display::WmfPicture& picture, const QRectF& target,
                                       const std::vector<Caption>& captions, const std::vector<QPainterPath>& lines);
void ExpectCaptionBeside(PanelHandle panel, int readoutId, const std::string& caption);
void ExpectBoxClearOfPictureLines(PanelHandle panel, int readoutId);
// The page as it opens on the two screen sizes (95 % of the screen), then back to its size.
void ExpectPanelClear(PageHandle page, PanelHandle panel, const std::vector<int>& ids = {},
                      const Overlap& allowed = {});
// The same for every region of the page, with all of their controls.
void ExpectPageClear(PageHandle page, const Overlap& allowed = {});

}  // namespace display_check
