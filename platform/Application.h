#pragma once

#include <functional>
#include <string>

class TForm;

// The application object: its title, its main form (the first form created) and the
// default exception handler that every event handler runs inside.
class TApplication {
public:
    std::string Title = "Lumistrel";

    TForm* MainForm() const { return mainForm_; }
    void FormCreated(TForm* form);
    void FormDestroyed(TForm* form);

    // Shows the main form and runs the message loop until the main form closes (MessageLoop.cpp).
    void Run();
    void Terminate();
    bool Terminated() const { return terminated_; }

    // The default handler: the message in a modal box with the error icon and OK, titled
    // with the application's title, with a full stop added.
    void ShowException(const std::string& message);

private:
    TForm* mainForm_ = nullptr;
    bool terminated_ = false;
};

TApplication& Application();

// Runs an event handler: an Exception it raises is shown by the default handler and ends the
// handler there. Returns false when it ended that way.
bool Guarded(const std::function<void()>& handler);
