#pragma once
// Tells the user, once per file while an application runs, that a step-response file could
// not be read fully (the model then uses zero for the coefficients not read). Installed by
// the application object; a new selection of an application may tell again. Also says the
// DMC step tables' messages (cResponseTable).
//
// The files are read inside a selection, a RESET or a tick (a rebuild): every message is said
// once that event has finished (shell/LaterMessage.h).
void InstallResponseFileReport();
void ForgetReportedResponseFiles();
