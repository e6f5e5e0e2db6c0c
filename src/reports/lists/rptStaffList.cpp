/*
 * Prints each user as a boxed card, two cards across the page. E-mail and title are bound to
 * columns of StaffListSQL, while Format joins the name with the extension and numbers the card,
 * since neither text exists as a column.
 */
#include "reports/lists/rptStaffList.h"

using namespace report;

namespace {
constexpr double kWidth = 10800;  // portrait letter with 720 side margins
} // namespace

rptStaffList::rptStaffList() : ReportFrame(kName.toString(), StartKind::Full)
{
    Section* header = SetReportHeader(1755);
    AddLogoAndTitle(*header, kWidth, 90, 1170);
    header->AddLine(QStringLiteral("Line5"), 0, 1710, kWidth, 1710, 30);

    SetPageHeader(0);

    Section* detail = SetDetail(990);
    // Two columns give each card 10800 / 2 = 5400. The boxes take 630 + 4680 = 5310 of it, leaving
    // 90 between cards, the same gap as below them (990 - 900).
    detail->columnCount = 2;
    Control* numberBox = detail->AddShape(QStringLiteral("Shape1"), 0, 0, 630, 900, QColor(224, 224, 224), true);
    numberBox->lineWidth = 15;
    detail->AddShape(QStringLiteral("Shape2"), 630, 0, 4680, 900, {}, true);
    detail->AddField(QStringLiteral("txtRecord"), {}, 90, 90, 450, 255, Arial(9, true));
    detail->AddField(QStringLiteral("txtNameExt"), {}, 720, 90, 4500, 255, Arial(10, true));
    detail->AddField(QStringLiteral("txtEMail"), QStringLiteral("EMail"), 720, 360, 4500, 255, Arial(9));
    detail->AddField(QStringLiteral("txtTitle"), QStringLiteral("Title"), 720, 630, 4500, 255, Arial(9));

    Section* footer = SetPageFooter(540);
    AddPageFooter(*footer, kWidth, 90, 270);

    SetReportFooter(15);
}

void rptStaffList::Format(Section& section)
{
    ReportFrame::Format(section);
    if (section.kind != SectionKind::Detail)
        return;
    const QVariant fullName = Field(QStringLiteral("FullName"));
    const QVariant ext = Field(QStringLiteral("Ext"));
    const QString name = fullName.isNull() ? QString() : fullName.toString();
    // A null and an empty extension are treated alike, so no empty brackets print. With extension
    // 12 the text reads "Ann Lee (EXT. 12)".
    if (ext.isNull() || ext.toString().isEmpty())
        Ctl(QStringLiteral("txtNameExt")).SetText(name);
    else
        Ctl(QStringLiteral("txtNameExt")).SetText(name + QStringLiteral(" (EXT. ") + ext.toString() + u')');
    NumberRow();
}
