// The application object: construction and destruction of the applications, dispatch
// of Start and Step, and the data-acquisition services.
#include "shell/kestrel.h"

#include "shell/DataFileReport.h"

CKestrelApp theApp;

CKestrelApp::CKestrelApp()
{
    InstallDataFileReports();
    for (int i = 1; i <= 24; ++i)
        if (const AppRow* r = FindAppRow(i)) r->Construct(r->pObject);
}

CKestrelApp::~CKestrelApp()
{
    CloseRunLog();
    // Every handle still held goes back to the driver, whether or not a log was open.
    ReleaseBoardHandles();
    for (int i = 24; i >= 1; --i)
        if (const AppRow* r = FindAppRow(i)) r->Destroy(r->pObject);
}

void CKestrelApp::StartApp(bool rebuildOnly, bool firstTime)
{
    if (const AppRow* r = FindAppRow(GetAppIndex())) r->Start(r->pObject, rebuildOnly, firstTime);
}

void CKestrelApp::StepApp()
{
    if (const AppRow* r = FindAppRow(GetAppIndex())) r->Step(r->pObject);
}

void CKestrelApp::CloseRunLog()
{
    if (m_pLog) {
        std::fflush(m_pLog);
        std::fclose(m_pLog);
        m_pLog = nullptr;
    }
}

void CKestrelApp::ConfigureIO() { ConfigureBoards(); }

void CKestrelApp::ReadInputs()
{
    if (!m_bFileIO) ReadBoardInputs();
}

void CKestrelApp::WriteOutputs()
{
    if (!m_bFileIO) WriteBoardOutputs();
}
