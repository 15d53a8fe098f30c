// The application's message loop, apart from the application object, which knows its forms
// only by pointer.
#include "Application.h"
#include "Forms.h"

#include <QApplication>

void TApplication::Run()
{
    terminated_ = false;
    if (mainForm_)
        mainForm_->Show();
    if (!terminated_)
        QApplication::exec();
}
