#pragma once

#include "serviceplans/PlanForm.h"

class Session;

// The client's CAST vocational service plan: the general information, the
// service delivery model steps and the vocational skills strategies with
// their timing, the job preparation courses and how often the client is
// met, and the plan's RASI assignments and milestones, on the plan frame.
class frmVSPCAST : public PlanForm {
    Q_OBJECT

public:
    explicit frmVSPCAST(Session& session, QWidget* parent = nullptr);

private:
    void BuildStrategiesTab();
    void BuildJobPreparationTab();
};
