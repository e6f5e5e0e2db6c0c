/*
 * Answers a report request with a message that the report is not available yet, unless a test
 * override takes the call.
 */
#include "reports/PrintReports.h"

#include "common/MessageState.h"
#include "common/ReportContext.h"
#include "platform/MessageBox.h"

std::function<void(int reportNumber, const QString& title)> gPrintReportsOverride;

void PrintReports(int reportNumber, const QString& title)
{
    if (gPrintReportsOverride) {
        gPrintReportsOverride(reportNumber, title);
        return;
    }
    // Not reached under an override, so gReportNumber keeps its old value then.
    gReportNumber = reportNumber;
    MsgBox(QStringLiteral("The report \"") + title + QStringLiteral("\" is not available yet."), vbInformation,
           gScreenTitle);
}
