/*
 * Holds two pointers to dialog services and answers with the installed one, else the default. The
 * default starts as a fallback that throws for message boxes and treats file and print dialogs as
 * cancelled. Neither pointer owns its service, so a service must be replaced here before it is
 * destroyed.
 */
#include "Dialogs.h"

#include "Exceptions.h"

namespace {

// Until the windows install the real dialogs there is nobody to ask.
class NoDialogs : public TDialogService {
public:
    TModalResult MessageDlg(const std::string& text, TMsgDlgType, unsigned) override
    {
        throw Exception("No dialog service for: " + text);
    }
    void ErrorBox(const std::string&, const std::string& text) override
    {
        throw Exception("No dialog service for: " + text);
    }
    void SystemMessageBox(const std::string&, const std::string& text) override
    {
        throw Exception("No dialog service for: " + text);
    }
    std::optional<std::string> ExecuteOpen(const TFileDialogOptions&) override { return std::nullopt; }
    std::optional<std::string> ExecuteSave(const TFileDialogOptions&) override { return std::nullopt; }
    bool ExecutePrint() override { return false; }
    void MessageBeep(unsigned) override {}
};

NoDialogs g_noDialogs;
TDialogService* g_default = &g_noDialogs;
TDialogService* g_current = nullptr;

} // namespace

TDialogService& Dialogs()
{
    return g_current ? *g_current : *g_default;
}

void SetDialogService(TDialogService* service)
{
    g_current = service;
}

void SetDefaultDialogService(TDialogService* service)
{
    // Null selects the fallback, so g_default stays non-null and Dialogs() can dereference it
    // unchecked.
    g_default = service ? service : &g_noDialogs;
}
