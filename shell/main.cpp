// Kestrel: process-control strategies modelled and run in real time.
#include <QApplication>
#include <clocale>

#include "shell/kestrel.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Files are written and read with printf/scanf formats: always a decimal point.
    std::setlocale(LC_NUMERIC, "C");
    if (!theApp.InitInstance()) return 1;
    int rc = app.exec();
    theApp.ExitInstance();
    return rc;
}
