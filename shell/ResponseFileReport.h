#pragma once
// Tells the user, once per file while an application runs, that a step-response file could
// not be read fully (the model then uses zero for the coefficients not read). Installed by
// the application object; a new selection of an application may tell again. Also installs
// the message box as the DMC step tables' messages (cResponseTable).
void InstallResponseFileReport();
void ForgetReportedResponseFiles();
