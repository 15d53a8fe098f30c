/*
 * Sets up the process, Qt, the decimal separator, dialogs and printing, then hands the
 * command-line arguments to ProgramMain.
 */
#include "Program.h"

#include "platform/NumberText.h"
#include "platform/ProcessSetup.h"
#include "platform/Printer.h"
#include "platform/QtDialogs.h"

#include <QApplication>

int main(int argc, char** argv)
{
    SetUpProcess();
    QApplication application(argc, argv);
    QApplication::setStyle("Fusion");
    ReadDecimalSeparatorFromLocale();
    TQtDialogService dialogs;
    SetDefaultDialogService(&dialogs);
    UseQtPrinter();
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    const int result = ProgramMain(arguments);
    // The service is a local object, so its pointer is withdrawn before it is destroyed.
    SetDefaultDialogService(nullptr);
    return result;
}
