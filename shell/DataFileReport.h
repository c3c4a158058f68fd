#pragma once
// Tells the user, once per file while an application runs, that a data file of the working
// folder could not be read: a step-response file read short (the model then uses zero for the
// coefficients not read), or a page's process picture (the page then shows none). Also says
// the DMC step tables' messages (cResponseTable), and what a configuration of the boards could
// not do (daq/BoardExchange.h): once, again when it changes or when it comes back after a
// configuration that went well. Installed by the application object; a new selection of an
// application may tell again.
//
// The files are read inside a selection, a RESET, a tick (a rebuild) or a page's first paint,
// the boards configured inside a tick: every message is said once that event has finished
// (platform/messages/LaterMessage.h).
void InstallDataFileReports();
void ForgetReportedDataFiles();
