/*
 * Lays out the case closure form and fills the parts that its row does not hold ready to print.
 * The constructor stacks captioned rows in the detail section, some bound to a field and some left
 * unbound. Format then sets the unbound ones for the detail: the counselor from the row, the
 * provider and plan name by lookups over the run's connection.
 */
#include "reports/outcomes/rptCaseClosure.h"

#include "rules/Lookups.h"

using namespace report;
using namespace outcome;

namespace {
constexpr double kWidth = 10800;  // portrait letter with 720 side margins
constexpr double kCaption = 4320;
constexpr double kField = kWidth - kCaption;
}

rptCaseClosure::rptCaseClosure() : OutcomePrintout(kName.toString(), StartKind::LogoOnly)
{
    Section* header = SetReportHeader(1755);
    AddLogoAndTitle(*header, kWidth, 0, 1170);
    AddPageHeaderLabel(*header, kWidth, 900);
    header->AddLine(QStringLiteral("Line5"), 0, 1650, kWidth, 1650, 30);

    SetPageHeader(0);

    // The height must hold all the rows. Four rows from 240 bring y to 2160, the reason box to
    // 3600, and four more rows to 5520, so a further row needs a taller section.
    Section* detail = SetDetail(5640);
    double y = 240;
    // Takes y by reference and moves it down by 480, so the order of the calls is the order on the
    // page. A row given an empty field name gets its text in Format.
    auto row = [&](const QString& caption, const QString& name, const QString& field) {
        CaptionedField(*detail, caption, 0, y, kCaption, name, field, kField);
        y += 480;
    };
    row(QStringLiteral("Date Case Closed:"), QStringLiteral("txtCloseDate"), QStringLiteral("CloseDate"));
    row(QStringLiteral("Client's Name:"), QStringLiteral("txtFullName"), QStringLiteral("FullName"));
    row(QStringLiteral("DR Counselor:"), QStringLiteral("txtCounselorName"), {});
    row(QStringLiteral("Case Closed:"), QStringLiteral("txtServiceClosed"), {});
    // The reason, in a framed box of several lines that grows with a long text.
    detail->AddLabel(QStringLiteral("lblClosureReason"), QStringLiteral("Reason for Closure:"), 0, y, kCaption, 285,
                     Times(10, true));
    Control* reason = detail->AddField(QStringLiteral("txtClosureReason"), QStringLiteral("ClosureReason"), kCaption, y,
                                       kField, 1200, Times(10));
    reason->border = true;
    reason->canGrow = true;
    // Steps over the box's 1200 and a gap of 240; the box does not go through row, which would
    // move y by only 480.
    y += 1200 + 240;
    row(QStringLiteral("Date Client was Notified of Closure:"), QStringLiteral("txtClientNotificationDate"),
        QStringLiteral("ClientNotificationDate"));
    row(QStringLiteral("Date DR Counselor Notified (if applicable):"), QStringLiteral("txtCounselorNotificationDate"),
        QStringLiteral("CounselorNotificationDate"));
    row(QStringLiteral("Primary Service Provider:"), QStringLiteral("txtProviderName"), {});
    row(QStringLiteral("Date Entered:"), QStringLiteral("txtEntryDate"), QStringLiteral("EntryDate"));

    AddPageFooter(*SetPageFooter(540), kWidth, 90, 270);
    SetReportFooter(0);
}

void rptCaseClosure::Format(Section& section)
{
    // The frame's own formatting runs for every section, before the detail's unbound texts are
    // set.
    ReportFrame::Format(section);
    if (section.kind != SectionKind::Detail)
        return;
    // The counselor is the plan's, as the statement gives it; the provider
    // and the plan's name follow the closure's own plan, and stay empty on
    // the blank form.
    Ctl(QStringLiteral("txtCounselorName")).SetText(Field(QStringLiteral("CounselorName")).toString());
    const int plan = PlanOf(Field(QStringLiteral("ServiceID")));
    // A row without a closure has no plan number above 0, so both lookups are skipped and the two
    // texts are emptied explicitly.
    if (plan <= 0) {
        Ctl(QStringLiteral("txtProviderName")).SetText({});
        Ctl(QStringLiteral("txtServiceClosed")).SetText({});
        return;
    }
    Ctl(QStringLiteral("txtProviderName")).SetText(getPrimaryServiceProvider(RunConnection(), Request.socSecNo, plan));
    Ctl(QStringLiteral("txtServiceClosed")).SetText(GetServiceName(RunConnection(), plan));
}
