#include "plant/ui/ElementDialogHook.h"

#include <QApplication>
#include <QPointer>
#include <algorithm>
#include <vector>

#include "plant/Plant_MixSplit.h"
#include "plant/ui/ElementDialog.h"

namespace kestrel::plant_ui {

namespace {

// The element's side of its dialog: owns the window and deletes it only while the
// QApplication exists (the process is ending otherwise).
class ElementDialogHandle final : public cElementDialog {
public:
    explicit ElementDialogHandle(cPlantElement& element) : m_element(element) { Live().push_back(&element); }

    ~ElementDialogHandle() override
    {
        std::erase(Live(), &m_element);
        if (QApplication::instance()) delete m_pWindow.data();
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
        if (m_pWindow) m_pWindow->Refresh();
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
        connected = true;
    }
}

void ReleaseElementDialogs()
{
    const std::vector<cPlantElement*> live = ElementDialogHandle::Live();
    for (cPlantElement* e : live) e->ReleaseDialog();
}

CElementDialog* ElementDialogWindow(const cPlantElement& element)
{
    const auto* handle = dynamic_cast<const ElementDialogHandle*>(element.Dialog());
    return handle ? handle->Window() : nullptr;
}

}  // namespace kestrel::plant_ui
