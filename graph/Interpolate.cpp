#include "Interpolate.h"

#include "Windows.h"
#include "graC.h"

#include <QMenu>

Tf4interpolate::Tf4interpolate() : TSecondaryWindow("Interpolate", clBlue)
{
    auto* groupBox1 = new TGroupBox(Client(), "Data Set", 86, 6, 83, 109);
    SetBackground(groupBox1, clYellow);
    const TColor colors[] = {clBlue, clRed, clGreen, clBlack};
    const int tops[] = {19, 40, 61, 83};
    for (int n = 1; n <= 4; ++n) {
        RadioButtons[n] = new TRadioButton(groupBox1, "Y" + std::to_string(n), 17, tops[n - 1], 49);
        SetBackground(RadioButtons[n], colors[n - 1]);
        SetTextColor(RadioButtons[n], clWhite);
    }
    RadioButtons[1]->setChecked(true);

    AddBarCommand("&Interpolate", [] {});
    QMenu* copy = AddMenu("&Copy");
    AddItem(copy, "Copy &Coefficients", [] {});
    AddItem(copy, "Copy Y &Estimates", [] {});
    AddWindowMenu(*this, WindowIndex::Interpolate);
}

void Tf4interpolate::SelectDataSetRadio()
{
    if (CurrentDataSet >= 1 && CurrentDataSet <= 4)
        RadioButtons[CurrentDataSet]->SetChecked(true);
}

void Tf4interpolate::FormShow()
{
    TakeWindowPosition(*this);
    if (SyncRadiosOnShow)
        SelectDataSetRadio();
    SyncRadiosOnShow = true;
    SetCaption("Interpolate - " + DocFileName);
}

void Tf4interpolate::FormHide()
{
    StoreWindowPosition(*this);
}


