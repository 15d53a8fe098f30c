// SetupLumistrel: the desktop installer's entry, SetupMain.
#include "Installu.h"
#include "ShellLinkUtil.h"

#include "platform/Application.h"
#include "platform/QtProgram.h"

namespace {

int SetupMain()
{
    Application().Title = InstallerTitle;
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
    return RunQtProgram(argc, argv, SetupMain);
}
