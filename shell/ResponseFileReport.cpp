#include "shell/ResponseFileReport.h"

#include <set>
#include <string>

#include "control/ResponseTable.h"
#include "control/StepResponseModel.h"
#include "daq/MessageBox.h"

namespace {

// Every restart reads the file again; RESET must not raise the same box each time.
std::set<std::string>& Reported()
{
    static std::set<std::string> names;
    return names;
}

void Report(const char* fileName)
{
    if (!Reported().insert(fileName).second) return;
    std::string text = "\"" + std::string(fileName) +
                       "\" could not be read fully (a value is missing or is not a number): "
                       "the model uses zero for the rest of its responses.";
    KMessageBox(text.c_str());
}

} // namespace

void InstallResponseFileReport()
{
    SetResponseFileReport(Report);
    SetResponseMessage(KMessageBox);
}
void ForgetReportedResponseFiles() { Reported().clear(); }
