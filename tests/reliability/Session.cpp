#include "Session.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "shell/kestrel.h"

namespace reliability {

Session::Session(int index, bool withData) : m_index(index)
{
    if (withData) {
        CopyAllData();
        Select();
    }
}

void Session::Select()
{
    // The shell sliders are found on a first selection; EXIT, and a fresh selection starts
    // the application as the user would get it.
    // The roles are the same at every selection of the application, so they are found once
    // per process.
    static std::map<int, std::vector<ControlInfo>> known;
    if (auto it = known.find(m_index); it != known.end()) {
        m_controls = it->second;
    } else {
        m_h.Select(m_index);
        Refresh();
        m_controls = known[m_index] = ClassifyControls(m_panel);
        if (const int exit = Button("EXIT")) {
            m_panel.Click(exit);
            m_h.Advance(1);
            m_h.Tick();
        }
        m_h.DeliverLaterMessages();   // what that selection said is said before the count
    }
    m_counter = std::make_unique<StepCounter>(m_index);
    m_stepsOutsideTicks = 0;
    m_messagesBefore = shelltest::Messages().size();
    m_h.Select(m_index);
    Refresh();
    m_h.DeliverLaterMessages();
    m_counter->Take();
}

int Session::SourceSwitch() const
{
    if (const int id = m_panel.FindSwitch("MODEL f/b")) return id;
    return m_panel.FindSwitch("MODEL");
}

int Session::SourcePosition(int source) const
{
    static const char* const kNames[] = {"MODEL", "ENTRY", "PLANT"};
    const int id = SourceSwitch();
    const kestrel::display::Panel* p = m_panel.Data();
    if (id == 0 || !p || source < 0 || source > 2) return -1;
    for (const auto& c : p->controls) {
        if (c->id != id) continue;
        for (int k = 0; k < c->positions && k < static_cast<int>(c->labels.size()); ++k)
            if (c->labels[static_cast<std::size_t>(k)].startsWith(QLatin1String(kNames[source]))) return k;
    }
    return -1;
}

void Session::Refresh()
{
    // The first paint of the newest view's page (after a span change, a new page).
    m_h.BuildPanel();
    m_panel = PanelDriver();
    m_page = theApp.m_hPage;
}

int Session::Slider(SliderRole role) const
{
    for (const ControlInfo& c : m_controls)
        if (c.role == role) return c.id;
    return 0;
}

double Session::TopSpeed() const
{
    for (const ControlInfo& c : m_controls)
        if (c.role == SliderRole::Speed) return c.hi;
    return std::max(1.0, theApp.m_dSpeed);
}

long Session::Tick(int seconds)
{
    if (m_counter) m_stepsOutsideTicks += m_counter->Take();
    m_h.Advance(seconds);
    m_h.Tick();
    if (theApp.GetAppIndex() == m_index && (theApp.m_hPage != m_page || !m_panel.Valid())) Refresh();
    m_h.DeliverLaterMessages();   // as the event loop between ticks says them
    return m_counter ? m_counter->Take() : 0;
}

long Session::BurstBound(int seconds) const
{
    const double step = theApp.m_dStep > 0 ? theApp.m_dStep : 1.0;
    return static_cast<long>(std::ceil(TopSpeed() * (seconds + 3) / step)) + 2;
}

std::string Session::CheckPanel()
{
    std::string what;
    if (!m_panel.ReadoutsFinite(&what)) return what;
    if (!m_panel.SetsWithinCapacity(&what)) return what;
    if (!m_panel.NewTrendRecordsFinite(m_trendSeen, &what)) return what;
    for (int k = 0; k < kMaxOutputs; ++k)
        if (!std::isfinite(theApp.m_dOut[k])) return "output " + std::to_string(k) + " is not finite";
    if (!std::isfinite(theApp.m_dTime)) return "simulated time is not finite";
    return {};
}

}  // namespace reliability
