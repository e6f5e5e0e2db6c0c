/*
 * Prints the photo release as one running sentence with the client's name and the place worked
 * into it. The constructor places the controls, and Format writes the date and the sentence for
 * each detail row, finding the controls by the names given here. Where the row lacks a value,
 * underscores take its place within the sentence.
 */
#include "reports/clients/rptReleasePhoto.h"

#include "reports/clients/rptReleaseCommon.h"

using namespace report;
using namespace consent;

namespace {
constexpr int kDateBlank = 12;
constexpr int kNameBlank = 30;
constexpr int kLocationBlank = 102;
}

rptReleasePhoto::rptReleasePhoto() : ReportFrame(kName.toString(), StartKind::LogoOnly)
{
    BuildFrame(*this);

    Section* d = SetDetail(3060);
    // A form grown by long texts starts under the title and goes on on the
    // next page, rather than leaving page 1 with the title alone; the
    // signatures stay together.
    d->splitAcrossPages = true;
    d->AddLabel(QStringLiteral("lblDate"), QStringLiteral("Date:"), 0, 120, 630, 270, Times(11));
    d->AddField(QStringLiteral("txtDate"), {}, 630, 120, 1710, 270, Arial(10));
    d->AddLabel(QStringLiteral("lblFullName"), QStringLiteral("Client's Name:"), 2880, 120, 1440, 270, Times(11));
    d->AddField(QStringLiteral("txtFullName"), QStringLiteral("FullName"), 4320, 120, kWidth - 4320, 270, Arial(10));
    // A growing field, because the sentence includes the location and its length varies with it.
    // At its designed height it ends at 540 + 1080 = 1620, leaving 180 before the next statement.
    Control* authorize = d->AddField(QStringLiteral("txtAuthorize"), {}, 0, 540, kWidth, 1080, Times(11));
    authorize->canGrow = true;
    d->AddLabel(QStringLiteral("lblCompensation"),
                QStringLiteral("It is my understanding that no extra charge or special compensation is or will be "
                               "required for my services and that the photographs and videotapes may be published "
                               "at any future time."),
                0, 1800, kWidth, 540, Times(11));
    // The closing statement is signed with the form: it goes with the signatures.
    AddSignatureLines(*d, 2700, 1);
}

// The base class runs first; only the detail has the controls written to below.
void rptReleasePhoto::Format(Section& section)
{
    ReportFrame::Format(section);
    if (section.kind != SectionKind::Detail)
        return;
    Ctl(QStringLiteral("txtDate")).SetText(TextOrBlank(Field(QStringLiteral("Date")), kDateBlank));
    const QString name = TextOrBlank(Field(QStringLiteral("FullName")), kNameBlank);
    // The words "this date" refer to the date printed at the top of the form. Without a location
    // the sentence ends in 102 underscores.
    Ctl(QStringLiteral("txtAuthorize"))
        .SetText(QStringLiteral("I, ") + name + QStringLiteral(", ") + QStringLiteral("herewith acknowledge and herby grant full ")
                 + QStringLiteral("rights and permission for a copyright, use, ")
                 + QStringLiteral("reproduction, publishing or displaying of all ")
                 + QStringLiteral("photographs and video tapes taken of me on ") + QStringLiteral("this date at:  ")
                 + TextOrBlank(Field(QStringLiteral("Location")), kLocationBlank));
}
