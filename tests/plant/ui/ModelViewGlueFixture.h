#pragma once
// A small network (tank 1 -> junction 2 -> tank 3) showing nothing, bound to a model-view glue
// through the fixture's own flags; the glue and model-view tests start from it.
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "PlantUiFixture.h"
#include "plant/ui/DlgModelView.h"
#include "plant/ui/ElementDialogLayout.h"
#include "plant/ui/ModelViewGlue.h"

namespace plant_ui_fixture {

using kestrel::plant_ui::CDlgModelView;
using kestrel::plant_ui::cModelViewGlue;

// The box of an element's own Set or Prop value k (no stream) in its window.
inline int FieldOf(kestrel::plant_ui::RowGroup group, int k)
{
    for (const kestrel::plant_ui::ElementRow& row : kestrel::plant_ui::ElementRows())
        if (row.group == group && row.stream == 0 && row.k == k) return row.valueId;
    return 0;
}

class ModelViewGlueFixture : public PlantUiTest {
protected:
    void SetUp() override
    {
        PlantUiTest::SetUp();
        net = std::make_unique<Network>();
        elements[1] = net->tank1.get();
        elements[2] = net->junction.get();
        elements[3] = net->tank3.get();
        for (cPlantElement* e : net->All()) ShowNothing(*e);
        glue = std::make_unique<cModelViewGlue>(Binding(namedOnly));
    }
    kestrel::plant_ui::cModelViewBinding Binding(bool named)
    {
        return {.elements = elements,
                .nElements = &n,
                .displayState = states,
                .modelViewOpen = &open,
                .entriesChanged = &entries,
                .namedOnly = named};
    }
    void TearDown() override
    {
        glue.reset();
        net.reset();
        PlantUiTest::TearDown();
    }
    static void ShowNothing(cPlantElement& e)
    {
        for (int i = 1; i <= cPlantElement::kMaxValues; ++i) e.SetShow[i] = e.PropShow[i] = false;
        for (auto& stream : e.OutStrPropShow)
            for (bool& show : stream) show = false;
    }
    CDlgModelView& Open()
    {
        glue->OpenModelView();
        open = true;
        return *glue->ModelView();
    }
    std::string Name(int r) { return glue->ModelView()->RowNames[r]; }
    // The rows as the user sees them: filled by a plant step, written at the display refresh.
    void ShowRows()
    {
        glue->PlantStepRefresh();
        glue->ExecuteWindowRequests();
    }
    // Texts typed into rows of the model view, then its Update.
    void TypeRows(std::initializer_list<std::pair<int, const char*>> typed)
    {
        CDlgModelView& mv = *glue->ModelView();
        for (const auto& [r, text] : typed) dialog_fixture::Type(&mv, CDlgModelView::ValueId(r), text);
        dialog_fixture::Press(&mv, kestrel::plant_ui::IDC_MODELVIEW_UPDATE);
    }

    std::unique_ptr<Network> net;
    cPlantElement* elements[cPlantElement::kMaxElements + 1] = {};
    int n = 3;
    int states[cPlantElement::kMaxElements + 1] = {};
    bool open = false, entries = false, namedOnly = false;
    std::unique_ptr<cModelViewGlue> glue;
};

}  // namespace plant_ui_fixture
