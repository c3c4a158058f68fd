#pragma once
// The application table: the shell reaches the 24 applications only through it, by
// application index 1..24. An application class is a plain class offering the ten
// operations Construct, Destroy, ExchangeIO, PrintHeader(FILE*), PrintLine(FILE*),
// UpdateTrends, UpdateDisplay, Start(rebuildOnly, firstTime), Step and
// CreatePanel(panel, dc), with the members m_pTitle and m_hPanel; no virtual functions.
// MakeAppRow turns one such object into a row of plain function pointers.
// Where the rows are registered: shell/AppTable.cpp.
#include <cstdint>
#include <cstdio>
#include <type_traits>

using AppHandle = std::uintptr_t;   // a display-library handle or drawing context in transit

struct AppRow {
    int nIndex = 0;                  // 1..24, 0 ends a list
    const char* pszCode = nullptr;   // "PID"
    int nCommand = 0;                // menu command selecting it
    void* pObject = nullptr;         // the application object
    void (*Construct)(void*) = nullptr;
    void (*Destroy)(void*) = nullptr;
    void (*ExchangeIO)(void*) = nullptr;
    void (*PrintHeader)(void*, FILE*) = nullptr;
    void (*PrintLine)(void*, FILE*) = nullptr;
    void (*UpdateTrends)(void*) = nullptr;
    void (*UpdateDisplay)(void*) = nullptr;
    void (*Start)(void*, bool rebuildOnly, bool firstTime) = nullptr;
    void (*Step)(void*) = nullptr;
    void (*CreatePanel)(void*, AppHandle panel, AppHandle dc) = nullptr;   // CreatePanel(panel, dc)
    void (*SetPanel)(void*, AppHandle panel) = nullptr;                    // m_hPanel = panel
    const char* (*Title)(void*) = nullptr;                                 // m_pTitle
};

namespace apptable_detail {

template <class To>
constexpr To FromHandle(AppHandle h)
{
    if constexpr (std::is_pointer_v<To>)
        return reinterpret_cast<To>(h);
    else
        return static_cast<To>(h);
}

template <class M> struct PanelArgs;
template <class C, class R, class P, class D> struct PanelArgs<R (C::*)(P, D)> {
    using Panel = P;
    using Dc = D;
};

template <class T> struct Ops {
    static T* Obj(void* p) { return static_cast<T*>(p); }
    static void Construct(void* p) { Obj(p)->Construct(); }
    static void Destroy(void* p) { Obj(p)->Destroy(); }
    static void ExchangeIO(void* p) { Obj(p)->ExchangeIO(); }
    static void PrintHeader(void* p, FILE* f) { Obj(p)->PrintHeader(f); }
    static void PrintLine(void* p, FILE* f) { Obj(p)->PrintLine(f); }
    static void UpdateTrends(void* p) { Obj(p)->UpdateTrends(); }
    static void UpdateDisplay(void* p) { Obj(p)->UpdateDisplay(); }
    static void Start(void* p, bool rebuildOnly, bool firstTime) { Obj(p)->Start(rebuildOnly, firstTime); }
    static void Step(void* p) { Obj(p)->Step(); }
    static void CreatePanel(void* p, AppHandle panel, AppHandle dc)
    {
        using A = PanelArgs<decltype(&T::CreatePanel)>;
        Obj(p)->CreatePanel(FromHandle<std::decay_t<typename A::Panel>>(panel),
                            FromHandle<std::decay_t<typename A::Dc>>(dc));
    }
    static void SetPanel(void* p, AppHandle panel)
    {
        Obj(p)->m_hPanel = FromHandle<std::decay_t<decltype(Obj(p)->m_hPanel)>>(panel);
    }
    static const char* Title(void* p) { return Obj(p)->m_pTitle; }
};

} // namespace apptable_detail

template <class T>
constexpr AppRow MakeAppRow(int index, const char* code, int command, T* object)
{
    using O = apptable_detail::Ops<T>;
    return AppRow{index, code, command, object,
                  &O::Construct, &O::Destroy, &O::ExchangeIO, &O::PrintHeader, &O::PrintLine,
                  &O::UpdateTrends, &O::UpdateDisplay, &O::Start, &O::Step, &O::CreatePanel,
                  &O::SetPanel, &O::Title};
}

// The row of the application at index 1..24, or nullptr when it is not present.
const AppRow* FindAppRow(int index);
// Test hook: the given row (kept by pointer) replaces the registered one at its
// index; nullptr as row removes the replacement again. ClearAppRowOverrides drops all.
void OverrideAppRow(int index, const AppRow* row);
void ClearAppRowOverrides();
// Hides the registered rows too, so that only overrides are seen (tests of an empty table).
void HideRegisteredApps(bool hide);
