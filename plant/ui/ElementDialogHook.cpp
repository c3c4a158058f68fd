#include "plant/ui/ElementDialogHook.h"

#include <QApplication>
#include <QPointer>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "plant/Plant_MixSplit.h"
#include "plant/ui/ElementDialog.h"

namespace kestrel::plant_ui {

namespace {

// Set once the process has begun to exit: a window is no longer deleted then (the toolkit's
// own statics may already be gone in a process that never left its event loop, a test).
bool& ProcessEnding()
{
    static bool ending = false;
    return ending;
}

// The element's side of its dialog: owns the window and deletes it only while the
// QApplication exists (the process is ending otherwise).
class ElementDialogHandle final : public cElementDialog {
public:
    explicit ElementDialogHandle(cPlantElement& element) : m_element(element) { Live().push_back(&element); }

    ~ElementDialogHandle() override
    {
        std::erase(Live(), &m_element);
        if (QApplication::instance() && !ProcessEnding()) delete m_pWindow.data();
    }

    void Open(const std::string& title) override
    {
        if (!m_pWindow) m_pWindow = new CElementDialog(m_element, TemplateOf(m_element));
        m_pWindow->Open(QString::fromStdString(title));
    }
    void Close() override
    {
        if (m_pWindow) m_pWindow->CloseWithoutReading();
    }
    void CloseWindow() override
    {
        if (m_pWindow) m_pWindow->OnClose();
    }
    void Refresh() override
    {
        if (m_bDeferred)
            m_bPending = true;
        else if (m_pWindow)
            m_pWindow->Refresh();
    }
    void Defer() { m_bDeferred = true; }
    void ShowPending()
    {
        if (m_bPending && m_pWindow) m_pWindow->Refresh();
        m_bPending = false;
    }

    CElementDialog* Window() const { return m_pWindow.data(); }

    // Elements whose dialog hook exists. Never destroyed: elements may end after static
    // destruction has begun (the applications are destroyed with the application object).
    static std::vector<cPlantElement*>& Live()
    {
        static auto* live = new std::vector<cPlantElement*>;
        return *live;
    }

private:
    static int TemplateOf(const cPlantElement& e)
    {
        const auto* junction = dynamic_cast<const CPlantMixSplit*>(&e);
        return junction ? junction->DialogTemplate : CPlantMixSplit::kJunctionTemplate;
    }

    cPlantElement& m_element;
    QPointer<CElementDialog> m_pWindow;
    bool m_bDeferred = false;   // a refresh only marks the window; its owner calls ShowPending
    bool m_bPending = false;
};

cElementDialog* MakeHandle(cPlantElement& element)
{
    return new ElementDialogHandle(element);
}

}  // namespace

void RegisterElementDialogs()
{
    cPlantElement::DialogFactory = MakeHandle;
    static bool connected = false;
    if (!connected && QCoreApplication::instance()) {
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, ReleaseElementDialogs);
        // Runs before the applications (and their elements) are destroyed.
        std::atexit([] { ProcessEnding() = true; });
        connected = true;
    }
}

void ReleaseElementDialogs()
{
    const std::vector<cPlantElement*> live = ElementDialogHandle::Live();
    for (cPlantElement* e : live) e->ReleaseDialog();
}

void DeferElementDialogRefresh(const cPlantElement& element)
{
    if (auto* handle = dynamic_cast<ElementDialogHandle*>(element.Dialog())) handle->Defer();
}

void ShowPendingElementDialog(const cPlantElement& element)
{
    if (auto* handle = dynamic_cast<ElementDialogHandle*>(element.Dialog())) handle->ShowPending();
}

CElementDialog* ElementDialogWindow(const cPlantElement& element)
{
    const auto* handle = dynamic_cast<const ElementDialogHandle*>(element.Dialog());
    return handle ? handle->Window() : nullptr;
}

}  // namespace kestrel::plant_ui
