/*
 * Base element of a plant network. Each constructor numbers the element from a shared counter,
 * derives its tag and fills in defaults, and ConnectInput records a link on both elements. Values
 * live in 1-based Set, Prop and per-stream output arrays, and rules and writers declared per value
 * address decide through Typed and ReadOnlyReason which values may be typed. The default Integrate
 * passes values along links, dialogs come from a static factory hook, and NormaliseValueCounts
 * gives every element one common value count.
 */
#include "plant/PlantElement.h"

#include "plant/InternalCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

// Only constructions change it; nothing shown lowers it, so numbers are not reused after an
// element is destroyed.
int cPlantElement::ElementCount = 0;
ElementDialogFactory cPlantElement::DialogFactory = nullptr;

// Writes the name, a blank and the decimal tag, cutting the name so the result fits kNameLength
// characters plus the terminator. With tag 30000 (five digits), at most kNameLength - 6 name
// characters are kept. A null or empty name gives an empty string with no tag.
void FormatTaggedName(char (&dest)[cPlantElement::kNameLength + 1], const char* name, int tag)
{
    if (!name || !*name) {
        dest[0] = '\0';
        return;
    }
    char digits[16];
    const int nDigits = std::snprintf(digits, sizeof digits, "%d", tag);
    // Room for the name part: the whole length less the blank and the tag.
    std::size_t room = cPlantElement::kNameLength - 1 - static_cast<std::size_t>(nDigits);
    const std::size_t nName = std::min(std::strlen(name), room);
    std::memcpy(dest, name, nName);
    dest[nName] = ' ';
    std::memcpy(dest + nName + 1, digits, static_cast<std::size_t>(nDigits) + 1);
}

cPlantElement::cPlantElement()
{
    ++ElementCount;
    ElementNumber = ElementCount;
    // The third element built gets number 3 and tag 30000. The default names set in BaseDefaults
    // embed this tag, so Tag must be set before BaseDefaults runs.
    Tag = ElementCount * 10000;
    NinStr = NoutStr = 0;
    DialogOpen = DialogUpdating = false;
    DialogFullRefresh = ShowSelectionChanged = true;
    BaseDefaults();
}

cPlantElement::~cPlantElement()
{
    ReleaseDialog();
}

cValueRange cPlantElement::SetRange(int) const { return {}; }
cValueRange cPlantElement::PropRange(int) const { return {}; }
cValueRange cPlantElement::OutStrPropRange(int, int) const { return {}; }

namespace {

// A declaration for a value replaces the one made before for the same value.
template <class Entry, class What>
void Declare(std::vector<Entry>& list, const double* value, What Entry::*field, const What& what)
{
    // Linear search by address keeps at most one entry per value, and the first declaration fixes
    // its position in the list.
    for (Entry& e : list)
        if (e.value == value) {
            e.*field = what;
            return;
        }
    list.push_back({value, what});
}

} // namespace

void cPlantElement::SetValueRule(const double* value, const cValueRange& range)
{
    Declare(m_valueRules, value, &ValueRule::range, range);
}

void cPlantElement::SetValueWriter(const double* value, const cValueWriter& writer)
{
    Declare(m_valueWriters, value, &ValueWriter::writer, writer);
}

std::string cPlantElement::ReadOnlyReason(const double* value) const
{
    // Only a writer that is on and has a why callback supplies its own text; every other case gets
    // the fixed text.
    for (const ValueWriter& w : m_valueWriters)
        if (w.value == value && w.writer.On() && w.writer.why) return w.writer.why();
    return "the program writes it at every step";
}

cValueRange cPlantElement::Typed(const double* value, const cValueRange& kind, const char* name) const
{
    // The element's own rule for this address replaces kind entirely; the read-only flag is then
    // widened back from kind and from any writer that is on. Example: a rule marking a value
    // writable still yields read-only when kind.held is set. name must not be null.
    cValueRange typed = kind;
    for (const ValueRule& r : m_valueRules)
        if (r.value == value) {
            typed = r.range;
            break;
        }
    // A result of the element's own step, or a value its build holds, stays so whatever the
    // application's rule says; a value without a name is nobody's to type.
    typed.readOnly = typed.readOnly || kind.readOnly || kind.held || name[0] == '\0';
    for (const ValueWriter& w : m_valueWriters)
        if (w.value == value && w.writer.On()) typed.readOnly = true;
    return typed;
}

