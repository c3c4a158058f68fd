// Writes PNGs of the element dialogs (templates 131, 132, 153) and the model view into the
// build folder (look at them after a change) and checks that their controls lie inside the
// dialog and apart, and that the pictures are compiled in.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <QPixmap>
#include <cstdio>

#include "FieldFit.h"
#include "PlantUiFixture.h"
#include "plant/Plant_Block.h"
#include "plant/ui/DlgModelView.h"
#include "platform/dialogs/DialogTest.h"
#include "platform/dialogs/PictureControl.h"

using namespace plant_ui_fixture;
using kestrel::dialogs::PictureControl;
using kestrel::plant_ui::CDlgModelView;
using kestrel::plant_ui::CElementDialog;

namespace {

void Shoot(QWidget* dlg, const char* file)
{
    EXPECT_THAT(dialog_test::LayoutFaults(dlg), ::testing::IsEmpty());
    const QImage shot = dlg->grab().toImage();
    EXPECT_TRUE(shot.save(QString(KESTREL_SHOT_DIR "/") + file));
}

using PlantUiShot = PlantUiTest;

TEST_F(PlantUiShot, ElementDialogsOverTheirPictures)
{
    Network net;
    // A full junction: three inputs from three tanks, three outputs to the network.
    std::vector<std::unique_ptr<CPlantTank>> more;
    for (int i = 2; i <= 3; ++i) {
        more.push_back(std::make_unique<CPlantTank>());
        net.junction->ConnectInput(i, more.back().get(), 1);
    }
    for (int s = 2; s <= 3; ++s) {
        more.push_back(std::make_unique<CPlantTank>());
        more.back()->ConnectInput(1, net.junction.get(), s);
    }
    for (auto& t : more) {
        t->NSet = t->NProp = 8;
        for (int s = 1; s <= 30; ++s) t->NOutStrProp[s] = 8;
    }
    for (cPlantElement* e : net.All()) {
        e->NSet = e->NProp = 8;
        for (int s = 1; s <= 30; ++s) e->NOutStrProp[s] = 8;
    }
    net.junction->SetOutStrProp(1, 1, 123.456789);
    net.tank3->SetProp(5, 2.0 / 3.0);

    cPlantElement::ResetElementCount();
    CPlantBlock block;
    block.SetSet(1, 9);
    block.InitDefaults();
    block.NSet = 16;
    block.NProp = 18;
    block.ConnectInput(1, net.tank1.get(), 2);
    block.NoutStr = 9;   // the cells, as the adsorption application lays them out
    for (int s = 1; s <= 9; ++s) {
        block.NOutStrProp[s] = 5;
        for (int j = 1; j <= 5; ++j) block.SetOutStrProp(s, j, 0.1 * s + 0.01 * j);
    }

    struct Shot {
        cPlantElement* element;
        int index;
        const char* file;
    };
    for (const Shot s : {Shot{net.junction.get(), 2, "element_junction_131.png"},
                         Shot{net.tank3.get(), 3, "element_tank_132.png"},
                         Shot{&block, 1, "element_column_153.png"}}) {
        SCOPED_TRACE(s.file);
        CElementDialog* dlg = Open(*s.element, s.index);
        s.element->RefreshDialog();
        auto* picture = dlg->findChild<PictureControl*>();
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(picture->HasPicture()) << "the picture is compiled in";
        EXPECT_EQ(dlg->size(), QSize(840, 660));
        Shoot(dlg, s.file);
    }
    block.ReleaseDialog();
}

// The vessel of the tank window holds no drawn level (it would be the same for every tank):
// its inside is one colour from just under its top to just over its bottom, beside the groups.
TEST_F(PlantUiShot, TheTankWindowDrawsNoLevel)
{
    Network net;
    CElementDialog* dlg = Open(*net.tank3, 3);
    const QImage shot = dlg->grab().toImage();
    const auto at = [&](int u, int v) {
        return shot.pixelColor(kestrel::dialogs::DluToPixels(kestrel::dialogs::DlgRect{u, v, 1, 1}).topLeft());
    };
    // Right of the groups, left of the wall; under the top, over the third outlet's line.
    const QColor top = at(362, 52);
    for (int v : {100, 150, 200, 250, 300, 320}) EXPECT_EQ(at(362, v), top) << v;
}

TEST_F(PlantUiShot, PlacesFollowTheTemplates)
{
    Network net;
    CElementDialog* junction = Open(*net.junction, 2);
    CElementDialog* tank = Open(*net.tank3, 3);
    struct Case {
        CElementDialog* dlg;
        int id;
        kestrel::dialogs::DlgRect at;   // dialog units, as the templates give them
    };
    const Case cases[] = {
        {junction, 1, {194, 364, 50, 14}},    {junction, 261, {311, 364, 50, 14}},
        {junction, 157, {297, 15, 32, 14}},   {junction, 156, {211, 16, 81, 12}},
        {junction, 151, {299, 64, 25, 14}},   {junction, 179, {230, 330, 27, 14}},
        {junction, 330, {437, 371, 27, 14}},  {junction, 173, {94, 13, 25, 14}},
        {junction, 165, {299, 78, 25, 12}},   // 12 units above the next row: no taller
        {tank, 1, {205, 368, 50, 14}},        {tank, 2, {265, 368, 50, 14}},
        {tank, 157, {298, 11, 32, 14}},       {tank, 151, {311, 96, 25, 14}},
        {tank, 179, {243, 315, 27, 14}},      {tank, 409, {94, 368, 25, 14}},
        {tank, 197, {437, 16, 27, 14}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_NE(c.dlg->Control(c.id), nullptr);
        EXPECT_EQ(c.dlg->Control(c.id)->geometry(), kestrel::dialogs::DluToPixels(c.at));
    }
}

TEST_F(PlantUiShot, ModelView)
{
    bool open = true;
    auto* mv = new CDlgModelView(&open);
    const char* names[] = {"Level", "FlowSP", "Flow Max", "Conductance", "Area"};
    for (int r = 1; r <= CDlgModelView::kRows; ++r) {
        std::snprintf(mv->RowNames[r], sizeof mv->RowNames[r], "%s %d", names[r % 5], 10000 * (1 + r / 20) + 100 * r);
        mv->RowValues[r] = (r % 2 ? -1.0 : 1.0) * 1000.0 / (r + 2);
        mv->RowTakesValue[r] = r % 16 != 1;   // an element's title every 16 rows, read-only
    }
    mv->NeedFull = true;
    mv->Refresh();
    Shoot(mv, "model_view.png");
    kestrel::plant_ui::DestroyModelView(mv);
}

// The narrow value boxes of an element window and the model view's boxes show every number
// whole, with as many digits as fit (a value like 4.93355e-14 keeps its exponent), and
// give back the very value untouched; so do the boxes of a window scaled to a small screen.
TEST_F(PlantUiShot, ValueBoxesShowNumbersWhole)
{
    Network net;
    CElementDialog* dlg = Open(*net.tank3, 3);
    bool open = true;
    auto* mv = new CDlgModelView(&open);
    struct Box {
        const char* kind;
        kestrel::dialogs::NumberEdit* edit;
        int digits;   // owed where the exponent has two digits
    };
    const Box boxes[] = {{"element 25 units", dlg->Edit(151), 1},
                         {"element 27 units", dlg->Edit(179), 1},
                         {"model view", mv->Edit(CDlgModelView::ValueId(1)), 3}};
    for (const Box& b : boxes) {
        SCOPED_TRACE(b.kind);
        ASSERT_NE(b.edit, nullptr);
        for (double v : field_fit::WideValues()) field_fit::ExpectShowsFitted(b.edit, v, field_fit::DigitsOwed(v, b.digits));
    }
    // Scaled down to a small screen.
    dlg->FitInto(QRect(0, 0, 1024, 560));
    mv->FitInto(QRect(0, 0, 1024, 560));
    ASSERT_LT(dlg->Scale(), 1.0);
    for (const Box& b : boxes) {
        SCOPED_TRACE(testing::Message() << b.kind << " scaled");
        for (double v : field_fit::WideValues()) field_fit::ExpectShowsFitted(b.edit, v, 1);
    }
    kestrel::plant_ui::DestroyModelView(mv);
}

}  // namespace
