#pragma once

#include "serviceplans/PlanForm.h"

class Session;

// The client's EPJDP vocational service plan: the general information, the
// service delivery process and the vocational skills strategies, the job
// preparation courses and the client preparation process, and the plan's
// RASI assignments and milestones, on the plan frame.
class frmVSPEPJDP : public PlanForm {
    Q_OBJECT

public:
    explicit frmVSPEPJDP(Session& session, QWidget* parent = nullptr);

private:
    void BuildStrategiesTab();
    void BuildJobPreparationTab();
};