void cPlantElement::BaseDefaults()
{
    for (int i = 1; i <= kMaxStreams; ++i) {
        InElem[i] = OutElem[i] = nullptr;
        InElemOutIdx[i] = OutElemInIdx[i] = 0;
    }
    for (int i = 1; i <= kMaxValues; ++i) {
        Set[i] = Prop[i] = 0.0;
        SetShow[i] = PropShow[i] = true;
    }
    for (int s = 1; s <= kMaxStreams; ++s) {
        NOutStrProp[s] = 1;
        for (int j = 1; j <= kMaxValues; ++j) {
            OutStrProp[s][j] = 0.0;
            OutStrPropShow[s][j] = true;
        }
    }
    SetName("Element");
    for (int i = 1; i <= kMaxValues; ++i) {
        SetSetName(i, "Set");
        SetPropName(i, "Prop");
    }
    for (int s = 1; s <= kMaxStreams; ++s) {
        SetOutStrName(s, "OutStr");
        for (int j = 1; j <= kMaxValues; ++j)
            SetOutStrPropName(s, j, "OutStrProp");
    }
}

// ---------------------------------------------------------------- element operations

void cPlantElement::InitDefaults()
{
    BaseDefaults();
}

void cPlantElement::CalcFlowLimits(double) {}

void cPlantElement::Integrate(double)
{
    // Pass-through: a source passes its Set values on stream 1, otherwise input i feeds output i.
    if (NinStr == 0) {
        for (int j = 1; j <= kMaxValues; ++j)
            OutStrProp[1][j] = Set[j];
        return;
    }
    // An input without a source leaves its output stream as it was; the step length is not used.
    for (int i = 1; i <= kMaxStreams; ++i) {
        const cPlantElement* src = InElem[i];
        if (!src)
            continue;
        for (int j = 1; j <= kMaxValues; ++j)
            OutStrProp[i][j] = src->OutStrProp[InElemOutIdx[i]][j];
    }
}

void cPlantElement::ShowDialog(int) {}
void cPlantElement::CloseDialog() {}
void cPlantElement::CloseDialogWindow() {}
void cPlantElement::OnDialogCommand133() {}
void cPlantElement::RefreshDialog() {}
void cPlantElement::OnDialogCommand260() {}
void cPlantElement::Simulate(double) {}

cMatrix& cPlantElement::GetTransitionPower(int, int)
{
    return NoMatrix;
}

cMatrix& cPlantElement::GetForcedResponse(int, int)
{
    return NoMatrix;
}

// ---------------------------------------------------------------- connection

void cPlantElement::ConnectInput(int iInputTo, cPlantElement* source, int iOutput)
{
    // Reconnecting the highest input is reported, then done all the same.
    InternalCheck(iInputTo != NinStr, "PlantElement", "iInputTo != NinStr");
    // NinStr follows the highest input index connected, so lower inputs may stay without a source:
    // connecting only input 3 gives NinStr 3.
    if (iInputTo > NinStr)
        NinStr = iInputTo;
    InElem[iInputTo] = source;
    // UseOutput raises the source's output count to cover iOutput and returns it unchanged, so the
    // stream read is the one named here.
    InElemOutIdx[iInputTo] = source->UseOutput(iOutput);
    // Records the link on the source side too, so the source knows which element and which of its
    // inputs it feeds.
    source->SetOutElem(iOutput, this);
    source->SetOutElemInIdx(iOutput, iInputTo);
}

int cPlantElement::UseOutput(int iOutput)
{
    InternalCheck(iOutput != NoutStr, "PlantElement", "iOutput != NoutStr");
    if (iOutput > NoutStr)
        NoutStr = iOutput;
    return iOutput;
}

// ---------------------------------------------------------------- values and names

