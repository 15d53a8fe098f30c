/*
 * Builds the installer's window and passes its events to the installation steps, which write back
 * through the TInstallerScreen methods. The constructor first makes the controls and ties the
 * clicks, then lets FormCreate fill in the folders. Install starts the run, while Cancel and OK
 * both close the window.
 */
#include "Installu.h"

#include "platform/Application.h"
#include "platform/QtText.h"

#include <QIcon>

TForm1* Form1 = nullptr;

namespace {

TFormDesign InstallerDesign()
{
    TFormDesign design;
    design.ClientWidth = 519;
    design.ClientHeight = 220;
    design.MenuBar = false;
    design.DialogFrame = true;
    design.ScreenCenter = true;
    return design;
}

TButton* MakeButton(QWidget* parent, const std::string& caption, int left, int top)
{
    auto* button = new TButton(parent, caption, left, top, 84, 33);
    button->setFont(NamedFont("MS Sans Serif", 15, true));
    SetTextColor(button, clBlack);
    return button;
}

} // namespace

TForm1::TForm1() : TForm("Orvik Lumistrel Installation  version 4.0 ", clGreen, InstallerDesign())
{
    setFont(NamedFont("MS Sans Serif", 10, false));
    setWindowIcon(QIcon(":/SetupLumistrel.png"));

    GroupBox1 = new TGroupBox(Client(), "Enter desired Orvik Lumistrel directory path.", 6, 26, 508, 79);
    GroupBox1->setFont(NamedFont("Times New Roman Special G1", 15, true));
    SetTextColor(GroupBox1, clYellow);
    Edit1Box = new TEditBox(GroupBox1, Edit1, 7, 29, 494, 28);
    Edit1Box->setFont(NamedFont("Arial", 11, true));
    SetTextColor(Edit1Box, clBlack);
    Button1 = MakeButton(Client(), "Install", 88, 143);
    Button2 = MakeButton(Client(), "Cancel", 348, 143);
    // OK lies in the middle, 218 + 42 = 260 of 519, between Install and Cancel, which are hidden
    // when it appears.
    Button3 = MakeButton(Client(), "OK", 218, 143);
    Button3->setDefault(true);
    Button1->OnClick = [this] { Button1Click(); };
    Button2->OnClick = [this] { Button2Click(); };
    Button3->OnClick = [this] { Button3Click(); };
    setTabOrder(Edit1Box, Button1);
    setTabOrder(Button1, Button2);
    setTabOrder(Button2, Button3);

    // Has to come last: OpenInstaller writes the proposed folder into Edit1 and hides Button3, so
    // the controls must exist.
    Guarded([this] { FormCreate(); });
}

void TForm1::FormCreate()
{
    OpenInstaller(*this);
}

void TForm1::Button1Click()
{
    RunInstallation(*this);
}

void TForm1::SetStatus(const std::string& text)
{
    GroupBox1->setTitle(ToQString(text));
}

void TForm1::ShowCancel(bool shown)
{
    Button2->setEnabled(shown);
    Button2->setVisible(shown);
}

void TForm1::ShowOk(bool shown)
{
    Button3->setEnabled(shown);
    Button3->setVisible(shown);
    // The focus comes after enabling, because Qt gives none to a disabled widget.
    if (shown)
        Button3->setFocus();
}

void TForm1::HideInstall()
{
    Button1->setEnabled(false);
    Button1->hide();
}
