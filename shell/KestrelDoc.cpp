/*
 * A document's end gives the application's board handles back.
 */
#include "shell/KestrelDoc.h"

#include "shell/kestrel.h"

CKestrelDoc::~CKestrelDoc() { theApp.ReleaseBoardHandles(); }
