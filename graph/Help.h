#pragma once

#include "HelpText.h"
#include "Windows.h"

#include "platform/Controls.h"

// The help window: the user guide in an editable memo.
class Tf5help : public TSecondaryWindow {
public:
    Tf5help();

    TMemo* Memo1;

protected:
    void FormShow() override;
    void FormHide() override;
};
