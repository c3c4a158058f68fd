#pragma once
// A small tank network for the element dialog tests, built as the network builders do:
// tank 1 (a source) feeds junction 2, which feeds tank 3 (a sink); every element has the same
// value counts. The dialogs are registered; their messages are recorded (DialogFixture.h).
#include <QCoreApplication>
#include <memory>

#include "DialogFixture.h"
#include "plant/Plant_MixSplit.h"
#include "plant/Plant_Tank.h"
#include "plant/ui/ElementDialog.h"
#include "plant/ui/ElementDialogHook.h"

namespace plant_ui_fixture {

struct Network {
    std::unique_ptr<CPlantTank> tank1;
    std::unique_ptr<CPlantMixSplit> junction;
    std::unique_ptr<CPlantTank> tank3;

    Network()
    {
        cPlantElement::ResetElementCount();
        tank1 = std::make_unique<CPlantTank>();
        junction = std::make_unique<CPlantMixSplit>();
        tank3 = std::make_unique<CPlantTank>();
        junction->ConnectInput(1, tank1.get(), 1);
        tank3->ConnectInput(1, junction.get(), 1);
        for (cPlantElement* e : All()) {
            e->NSet = 5;
            e->NProp = 5;
            for (int s = 1; s <= cPlantElement::kMaxStreams; ++s) e->NOutStrProp[s] = 5;
        }
    }
    ~Network()
    {
        // The windows go with their elements.
        for (cPlantElement* e : All())
            if (e) e->ReleaseDialog();
    }
    std::array<cPlantElement*, 3> All() const { return {tank1.get(), junction.get(), tank3.get()}; }
};

// Opens the element's dialog as its application's element table number index.
inline kestrel::plant_ui::CElementDialog* Open(cPlantElement& e, int index)
{
    e.ShowDialog(index);
    return kestrel::plant_ui::ElementDialogWindow(e);
}

class PlantUiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dialog_fixture::App();
        kestrel::plant_ui::RegisterElementDialogs();
    }
    void TearDown() override
    {
        // A message said after the event (the model view's fill) is said within this test, where
        // the message guard fails the test unless it looked at it; never in a later test.
        QCoreApplication::sendPostedEvents(QCoreApplication::instance(), QEvent::MetaCall);
    }
};

}  // namespace plant_ui_fixture
