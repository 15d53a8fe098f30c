#include "Help.h"

#include "Windows.h"

#include <QMenu>

Tf5help::Tf5help() : TSecondaryWindow("Help Orvik Lumistrel v4.0", clBtnFace)
{
    Memo1 = new TMemo(Client(), 0, 0, ClientWidth, ClientHeight);
    QFont font = FormFont();
    font.setPointSize(10);
    font.setBold(true);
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