void cPlantElement::ExchangeSet(bool read, int i, double& v)
{
    if (read)
        v = Set[i];
    else
        Set[i] = v;
}

void cPlantElement::SetPropWithinRange(int i, double v)
{
    // Prop[i] takes the range's nearest value to v; when that is NaN, Prop[i] keeps its old value.
    const double within = PropRange(i).Nearest(v);
    if (!std::isnan(within))
        Prop[i] = within;
}

void cPlantElement::ExchangeOutStrProp(bool read, int s, int j, double& v)
{
    if (read)
        v = OutStrProp[s][j];
    else
        OutStrProp[s][j] = v;
}

void cPlantElement::SetName(const char* name)
{
    FormatTaggedName(ElementName, name, Tag);
}

void cPlantElement::SetSetName(int i, const char* name)
{
    FormatTaggedName(SetNames[i], name, SetTag(i));
}

void cPlantElement::SetPropName(int i, const char* name)
{
    FormatTaggedName(PropNames[i], name, PropTag(i));
}

void cPlantElement::SetOutStrName(int s, const char* name)
{
    FormatTaggedName(OutStrNames[s], name, OutStrTag(s));
}

void cPlantElement::SetOutStrPropName(int s, int j, const char* name)
{
    FormatTaggedName(OutStrPropNames[s][j], name, OutStrTag(s) + j);
}

void cPlantElement::ClearNames()
{
    ElementName[0] = '\0';
    for (int i = 1; i <= kMaxValues; ++i)
        SetNames[i][0] = PropNames[i][0] = '\0';
    for (int s = 1; s <= kMaxStreams; ++s) {
        OutStrNames[s][0] = '\0';
        for (int j = 1; j <= kMaxValues; ++j)
            OutStrPropNames[s][j][0] = '\0';
    }
}

// ---------------------------------------------------------------- dialog hook

void cPlantElement::OpenDialog(const char* prefix, int index, const char* caption)
{
    // Prefix Tank, index 3 and caption Level give "Tank3 : Level". prefix and caption must not be
    // null.
    sDialogTitle = std::string(prefix) + std::to_string(index) + " : " + caption;
    const bool wasOpen = DialogOpen;
    // The dialog object is created once and then reused. Without a factory there is none, yet the
    // element is still marked open.
    if (!pDialog && DialogFactory)
        pDialog = DialogFactory(*this);
    // The window's initial exchange sees the flags as they stand; the next refresh is a full one.
    if (pDialog)
        pDialog->Open(sDialogTitle);
    DialogOpen = true;
    // A dialog already open is only raised: a full refresh would overwrite what is being typed.
    if (!wasOpen)
        DialogFullRefresh = true;
}

void cPlantElement::ReleaseDialog()
{
    // Nulling the pointer lets a later OpenDialog create a fresh dialog through the factory; the
    // destructor also calls this.
    delete pDialog;
    pDialog = nullptr;
    DialogOpen = false;
}

void NormaliseValueCounts(cPlantElement* const* elements, int n)
{
    // The common count is the highest index holding a defined value in any element, and never
    // below 2. Output values are scanned from index 3 because indices 1 and 2 cannot raise it.
    // Example: one element with Set[5] defined and the rest up to 3 gives all of them 5.
    int m = 2;
    for (int k = 1; k <= n; ++k) {
        const cPlantElement* e = elements[k];
        for (int s = 1; s <= e->NoutStr; ++s)
            for (int j = 3; j <= cPlantElement::kMaxValues; ++j)
                if (IsDefined(e->OutStrProp[s][j]))
                    m = std::max(m, j);
        for (int j = 1; j <= cPlantElement::kMaxValues; ++j) {
            if (IsDefined(e->Set[j]))
                m = std::max(m, j);
            if (IsDefined(e->Prop[j]))
                m = std::max(m, j);
        }
    }
    for (int k = 1; k <= n; ++k) {
        cPlantElement* e = elements[k];
        e->NProp = m;
        e->NSet = m;
        for (int s = 1; s <= e->NoutStr; ++s)
            e->NOutStrProp[s] = m;
    }
}
