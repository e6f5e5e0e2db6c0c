#pragma once

#include "serviceplans/PlanForm.h"

class Session;

// The client's Occupational Skills Training vocational service plan: the
// general information, the service delivery steps, the training and the
// courses the client asks for, the notetakers, Braille displays, recorders
// and adaptive software the training covers, and the plan's RASI
// assignments and milestones, on the plan frame.
//
// Its entry date is shown as the platform writes a date (3/5/2024, not
// 03/05/2024) and is left as typed when the box is left; Save stores the
// date the text means, and refuses a text that is no date.
class frmVSPOST : public PlanForm {
    Q_OBJECT

public:
    explicit frmVSPOST(Session& session, QWidget* parent = nullptr);

private:
    void BuildTrainingPage1();
    void BuildTrainingPage2();
};
