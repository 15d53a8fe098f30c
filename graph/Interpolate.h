#pragma once

#include "InterpolateEstimates.h"
#include "platform/Controls.h"
#include "Windows.h"

#include "platform/Forms.h"

#include <map>

// The interpolate window: Y at a given X, by straight line and by the fitted curve, and the
// fit's coefficients, for the current data set.
class Tf4interpolate : public TSecondaryWindow {
public:
    Tf4interpolate();

    void ReadXInput();
    void ShowFitName();
    void ShowCoefficients();
    // Selects the radio of CurrentDataSet, which runs its click when it was not selected.
    void SelectDataSetRadio();
    void DataSetChanged();
    void UpdateEstimates();
    void InterpolateStraightLine();

    // Entering by a switch selects the data-set radio after the show.
    void BeforeEntry() override;
    void AfterEntry() override;

    // The result boxes Edit2 to Edit10 and the fit name; the X box is InterpolateBoxes.Edit1.
    TInterpolateResults Results;

    // The controls by their numbers: Edit1 to Edit10, Label1 to Label22, Button1 to Button8,
    // RadioButton1 to RadioButton4.
    std::map<int, TEditBox*> EditBoxes;
    std::map<int, TLabel*> Labels;
    std::map<int, TButton*> Buttons;
    TRadioButton* RadioButtons[5] = {};
    TGroupBox* GroupBox1;
    TPanel* Panel1;
    TPanel* Panel2;

protected:
    void FormShow() override;
    void FormHide() override;

private:
    void RadioButton1Click();
    void FitButtonClick(int button);
    void Edit1Exit();
    void Edit1KeyPress(char key);
    void Interpolate1Click();
    void CopyCoefficients1Click();
    void CopyYEstimates1Click();
};
