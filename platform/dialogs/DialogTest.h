#pragma once
// Checks for dialog screenshot tests: every control (edits, buttons, texts, boxes) lies inside
// the dialog and apart from every other; picture controls and frames lie under the others by
// design and are left out.
//
//     EXPECT_THAT(dialog_test::LayoutFaults(dlg), ::testing::IsEmpty());
#include <string>
#include <vector>

class QWidget;

namespace dialog_test {

// One line per fault: "122 overlaps 127", "135 sticks out of the dialog".
std::vector<std::string> LayoutFaults(const QWidget* dialog);

}  // namespace dialog_test
