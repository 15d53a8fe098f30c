#pragma once

#include "InstallSteps.h"

#include "platform/Controls.h"
#include "platform/Edit.h"
#include "platform/Forms.h"

// The installer's window: the target folder in Edit1 inside GroupBox1, Install, Cancel and, at
// the end, OK. Its handlers run the installation steps on it.
class TForm1 : public TForm, public TInstallerScreen {
public:
    TForm1();

    TGroupBox* GroupBox1;
    TEdit Edit1;
    TEditBox* Edit1Box;
    TButton* Button1;
    TButton* Button2;
    TButton* Button3;

    std::string TargetText() const override { return Edit1.Text(); }
    void SetTargetText(const std::string& text) override { Edit1.SetText(text); }
    void SetStatus(const std::string& text) override;
    void SetInstallCaption(const std::string& caption) override { Button1->SetCaption(caption); }
    void ShowCancel(bool shown) override;
    void ShowOk(bool shown) override;
    void HideInstall() override;
    void SetTargetReadOnly() override { Edit1Box->setReadOnly(true); }
    void Repaint() override { repaint(); }

private:
    void FormCreate();
    void Button1Click();
    void Button2Click() { Close(); }
    void Button3Click() { Close(); }
};

extern TForm1* Form1;
