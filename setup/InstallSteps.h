#pragma once

#include <string>

// The installation of SetupLumistrel: the target folder, the copies of the install set, the
// shortcuts, the ORV file type and the first document, on the installer's window through the
// screen below.

// What the run shows, on the installer's window.
class TInstallerScreen {
public:
    virtual ~TInstallerScreen() = default;
    // Edit1: the target folder, then the bar of progress, then the closing hint.
    virtual std::string TargetText() const = 0;
    virtual void SetTargetText(const std::string& text) = 0;
    // GroupBox1's caption, the status line.
    virtual void SetStatus(const std::string& text) = 0;
    // Install (Button1): its caption; hidden and disabled at the end.
    virtual void SetInstallCaption(const std::string& caption) = 0;
    // Cancel (Button2), enabled and shown, or disabled and hidden.
    virtual void ShowCancel(bool shown) = 0;
    // OK (Button3), enabled, shown and focused, or disabled and hidden.
    virtual void ShowOk(bool shown) = 0;
    virtual void HideInstall() = 0;
    virtual void SetTargetReadOnly() = 0;
    // The window repainted at once: the run keeps the message loop waiting.
    virtual void Repaint() = 0;
};

// Program-wide state of the installer.
extern std::string InstallDir;
extern std::string WindowsDir;
extern std::string StartMenuDir;
extern std::string DesktopDir;
extern bool UseAllUsersProfile;
extern bool CopyFailed;

// The installer's title, which the default error handler's boxes carry.
inline const std::string InstallerTitle = "SetupLumistrel";

// Eleven vertical bars, one unit of the bar of progress.
inline const std::string ProgressBlock = "|||||||||||";

// Opening the window: the Windows folder, the shortcut folders (the Start-menu folder is made
// here), the proposed target folder. A probe folder that was made but cannot be removed again
// raises the I/O error, and the rest does not run.
void OpenInstaller(TInstallerScreen& screen);

// Install, or Continue after a failed copy: the whole run.
void RunInstallation(TInstallerScreen& screen);

// One file of the install set from the current folder into InstallDir: 0 done, 1 failed (with a
// beep).
int CopyInstallFile(const std::string& name);

// Everything the run and the opening keep, back to its start.
void ResetInstallerState();
