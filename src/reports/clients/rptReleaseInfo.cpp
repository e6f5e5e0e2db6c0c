/*
 * Places the release form once, in the constructor, and fills it in for each detail row in Format.
 * Controls bound to a column take their value from the row without further code; those created
 * without a column or caption stay empty until Format writes to them by name. The control names
 * are therefore the link between the two methods and must match in both. A missing value becomes a
 * run of underscores, which is how the same layout serves as a recorded release and as a blank
 * form.
 */
#include "reports/clients/rptReleaseInfo.h"

#include "reports/clients/rptReleaseCommon.h"

using namespace report;
using namespace consent;

namespace {
// The lengths of the blanks of a form without a recorded release.
constexpr int kDateBlank = 12;
constexpr int kNameBlank = 30;
constexpr int kOtherBlank = 102;
}

// BuildFrame supplies the header and footers, so only the detail is placed here. Positions run
// down the page from 0; the signature captions end at 7200 + 45 + 240 = 7485, just inside the
// height of 7560.
rptReleaseInfo::rptReleaseInfo() : ReportFrame(kName.toString(), StartKind::LogoOnly)
{
    BuildFrame(*this);

    Section* d = SetDetail(7560);
    // A form grown by long texts starts under the title and goes on on the
    // next page, rather than leaving page 1 with the title alone; the
    // signatures stay together.
    d->splitAcrossPages = true;
    // Each caption touches its field, and 90 separates one pair from the next: the date ends at
    // 630 + 1710 = 2340 and the next caption starts at 2430. The name takes what is left of the
    // width.
    d->AddLabel(QStringLiteral("lblDate"), QStringLiteral("Date:"), 0, 120, 630, 270, Times(11));
    // Left without a column because Format decides between the date and the underscores.
    d->AddField(QStringLiteral("txtDate"), {}, 630, 120, 1710, 270, Arial(10));
    d->AddLabel(QStringLiteral("lblValidTo"), QStringLiteral("Valid Until:"), 2430, 120, 1080, 270, Times(11));
    d->AddField(QStringLiteral("txtValidTo"), {}, 3510, 120, 1710, 270, Arial(10));
    d->AddLabel(QStringLiteral("lblFullName"), QStringLiteral("Client's Name:"), 5310, 120, 1440, 270, Times(11));
    d->AddField(QStringLiteral("txtFullName"), QStringLiteral("FullName"), 6750, 120, kWidth - 6750, 270, Arial(10));

    // What may be released.
    d->AddShape(QStringLiteral("boxInformation"), 0, 540, kWidth, 2790, {}, true);
    // Its sentence contains the client's name, so Format sets the caption for each row.
    d->AddLabel(QStringLiteral("lblAuthorize"), {}, 120, 630, kWidth - 240, 540, Times(11));
    // The boxes stand in two columns, at 360 and 5760, with rows 315 apart. Being bound to their
    // columns, they need no line in Format.
    AddCheck(*d, QStringLiteral("chkEdBack"), QStringLiteral("EdBack"), QStringLiteral("Educational Background"), 360, 1260, 4680);
    AddCheck(*d, QStringLiteral("chkDisability"), QStringLiteral("Disability"), QStringLiteral("Disability"), 360, 1575, 4680);
    AddCheck(*d, QStringLiteral("chkTKVRec"), QStringLiteral("TKVRec"), QStringLiteral("Conclusions and Recommendations"), 360, 1890, 4680);
    AddCheck(*d, QStringLiteral("chkEmpHist"), QStringLiteral("EmpHist"), QStringLiteral("Employment History"), 5760, 1260, 4680);
    AddCheck(*d, QStringLiteral("chkMedHist"), QStringLiteral("MedHist"), QStringLiteral("Medical History"), 5760, 1575, 4680);
    d->AddLabel(QStringLiteral("lblOtherInformation"), QStringLiteral("Other: (be specific)"), 120, 2250, 2400, 270, Times(11));
    // Unbound, since Format writes either the text or a blank; it can grow so that a long text
    // wraps instead of being cut at one row.
    Control* otherInformation = d->AddField(QStringLiteral("txtOtherInformation"), {}, 120, 2565, kWidth - 240, 270, Arial(9));
    otherInformation->canGrow = true;

    // To whom.
    d->AddShape(QStringLiteral("boxAgencies"), 0, 3510, kWidth, 2115, {}, true);
    AddCheck(*d, QStringLiteral("chkNewEmp"), QStringLiteral("NewEmp"), QStringLiteral("Potential Employers"), 360, 3645, 4680);
    AddCheck(*d, QStringLiteral("chkCurrEmp"), QStringLiteral("CurrEmp"), QStringLiteral("Current Employer"), 360, 3960, 4680);
    AddCheck(*d, QStringLiteral("chkRehab"), QStringLiteral("Rehab"), QStringLiteral("Department of Rehabilitation"), 360, 4275, 4680);
    AddCheck(*d, QStringLiteral("chkFamily"), QStringLiteral("Family"), QStringLiteral("Family"), 5760, 3645, 4920);
    AddCheck(*d, QStringLiteral("chkVendors"), QStringLiteral("Vendors"), QStringLiteral("Computer Resellers/Access Technology Vendors"), 5760, 3960, 4920);
    AddCheck(*d, QStringLiteral("chkOtherSvcs"), QStringLiteral("OtherSvcs"), QStringLiteral("Other Service Provision Agencies"), 5760, 4275, 4920);
    d->AddLabel(QStringLiteral("lblOtherAgencies"), QStringLiteral("Other: (be specific)"), 120, 4635, 2400, 270, Times(11));
    Control* otherAgencies = d->AddField(QStringLiteral("txtOtherAgencies"), {}, 120, 4950, kWidth - 240, 270, Arial(9));
    otherAgencies->canGrow = true;

    d->AddLabel(QStringLiteral("lblConfidence"),
                QStringLiteral("It is understood that this information is to be used in confidence, and for the purpose "
                               "of providing assistance in obtaining/or retaining employment."),
                0, 5850, kWidth, 540, Times(11));
    // Closing statement with the client's name, captioned in Format.
    d->AddLabel(QStringLiteral("lblagree"), {}, 0, 6480, kWidth, 540, Times(11));
    // The two closing statements are signed with the form: they go with the signatures.
    AddSignatureLines(*d, 7200, 2);
}

