#pragma once

#include "platform/Controls.h"
#include "platform/Edit.h"
#include "Windows.h"
#include "graC.h"

#include "platform/Forms.h"

#include <map>

// The settings window: titles, axis ranges, grid counts, the current data set and the graph
// type of each data set.
class Tf3settings : public TSecondaryWindow {
public:
    Tf3settings();

    // The six number boxes pass the strict test; failing ones read "ERROR" or "ER".
    bool ValidateEntries();
    void SelectDataSetRadio();
    void SelectGraphTypeRadio();
    void ReadDataSetRadio();
    void ReadGraphTypeRadio();
    void ShowScaleValues();
    void StoreScaleValues();
    void ShowTitles();
    void StoreTitles();

    // The boxes it places are the document's (SettingsBoxes).
    TEdit& Edit1 = SettingsBoxes.Edit1;
    TEdit& Edit2 = SettingsBoxes.Edit2;
    TEdit& Edit3 = SettingsBoxes.Edit3;
    // RadioButton1..4 stand for the data sets, 5..8 and 17..24 for the graph type codes.
    std::map<int, TRadioButton*> RadioButtons;

    // Leaving by the Window menu asks ValidateEntries; entering selects the radios after the
    // show.
    bool MayLeave() override;
    void BeforeEntry() override;
    void AfterEntry() override;

protected:
    void FormShow() override;
    void FormHide() override;

private:
    void RadioButton1Click();
    void RadioButton5Click();
};
