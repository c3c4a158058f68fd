#include "plant/ui/WindowEdits.h"

#include <algorithm>
#include <vector>

namespace kestrel::plant_ui {

namespace {

// A few values at a time: the rows of one Update.
std::vector<const double*>& Edits()
{
    static auto* edits = new std::vector<const double*>;
    return *edits;
}

}  // namespace

void NoteWindowEdit(const double* value)
{
    if (!IsWindowEdit(value)) Edits().push_back(value);
}

bool IsWindowEdit(const double* value)
{
    return std::find(Edits().begin(), Edits().end(), value) != Edits().end();
}

void ClearWindowEdits() { Edits().clear(); }

}  // namespace kestrel::plant_ui
