/*
 * Prints one landscape line per row of the expired-intake listing and merges its four provider
 * columns into a single text. The constructor binds the name, service and counselor columns
 * directly. Format numbers each detail row and passes PSP1 to PSP4 through ProviderList, the only
 * value computed from several columns. Both queries that use the listing return the same columns,
 * so one layout serves them.
 */
#include "reports/lists/rptExpiredIntakes.h"

#include "rules/Formatting.h"

using namespace report;
namespace {
constexpr double kWidth = 13680;  // landscape letter with 1080 side margins
// Left edges of the columns, each ending where the next begins. The heads derive their widths from
// these, but the detail's last three fields hold them as plain numbers (1440 = 5580 - 4140, 2520 =
// 8100 - 5580, 5580 = 13680 - 8100), so moving an edge means changing those too.
constexpr double kLast = 360, kFirst = 2250, kService = 4140, kCounselor = 5580, kProviders = 8100;
constexpr double kNumberOverhang = 720;  // within the 1,080 side margin
} // namespace

// Filters, sorts, then drops repeats. For "Bo Lee", null, "Al Fox", "Bo Lee" the first loop keeps
// three names, the sort gives Al Fox, Bo Lee, Bo Lee, and the result is "Al Fox; Bo Lee". With no
// name present the result is an empty string.
QString ProviderList(const QVariantList& names)
{
    QVariantList present;
    for (const QVariant& name : names)
        if (!name.isNull() && !name.toString().isEmpty())
            present << name.toString();
    // The sort must come before the second loop, which compares a name only with the last one kept
    // and so relies on equal names being neighbors.
    ShellSort(present);
    QStringList list;
    for (const QVariant& name : present)
        if (list.isEmpty() || list.last() != name.toString())
            list << name.toString();
    return list.join(QStringLiteral("; "));
}

rptExpiredIntakes::rptExpiredIntakes() : ReportFrame(kName.toString(), StartKind::Full)
{
    Section* header = SetReportHeader(2070);
    AddLogoAndTitle(*header, kWidth, 0, 1170);
    AddPeriodLabel(*header, kWidth, 0, 1710);
    // Narrowed to end 90 before the contract number, which shares its line from 11340. The label
    // has to exist before it is looked up, so this follows AddPeriodLabel.
    Ctl(QStringLiteral("lblReportPeriod")).width = 11340 - 90;
    header->AddField(QStringLiteral("txtContractNumber"), {}, 11340, 1710, kWidth - 11340, 270, Arial(11, true));
    header->AddLine(QStringLiteral("Line5"), 0, 1980, kWidth, 1980, 30);

    Section* heads = SetPageHeader(285);
    heads->AddShape(QStringLiteral("Shape1"), 0, 0, kLast, 285, QColor(224, 224, 224), true);
    heads->AddShape(QStringLiteral("Shape2"), kLast, 0, kWidth - kLast, 285, QColor(224, 224, 224), true);
    heads->AddLabel(QStringLiteral("lblRecord"), {}, 0, 15, kLast, 255, Arial(9, true));
    heads->AddLabel(QStringLiteral("lblLastName"), QStringLiteral("LAST NAME"), kLast + 45, 15, kFirst - kLast - 45, 255, Arial(9, true));
    heads->AddLabel(QStringLiteral("lblFirstName"), QStringLiteral("FIRST NAME"), kFirst, 15, kService - kFirst, 255, Arial(9, true));
    heads->AddLabel(QStringLiteral("lblService"), QStringLiteral("SERVICE"), kService, 15, kCounselor - kService, 255, Arial(9, true));
    heads->AddLabel(QStringLiteral("lblCounselor"), QStringLiteral("Counselor"), kCounselor, 15, kProviders - kCounselor, 255, Arial(9, true));
    heads->AddLabel(QStringLiteral("lblProviders"), QStringLiteral("Primary Service Provider(s)"), kProviders, 15,
                    kWidth - kProviders, 255, Arial(9, true));

    Section* detail = SetDetail(285);
    // The running number ends where its column does and reaches into the
    // page's left margin, so a number of up to seven digits stays on one line.
    detail->AddField(QStringLiteral("txtRecord"), {}, -kNumberOverhang, 15, kNumberOverhang + kLast - 45, 255, Arial(8), {})
        ->align = HAlign::Right;
    detail->AddField(QStringLiteral("txtLastName"), QStringLiteral("LastName"), kLast + 45, 15, kFirst - kLast - 90, 255, Arial(9));
    detail->AddField(QStringLiteral("txtFirstName"), QStringLiteral("FirstName"), kFirst, 15, kService - kFirst - 45, 255, Arial(9));
    // Control names do not tell the content here: txtUnits shows the Service column and txtEPJDP
    // the counselor's name.
    detail->AddField(QStringLiteral("txtUnits"), QStringLiteral("Service"), kService, 15, 1440, 255, Arial(9), QStringLiteral("#"));
    detail->AddField(QStringLiteral("txtEPJDP"), QStringLiteral("CounselorName"), kCounselor, 15, 2520, 255, Arial(9),
                     QStringLiteral("#"));
    detail->AddField(QStringLiteral("txtPSPList"), {}, kProviders, 15, 5580, 255, Arial(9));
    // Long names are set smaller first, then wrap and the row grows.
    for (const char* name : {"txtLastName", "txtFirstName", "txtEPJDP", "txtPSPList"})
        detail->Find(QString::fromLatin1(name))->shrinkToFitSize = 7;

    AddPageFooter(*SetPageFooter(510), kWidth, 90, 270);
    SetReportFooter(0);
}

void rptExpiredIntakes::OwnReportStart()
{
    Ctl(QStringLiteral("txtContractNumber")).SetText({});
}

void rptExpiredIntakes::Format(Section& section)
{
    ReportFrame::Format(section);
    if (section.kind != SectionKind::Detail)
        return;
    // Counts printed lines, not clients: a client with two differing authorization rows takes two
    // numbers.
    NumberRow();
    Control& list = Ctl(QStringLiteral("txtPSPList"));
    // Emptied first, so that a failure while reading the PSP columns does not leave the previous
    // row's providers beside this client.
    list.SetText({});
    // The order of the four columns does not matter, since ProviderList sorts them, and a provider
    // with several of the client's plans appears once.
    list.SetText(ProviderList({Field(QStringLiteral("PSP1")), Field(QStringLiteral("PSP2")), Field(QStringLiteral("PSP3")),
                               Field(QStringLiteral("PSP4"))}));
}
