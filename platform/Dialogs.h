#pragma once

#include <optional>
#include <string>

// Every modal question of the program goes through one dialog service: the program's own
// shows real dialogs, tests install a scripted one.

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation };

// Buttons of a message dialog, combined as a set of bits.
enum TMsgDlgBtn : unsigned { mbYes = 1, mbNo = 2, mbOK = 4, mbCancel = 8 };
constexpr unsigned mbYesNoCancel = mbYes | mbNo | mbCancel;
constexpr unsigned mbYesNo = mbYes | mbNo;

enum TModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

struct TFileDialogOptions {
    std::string Title;
    // The class library's filter text, such as "ORV Files|*.orv|GRA Files|*.gra".
    std::string Filter;
    // Default-extension text, such as "*.orv|*.gra".
    std::string DefaultExt;
    // The proposed file name.
    std::string FileName;
    bool OverwritePrompt = false;
};

class TDialogService {
public:
    virtual ~TDialogService() = default;
    // The button chosen. Closing the box gives mrOk in a box of OK alone, else mrCancel: a box
    // of Yes and No closed without a button answers neither.
    virtual TModalResult MessageDlg(const std::string& text, TMsgDlgType type, unsigned buttons) = 0;
    // A box with the error icon and OK, with its own caption: the default exception handler's.
    virtual void ErrorBox(const std::string& caption, const std::string& text) = 0;
    // The system's message box of OK alone: its own caption, no icon and no owner window.
    virtual void SystemMessageBox(const std::string& caption, const std::string& text) = 0;
    // The chosen path, or nothing when the user cancels.
    virtual std::optional<std::string> ExecuteOpen(const TFileDialogOptions& options) = 0;
    virtual std::optional<std::string> ExecuteSave(const TFileDialogOptions& options) = 0;
    // True when the user confirms the print dialog; the printer then has the chosen settings.
    virtual bool ExecutePrint() = 0;
    virtual void MessageBeep(unsigned type) = 0;
};

TDialogService& Dialogs();
// Installs the service every question goes to; nullptr puts back the program's own.
void SetDialogService(TDialogService* service);
// The program's own service, once the windows exist.
void SetDefaultDialogService(TDialogService* service);
