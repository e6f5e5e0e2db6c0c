#include "reports/ReportSetUp.h"

#include "platform/report/Report.h"
#include "platform/system/Clock.h"
#include "reports/base/ReportFrame.h"
#include "rules/Formatting.h"

#include <QLocale>

namespace {

QString DateText(const QDate& d)
{
    return UsDateText(d);
}

// A label of the layout gets a caption; a layout without it is built without it.
void SetCaption(report::Report& layout, const QString& name, const QString& caption)
{
    if (report::Control* c = layout.Find(name))
        c->SetCaption(caption);
}

} // namespace

QString PeriodText(PeriodLabel kind, const QDate& start, const QDate& end)
{
    switch (kind) {
    case PeriodLabel::Period:
        return QStringLiteral("Report Period: ") + DateText(start) + QStringLiteral(" Through ") + DateText(end);
    case PeriodLabel::Month:
        // English month names whatever the locale, as the dates are shown.
        return QStringLiteral("Month/Year: ") + QLocale(QLocale::English, QLocale::UnitedStates).toString(start, QStringLiteral("MMMM, yyyy"));
    default:
        return {};
    }
}

void SetUpReport(ReportFrame& layout, const ReportRegistration& rc, const ReportRequest& request, const QString& sql)
{
    const QString& title = request.title;
    layout.Request = request;
    // Page set-up: orientation, paper, top and bottom 720, the sides by the table.
    layout.Page.orientation = rc.orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait;
    layout.Page.paper = rc.paper == 5 ? report::Paper::Legal : report::Paper::Default;
    layout.Page.topMargin = 720;
    layout.Page.bottomMargin = 720;
    layout.Page.leftMargin = rc.sideMargins;
    layout.Page.rightMargin = rc.sideMargins;

    // A listing of every client may start each one on a page of its own.
    if (rc.newPageEachGroup && layout.GroupCount() > 0)
        layout.GroupHeaderAt(0)->newPageEachButFirst = true;

    // Data binding: the connection string alone decides the connection. A
    // layout that reads its own rows has no statement to bind.
    if (rc.statement) {
        layout.BindStatement(sql);
    }

    // The period label.
    switch (rc.period) {
    case PeriodLabel::Period:
    case PeriodLabel::Month:
        for (const QString& label : rc.periodLabels)
            SetCaption(layout, label, PeriodText(rc.period, request.start, request.end));
        break;
    case PeriodLabel::Own:
        for (const QString& label : rc.periodLabels)
            SetCaption(layout, label, rc.ownPeriodText ? rc.ownPeriodText(request) : QString());
        break;
    case PeriodLabel::Cleared:
    case PeriodLabel::None:
        break;
    }
    for (const QString& label : rc.clearedLabels)
        SetCaption(layout, label, {});
    if (rc.period != PeriodLabel::None)
        SetCaption(layout, ReportFrame::kPageHeaderLabel.toString(), {});

    SetCaption(layout, QStringLiteral("lblReportDate"), QStringLiteral("Report Printed on ") + DateText(platform::Today()));
    SetCaption(layout, QStringLiteral("lblReportHeader"), rc.header.isEmpty() ? title : rc.header);
    SetCaption(layout, QStringLiteral("lblReportName"), QStringLiteral("Report - ") + title);
}
