/*
 * Tracks the main form and the end flag, and turns exceptions from event handlers into an error
 * box: Guarded catches them and ShowException words the message.
 */
#include "Application.h"

#include "Dialogs.h"
#include "Exceptions.h"

#include <QApplication>

TApplication& Application()
{
    static TApplication application;
    return application;
}

void TApplication::FormCreated(TForm* form)
{
    // A new form takes the role only while there is no main form, and doing so clears an earlier
    // Terminate.
    if (!mainForm_) {
        mainForm_ = form;
        terminated_ = false;
    }
}

void TApplication::FormDestroyed(TForm* form)
{
    if (mainForm_ == form)
        mainForm_ = nullptr;
}

void TApplication::Terminate()
{
    terminated_ = true;
    // quit() would first close every window, running their close queries once more.
    QCoreApplication::exit(0);
}

void TApplication::ShowException(const std::string& message)
{
    std::string text = message;
    if (!text.empty() && text.back() != '.')
        text += '.';
    Dialogs().ErrorBox(Title, text);
}

// Anything thrown that is neither of the two caught types passes on to the caller.
bool Guarded(const std::function<void()>& handler)
{
    try {
        handler();
        return true;
    } catch (const Exception& error) {
        Application().ShowException(error.Message());
    } catch (const std::exception& error) {
        Application().ShowException(error.what());
    }
    return false;
}
