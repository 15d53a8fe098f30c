/*
 * Brackets the program's run with Qt's set-up and take-down.
 */
#include "QtProgram.h"

#include "ProcessSetup.h"
#include "QtDialogs.h"

#include <QApplication>

int RunQtProgram(int& argc, char** argv, const std::function<int()>& program)
{
    SetUpProcess();
    QApplication application(argc, argv);
    QApplication::setStyle("Fusion");
    TQtDialogService dialogs;
    SetDefaultDialogService(&dialogs);
    const int result = program();
    // The service is a local object, so its pointer must not stay installed after return.
    SetDefaultDialogService(nullptr);
    return result;
}
