#pragma once

#include "platform/Controls.h"
#include "Windows.h"

#include "platform/Forms.h"

// The interpolate window: Y at a given X, by straight line and by the fitted curve.
class Tf4interpolate : public TSecondaryWindow {
public:
    Tf4interpolate();

    void SelectDataSetRadio();

    TRadioButton* RadioButtons[5] = {};

protected:
    void FormShow() override;
    void FormHide() override;
};
