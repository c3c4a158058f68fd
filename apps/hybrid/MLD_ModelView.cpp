// MLD's model view and element windows: the operations of the shared glue, which MLD
// binds to its element table with named rows only (Construct).
#include "apps/hybrid/MLD.h"

void cMLD::OpenModelView() { ModelViewGlue->OpenModelView(); }
void cMLD::CloseModelView() { ModelViewGlue->CloseModelView(); }
void cMLD::ShowElementDialog(int e) { ModelViewGlue->ShowElementDialog(e); }
void cMLD::CloseElementDialog(int e) { ModelViewGlue->CloseElementDialog(e); }
int cMLD::FillModelViewRows() { return ModelViewGlue->FillModelViewRows(); }
void cMLD::ApplyModelViewEdits() { ModelViewGlue->ApplyModelViewEdits(); }
int cMLD::GetElementDisplayState(int e) { return ModelViewGlue->GetElementDisplayState(e); }
void cMLD::SetElementDisplayState(int e, int state) { ModelViewGlue->SetElementDisplayState(e, state); }
void cMLD::SetModelViewOpen(bool open) { ModelViewGlue->SetModelViewOpen(open); }
bool cMLD::IsModelViewOpen() const { return ModelViewGlue->IsModelViewOpen(); }
void cMLD::PollModelViewToggle() { ModelViewGlue->PollModelViewToggle(); }
