#pragma once

// What every report gets from its registration row and its request before it
// runs: page set-up, data binding and the standard labels. Report building
// and the report runner share it; it needs no window.
#include "reports/ReportRegistry.h"

#include <QDate>
#include <QString>

class ReportFrame;

// The period text of a label kind for the request's dates:
// "Report Period: 03/01/2024 Through 03/31/2024" or "Month/Year: March, 2024".
QString PeriodText(PeriodLabel kind, const QDate& start, const QDate& end);

// Page set-up, data binding, the standard labels and the request of one
// report; a layout without one of the labels is built without it.
void SetUpReport(ReportFrame& layout, const ReportRegistration& registration, const ReportRequest& request,
                 const QString& sql);
