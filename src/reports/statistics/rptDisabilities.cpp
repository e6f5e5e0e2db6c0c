/*
 * Prints a plain list: a bold heading over a rule, then one line of text for each record's
 * DisabilityDescription.
 */
#include "reports/statistics/rptDisabilities.h"

using namespace report;
using namespace statistics;

rptDisabilities::rptDisabilities() : StatisticsLayout(kName.toString(), StartKind::LogoOnly)
{
    AddReportHeader(*this);

    Section* pageHeader = SetPageHeader(390);
    pageHeader->AddLabel(QStringLiteral("Label1"), QStringLiteral("Client Disability"), 0, 30, kWidth, 270, Arial(10, true));
    pageHeader->AddLine(QStringLiteral("Line6"), 0, 330, kWidth, 330, 15);

    Section* detail = SetDetail(300);
    Control* description = detail->AddField(QStringLiteral("Field1"), QStringLiteral("DisabilityDescription"), 0, 30,
                                             kWidth, 255, Arial(10));
    // A description too long for one line wraps, and its row grows instead of cutting it off.
    description->canGrow = true;

    AddFooters(*this);
}
