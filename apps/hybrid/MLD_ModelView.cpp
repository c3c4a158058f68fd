// MLD's model view and element windows: the plant-element glue over the four elements, with
// only the named values listed (the first start names just the values MLD uses).
#include "apps/hybrid/MLD.h"

#include "plant/PlantElement.h"
#include "plant/ui/ModelViewGlue.h"
#include "shell/kestrel.h"

using kestrel::plant_ui::cModelViewGlue;

cModelViewGlue& cMLD::Glue()
{
    if (!pGlue)
        pGlue = new cModelViewGlue({Elements, &NElements, ElementDisplayState, &theApp.m_bModelViewOpen,
                                    &ModelViewEdited, &EntriesChanged, true});
    return *pGlue;
}

void cMLD::OpenModelView()
{
    Glue().OpenModelView();
    pModelView = Glue().ModelView();
}

void cMLD::CloseModelView() { Glue().CloseModelView(); }

void cMLD::CloseAllWindows() { Glue().CloseAllWindows(); }

void cMLD::ReleaseModelView()
{
    delete pGlue;   // releases its model view
    pGlue = nullptr;
    pModelView = nullptr;
}

void cMLD::ShowElementDialog(int e) { Glue().ShowElementDialog(e); }
void cMLD::CloseElementDialog(int e) { Glue().CloseElementDialog(e); }
int cMLD::FillModelViewNames() { return Glue().FillModelViewNames(); }
int cMLD::FillModelViewValues() { return Glue().FillModelViewValues(); }
int cMLD::ApplyModelViewEdits() { return Glue().ApplyModelViewEdits(); }
int cMLD::GetElementDisplayState(int e) { return Glue().GetElementDisplayState(e); }
void cMLD::SetElementDisplayState(int e, int state) { Glue().SetElementDisplayState(e, state); }
void cMLD::SetModelViewOpen(bool open) { theApp.m_bModelViewOpen = open; }
bool cMLD::IsModelViewOpen() const { return theApp.m_bModelViewOpen; }
void cMLD::PollModelViewToggle() { Glue().PollModelViewToggle(); }
void cMLD::PollModelViewEdits() { Glue().PollModelViewEdits(); }
// The refresh and both polls of one plant interval (the polls after it find nothing more).
void cMLD::RefreshModelView() { Glue().PlantStepRefresh(); }
