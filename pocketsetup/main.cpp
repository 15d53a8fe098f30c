// PocketSetup's start-up: the application object and the dialog service for its message boxes,
// then WinMain.
#include "platform/QtProgram.h"
#include "platform/WinProgram.h"

int main(int argc, char** argv)
{
    return RunQtProgram(argc, argv, [&] { return RunWinMain(WinMain, argc, argv); });
}
