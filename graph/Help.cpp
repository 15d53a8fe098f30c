#include "Help.h"

#include "Windows.h"

#include <QFontInfo>
#include <QMenu>

Tf5help::Tf5help() : TSecondaryWindow("Help Orvik Lumistrel v4.0", clBtnFace)
{
    Memo1 = new TMemo(Client(), 0, 0, ClientWidth, ClientHeight);
    // The substitute face is wider than the forms' own: at 10 point its row of 79 asterisks
    // wraps, at 9 every line that the guide sets fits.
    QFont font = FormFont();
    font.setBold(true);
    font.setPointSize(QFontInfo(font).family() == "MS Sans Serif" ? 10 : 9);
    Memo1->setFont(font);
    Memo1->setPlainText(UserGuide);
    AddWindowMenu(*this, WindowIndex::Help);
}

void Tf5help::FormShow()
{
    TakeWindowPosition(*this);
}

void Tf5help::FormHide()
{
    StoreWindowPosition(*this);
}
