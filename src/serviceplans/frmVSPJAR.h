#pragma once

#include "serviceplans/PlanForm.h"

class Session;

// The client's access technology services vocational service plan (job
// retention, technical evaluation or accommodation): the general
// information, the preliminary phone assessment and the access technology
// activities the plan provides, and the plan's RASI assignments and
// milestones, on the plan frame. Its RASI tab is the third, after the one
// page tab.
class frmVSPJAR : public PlanForm {
    Q_OBJECT

public:
    explicit frmVSPJAR(Session& session, QWidget* parent = nullptr);

private:
    void BuildStrategiesTab();
};
