#pragma once

#include "reports/plans/VSPLayout.h"

// Report 19, the OST plan of the current client as a filled-in plan form.
class rptVSPOST : public VSPLayout {
public:
    rptVSPOST();

protected:
    void SetMarks() override;
};
