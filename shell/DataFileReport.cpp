#include "shell/DataFileReport.h"

#include <set>
#include <string>

#include "control/ResponseTable.h"
#include "control/StepResponseModel.h"
#include "daq/BoardExchange.h"
#include "platform/display/Chart.h"
#include "platform/messages/LaterMessage.h"

namespace {

// Every restart reads a response file again, every page rebuild its picture: RESET must not
// say the same file each time.
std::set<std::string>& Reported()
{
    static std::set<std::string> names;
    return names;
}

void SayOnce(const char* fileName, const char* what)
{
    if (!Reported().insert(fileName).second) return;
    kestrel::dialogs::SayAfterThisEvent("\"" + std::string(fileName) + "\" could not be read" + what);
}

void ReportResponseFile(const char* fileName)
{
    SayOnce(fileName, " fully (a value is missing or is not a number): the model uses zero for the "
                      "rest of its responses.");
}

void ReportPicture(const char* fileName)
{
    SayOnce(fileName, " (the file is missing or damaged): the page shows no process picture.");
}

void SayStepTableMessage(const char* text) { kestrel::dialogs::SayAfterThisEvent(text); }

// What the last configuration of the boards could not do, "" when it went well. Every PLANT f/b
// and RESET configures the boards again: a board that keeps failing the same way is said once.
std::string& BoardFailure()
{
    static std::string failure;
    return failure;
}

void ReportBoards(const std::string& failure)
{
    if (!failure.empty() && failure != BoardFailure()) kestrel::dialogs::SayAfterThisEvent(failure);
    BoardFailure() = failure;
}

} // namespace

void InstallDataFileReports()
{
    SetResponseFileReport(ReportResponseFile);
    SetResponseMessage(SayStepTableMessage);
    SetPagePictureReport(ReportPicture);
    SetBoardReport(ReportBoards);
}
void ForgetReportedDataFiles()
{
    Reported().clear();
    BoardFailure().clear();
}
