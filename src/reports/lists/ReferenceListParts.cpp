/*
 * Builds the shared header, footer and texts of the counselor lists. The two layout functions
 * create the controls, and the footnote's text is written into its empty label afterwards.
 */
#include "reports/lists/ReferenceListParts.h"

#include "platform/report/ReportFormat.h"

using namespace report;

namespace reflist {

QString OfficeTitle(const QVariant& distName, const QVariant& distNo, const QVariant& branchNo)
{
    const QString name = distName.isNull() ? QString() : distName.toString();
    // A null branch number is not taken for 0 and goes on to the branch form below.
    if (!branchNo.isNull() && branchNo.toLongLong() == 0)
        return name + u'/' + FormatValue(distNo, QStringLiteral("000"));
    return name + u'/' + FormatValue(branchNo, QStringLiteral("00"));
}

void ShowEmailLine(Report& layout, const QVariant& email)
{
    // Exactly 12 characters still counts as no address; 13 is the shortest shown.
    const bool shown = !email.isNull() && email.toString().size() > 12;
    layout.Ctl(QStringLiteral("lblEmail")).visible = shown;
    layout.Ctl(QStringLiteral("txtEmail")).visible = shown;
}

void AddCounselorListHeader(ReportFrame& layout, double width)
{
    Section* header = layout.SetReportHeader(1800);
    layout.AddLogoAndTitle(*header, width, 0, 1170);
    layout.AddPeriodLabel(*header, width, 0, 1440);
    header->AddLine(QStringLiteral("Line5"), 0, 1710, width, 1710, 30);
}

void AddTitleCodeFooter(ReportFrame& layout, double width)
{
    Section* footer = layout.SetPageFooter(900);
    // Ends at 90 + 450 = 540, above the footer line at 630.
    footer->AddLabel(QStringLiteral("lblFootNote"), {}, 0, 90, width, 450, Arial(8));
    layout.AddPageFooter(*footer, width, 0, 630, QStringLiteral("Line3"));
}

QString TitleCodeNote(const QString& lead, int indent)
{
    // INDENT has to suit LEAD, as nothing here measures it.
    return lead + QStringLiteral("RC = Rehabilitation Counselor; ") + QStringLiteral("SRC = Senior Rehabilitation Counselor; ")
        + u'\n' + QString(indent, u' ') + QStringLiteral("RS = Rehabilitation Supervisor");
}

} // namespace reflist
