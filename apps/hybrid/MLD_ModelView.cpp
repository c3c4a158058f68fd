// MLD's model view and element windows.
#include "apps/hybrid/MLD.h"

#include "plant/PlantElement.h"
#include "shell/kestrel.h"

void cMLD::OpenModelView() {}
void cMLD::CloseModelView() {}

void cMLD::ShowElementDialog(int e)
{
    if (e >= 1 && e <= NElements && Elements[e])
        Elements[e]->ShowDialog(e);
}

void cMLD::CloseElementDialog(int e)
{
    if (e >= 1 && e <= NElements && Elements[e])
        Elements[e]->CloseDialog();
}

int cMLD::FillModelViewNames() { return 0; }
int cMLD::FillModelViewValues() { return 0; }
int cMLD::ApplyModelViewEdits() { return 0; }

int cMLD::GetElementDisplayState(int e)
{
    return e >= 1 && e <= NElements ? ElementDisplayState[e] : -1;
}

void cMLD::SetElementDisplayState(int e, int state)
{
    ElementDisplayState[e] = state;
}

void cMLD::SetModelViewOpen(bool open) { theApp.m_bModelViewOpen = open; }
bool cMLD::IsModelViewOpen() const { return theApp.m_bModelViewOpen; }
void cMLD::PollModelViewToggle() {}
void cMLD::PollModelViewEdits() {}
void cMLD::RefreshModelView() {}
