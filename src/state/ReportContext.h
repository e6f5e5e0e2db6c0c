#pragma once

#include "state/ReportRequest.h"

#include <QString>

// The report context: the screen whose reports the report menu lists. What
// a report prints travels in its ReportRequest.
extern QString gReportForm;

// The contract goals screen takes its service from the chosen plan
// (gServiceID) when it loads. Report building lends it the contract service
// while the screen is shown before a contract report; the chosen plan of the
// calling forms comes back when the loan ends.
class ChosenPlanLoan {
public:
    explicit ChosenPlanLoan(int serviceId);
    ~ChosenPlanLoan();
    ChosenPlanLoan(const ChosenPlanLoan&) = delete;
    ChosenPlanLoan& operator=(const ChosenPlanLoan&) = delete;

private:
    int m_kept;
};
