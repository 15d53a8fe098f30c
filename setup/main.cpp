// SetupLumistrel: the desktop installer's entry, SetupMain.
#include "Installu.h"
#include "ShellLinkUtil.h"

#include "platform/Application.h"
#include "platform/ProcessSetup.h"
#include "platform/QtDialogs.h"

#include <QApplication>

namespace {

int SetupMain()
{
    // COM for the thread, before any window and after the last.
    ShellLinkUtilScope shellLinks;
    Form1 = new TForm1();
    Application().Run();
    delete Form1;
    Form1 = nullptr;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    SetUpProcess();
    QApplication application(argc, argv);
    QApplication::setStyle("Fusion");
    Application().Title = InstallerTitle;
    TQtDialogService dialogs;
    SetDefaultDialogService(&dialogs);
    const int result = SetupMain();
    SetDefaultDialogService(nullptr);
    return result;
}