// The base class formats the section first, so what is written below has the last word. Other
// sections hold none of these controls and leave early.
void rptReleaseInfo::Format(Section& section)
{
    ReportFrame::Format(section);
    if (section.kind != SectionKind::Detail)
        return;
    Ctl(QStringLiteral("txtDate")).SetText(TextOrBlank(Field(QStringLiteral("Date")), kDateBlank));
    Ctl(QStringLiteral("txtValidTo")).SetText(TextOrBlank(Field(QStringLiteral("ValidTo")), kDateBlank));
    // Worked out once and used in both statements, so they show the same name or the same 30
    // underscores.
    const QString name = TextOrBlank(Field(QStringLiteral("FullName")), kNameBlank);
    Ctl(QStringLiteral("txtOtherInformation")).SetText(TextOrBlank(Field(QStringLiteral("OtherInformation")), kOtherBlank));
    Ctl(QStringLiteral("txtOtherAgencies")).SetText(TextOrBlank(Field(QStringLiteral("OtherAgencies")), kOtherBlank));
    Ctl(QStringLiteral("lblagree"))
        .SetCaption(QStringLiteral("I, ") + name + u' ' + QStringLiteral("the undersigned, am willing that a photocopy ")
                    + QStringLiteral("of this authorization be accepted with the same ")
                    + QStringLiteral("authority as the original."));
    Ctl(QStringLiteral("lblAuthorize"))
        .SetCaption(QStringLiteral("I, ") + name + u' ' + QStringLiteral("authorize the Agency named above and it's ")
                    + QStringLiteral("representatives to receive, exchange, and ")
                    + QStringLiteral("release information concerning my:"));
}
