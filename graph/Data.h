#pragma once

#include "platform/Controls.h"
#include "platform/Edit.h"
#include "Windows.h"

#include "platform/Forms.h"
#include "platform/GridView.h"

// The data window: the data grid and its editing commands, with the K panel along the top.
class Tf2data : public TSecondaryWindow {
public:
    Tf2data();

    TStringGridView* sgrid;
    TButton* Button1;
    TLabel* Label1;
    TEdit EEdit1{"0"};
    TEditBox* EEdit1Box;

    // The K panel shown in add (clYellow) or multiply (clMoneyGreen) mode, or hidden.
    void ShowKPanel(TColor mode, const std::string& caption);
    void HideKPanel();
    bool KPanelVisible() const;

protected:
    void FormShow() override;
    void FormHide() override;

private:
    void FormCreate();
};
