// MLD's end elements (Exog, Dest) are built with "N" 0 to pass the feed through, and a box
// beside an empty caption sets nothing anyone can tell: in the four element windows and the
// model view those boxes take no typing, and a key typed into every one of them leaves the
// run as a twin run with nothing typed.
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <bit>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "DialogFixture.h"   // tests/platform/dialogs
#include "MldPanelFixture.h"
#include "TakeHold.h"
#include "plant/ui/DlgModelView.h"
#include "plant/ui/ElementDialog.h"
#include "plant/ui/ElementDialogHook.h"
#include "plant/ui/ElementDialogLayout.h"
#include "plant/ui/ModelViewGlue.h"

namespace {

using kestrel::plant_ui::CDlgModelView;
using kestrel::plant_ui::ElementRow;
using kestrel::plant_ui::RowGroup;

// Every value of the four elements, bit for bit.
std::vector<std::uint64_t> Values(const cMLD& m)
{
    std::vector<std::uint64_t> bits;
    auto add = [&](double v) { bits.push_back(std::bit_cast<std::uint64_t>(v)); };
    for (int e = 1; e <= m.NElements; ++e) {
        const cPlantElement& el = *m.Elements[e];
        for (int i = 1; i <= cPlantElement::kMaxValues; ++i) {
            add(el.Set[i]);
            add(el.Prop[i]);
            for (int s = 1; s <= cPlantElement::kMaxStreams; ++s) add(el.OutStrProp[s][i]);
        }
    }
    return bits;
}

class MldEndElementTest : public MldPanelTest {
protected:
    struct Run {
        std::vector<std::uint64_t> values;   // 20 s after the boxes were typed (or not)
        int windowBoxes = 0, modelViewBoxes = 0, endN = 0;   // boxes found taking no typing
    };

    // A key typed into a box that must take none: it stays read-only and shows what it showed.
    static void TypeInto(QLineEdit* box, bool typing, const std::string& what)
    {
        SCOPED_TRACE(what);
        EXPECT_TRUE(box->isReadOnly());
        if (!typing) return;
        const QString shown = box->text();
        ASSERT_TRUE(take_hold::TakeHold(box, take_hold::Hold::kCtrlA));
        QTest::keyClicks(box, QStringLiteral("5"));
        EXPECT_EQ(box->text(), shown) << "the key changed the box";
    }

    // Until a plant step has run and the display refresh shown it.
    void PlantStep()
    {
        const double before = theApp.m_dModelTime;
        for (int s = 0; s < 20 && theApp.m_dModelTime == before; ++s) h.RunSeconds(1, 2);
        ASSERT_GT(theApp.m_dModelTime, before);
    }

    // A fresh selection with the four windows and the model view open; the beds' values hidden,
    // so the model view lists both ends' "N" within its rows. Every box of an end's "N" and
    // every box whose caption is empty typed into (or not), Update in each window, 20 s.
    void RunWith(bool typing, Run& run)
    {
        cMLD& m = Select();
        ASSERT_EQ(m.NElements, 4);
        const cPlantElement* ends[] = {m.pExog, m.pDest};
        for (cPlantElement* bed : {static_cast<cPlantElement*>(m.pAds1), static_cast<cPlantElement*>(m.pAds2)}) {
            std::fill(std::begin(bed->SetShow), std::end(bed->SetShow), false);
            std::fill(std::begin(bed->PropShow), std::end(bed->PropShow), false);
            for (auto& stream : bed->OutStrPropShow) std::fill(std::begin(stream), std::end(stream), false);
            bed->ShowSelectionChanged = true;
        }
        for (int e = 1; e <= m.NElements; ++e) m.ShowElementDialog(e);
        mld::Shell::OnModelView(Panel(), 0, 1, 0);
        ASSERT_NO_FATAL_FAILURE(PlantStep());
        ASSERT_NO_FATAL_FAILURE(PlantStep());

        for (int e = 1; e <= m.NElements; ++e) {
            const cPlantElement& el = *m.Elements[e];
            QWidget* window = kestrel::plant_ui::ElementDialogWindow(el);
            ASSERT_NE(window, nullptr);
            ASSERT_TRUE(take_hold::MakeActive(window));
            const bool end = std::find(std::begin(ends), std::end(ends), &el) != std::end(ends);
            for (const ElementRow& row : kestrel::plant_ui::ElementRows()) {
                QLineEdit* box = dialog_fixture::Field(window, row.valueId);
                if (!box->isEnabled()) continue;   // a row the element does not use
                const QString caption = dialog_fixture::Field(window, row.nameId)->text();
                const bool endN = end && row.group == RowGroup::Set && row.k == 1;
                if (endN) {
                    ASSERT_TRUE(caption.startsWith(QStringLiteral("N "))) << caption.toStdString();
                    ++run.endN;
                } else if (!caption.isEmpty()) {
                    continue;
                }
                ++run.windowBoxes;
                TypeInto(box, typing,
                         el.ElementName + std::string(": row ") + std::to_string(row.k) + " of group " +
                             std::to_string(int(row.group)) + " stream " + std::to_string(row.stream));
            }
            dialog_fixture::Press(window, kestrel::plant_ui::IDC_ELEMENT_UPDATE);
        }

        CDlgModelView& mv = *m.ModelView();
        ASSERT_TRUE(take_hold::MakeActive(&mv));
        for (int r = 1; r <= CDlgModelView::kRows; ++r) {
            const bool endN = mv.RowKey[r] == &m.pExog->Set[1] || mv.RowKey[r] == &m.pDest->Set[1];
            if (!endN && mv.RowNames[r][0] != '\0') continue;
            run.endN += endN;
            ++run.modelViewBoxes;
            TypeInto(dialog_fixture::Field(&mv, CDlgModelView::ValueId(r)), typing,
                     "model view row " + std::to_string(r) + " " + mv.RowNames[r]);
        }
        dialog_fixture::Press(&mv, kestrel::plant_ui::IDC_MODELVIEW_UPDATE);

        RunTo(m, theApp.m_dTime + 20.0);
        h.DeliverLaterMessages();
        EXPECT_TRUE(shelltest::Messages().empty()) << shelltest::Messages().front();
        shelltest::Messages().clear();
        EXPECT_EQ(m.pExog->Set[1], 0.0);
        EXPECT_EQ(m.pDest->Set[1], 0.0);
        run.values = Values(m);
        m.Glue().CloseAllWindows();
        mld::Shell::OnModelView(Panel(), 0, 0, 1);
    }
};

TEST_F(MldEndElementTest, EndsNAndUncaptionedBoxesTakeNoTypingAndTheRunIsTheTwins)
{
    Run twin, typed;
    ASSERT_NO_FATAL_FAILURE(RunWith(false, twin));
    ASSERT_NO_FATAL_FAILURE(RunWith(true, typed));
    // Each end's "N" in its window and in the model view.
    EXPECT_EQ(typed.endN, 4);
    // Exog: 7 Set, 8 Prop and 16 output boxes; each bed: the "ys" cell's three; more in Dest.
    EXPECT_GE(typed.windowBoxes, 2 + 31 + 2 * 3);
    EXPECT_EQ(typed.windowBoxes, twin.windowBoxes);
    EXPECT_EQ(typed.modelViewBoxes, twin.modelViewBoxes);
    EXPECT_TRUE(typed.values == twin.values) << "a typed key moved the plant";
}

}  // namespace
