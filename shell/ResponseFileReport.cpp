/*
 * Hooks the response-model library's two message callbacks to messages said after the current
 * event; read-failure reports pass through a set of file names that ForgetReportedResponseFiles
 * clears.
 */
#include "shell/ResponseFileReport.h"

#include <set>
#include <string>

#include "control/ResponseTable.h"
#include "control/StepResponseModel.h"
#include "shell/LaterMessage.h"

namespace {

// Every restart reads the file again; RESET must not raise the same box each time.
std::set<std::string>& Reported()
{
    static std::set<std::string> names;
    return names;
}

void Report(const char* fileName)
{
    // A name already in the set makes insert fail, so each file is said once until cleared.
    if (!Reported().insert(fileName).second) return;
    SayAfterThisEvent("\"" + std::string(fileName) +
                      "\" could not be read fully (a value is missing or is not a number): "
                      "the model uses zero for the rest of its responses.");
}

void SayStepTableMessage(const char* text) { SayAfterThisEvent(text); }

} // namespace

void InstallResponseFileReport()
{
    SetResponseFileReport(Report);
    SetResponseMessage(SayStepTableMessage);
}
void ForgetReportedResponseFiles() { Reported().clear(); }
