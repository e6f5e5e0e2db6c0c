#include "state/ReportContext.h"

#include "state/RecordContext.h"

QString gReportForm;

ChosenPlanLoan::ChosenPlanLoan(int serviceId) : m_kept(gServiceID) { gServiceID = serviceId; }

ChosenPlanLoan::~ChosenPlanLoan() { gServiceID = m_kept; }
