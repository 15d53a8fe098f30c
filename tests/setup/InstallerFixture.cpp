/*
 * Sets up and takes down the installer's surroundings, and turns the window and the dialogs into
 * plain text that the tests can compare. Installer state and the application's title outlive a
 * single window, so both are reset around each test.
 */
#include "InstallerFixture.h"

#include "platform/Application.h"

#include "platform/WindowsPaths.h"
#include "setup/InstallSteps.h"

#include <QTest>

InstallerTest::InstallerTest()
{
    // Laid out as its first use lays it out, before a row makes folders on it.
    HostPath(WindowsFolder);
    ResetInstallerState();
    Application().Title = InstallerTitle;
}

InstallerTest::~InstallerTest()
{
    // The window goes first, so that it does not exist any more when the state it works on is
    // reset.
    window.reset();
    ResetInstallerState();
    Application().Title = "Lumistrel";
}

std::string InstallerTest::MakeInstallSet(const std::string& folder, const std::string& prefix)
{
    // Runs while the members are being initialised, for installSet, so it may use just dir and
    // other members declared before that.
    const std::string path = dir.File(folder);
    std::filesystem::create_directories(path);
    for (const std::string& name : InstallSet)
        WriteWholeFile(path + "/" + name, prefix + name);
    return path;
}

void InstallerTest::OpenWindow()
{
    window = std::make_unique<TForm1>();
    window->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
}

void InstallerTest::ClickInstall()
{
    window->Button1->click();
}

std::string InstallerTest::WindowState() const
{
    std::string state;
    // Joins the parts with commas, without one in front of the first.
    const auto add = [&](const std::string& part) { state += (state.empty() ? "" : ", ") + part; };
    for (const TButton* button : {window->Button1, window->Button2, window->Button3}) {
        // A button both hidden and disabled adds nothing; hidden but still enabled gives "OK
        // hidden", which makes a half-finished change of state visible.
        if (!button->isHidden() && button->isEnabled())
            add(button->Caption());
        else if (!button->isHidden())
            add(button->Caption() + " disabled");
        else if (button->isEnabled())
            add(button->Caption() + " hidden");
    }
    if (window->Edit1Box->isReadOnly())
        add("read-only Edit1");
    // Asks the window for its focus child, which works even when the window is not the active one.
    if (window->focusWidget() == window->Button3)
        add("focus on OK");
    return state;
}

std::vector<std::string> InstallerTest::Shown() const
{
    std::vector<std::string> shown;
    for (const ScriptedDialogs::Question& question : dialogs.Asked()) {
        if (question.kind != "message") {
            shown.push_back(question.kind + " " + question.text);
            continue;
        }
        const char* type = question.type == mtInformation    ? "information"
                           : question.type == mtConfirmation ? "confirmation"
                           : question.type == mtError        ? "error"
                                                             : "warning";
        // An unexpected set of buttons appears as its number, so the comparison fails readably.
        const std::string buttons = question.buttons == mbOK      ? "OK"
                                    : question.buttons == mbYesNo ? "Yes No"
                                                                  : std::to_string(question.buttons);
        shown.push_back(std::string(type) + " " + buttons + ": " + question.text);
    }
    return shown;
}
