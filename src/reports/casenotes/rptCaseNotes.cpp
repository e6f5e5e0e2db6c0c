/*
 * Lays out the case-note listings in two arrangements from one set of parts: rptCaseNotes goes
 * client by client, rptCaseNotesAll provider by provider with a new page for each further client.
 * The constructors place the sections through the casenote_layout helpers, adding the groups from
 * the outermost to the innermost. During the run each Format passes the section to the base and
 * then to FormatNoteSection, which fills in the dates of service and the program's contacts and
 * units. Control names tie the two halves together, so a name changed in a helper must change in
 * FormatNoteSection too.
 */
#include "reports/casenotes/rptCaseNotes.h"

#include "platform/report/ReportFormat.h"
#include "platform/report/ReportRender.h"

#include <QFontMetricsF>

#include <cmath>

using namespace report;
using namespace outcome;

namespace casenote_layout {

namespace {

constexpr double kWidth = 9360;  // portrait letter with 1440 side margins
constexpr double kRow = 255;

// Reads a yes/no column whether it arrives as a Boolean or as a number: 1 and -1 both count as
// set, while 0, Null and a missing value do not.
bool IsSet(const QVariant& flag)
{
    if (!flag.isValid() || flag.isNull())
        return false;
    if (flag.typeId() == QMetaType::Bool)
        return flag.toBool();
    return flag.toLongLong() != 0;
}

// A missing count prints as "0", so a note of a program always shows a figure beside its caption.
QString Figure(const QVariant& value)
{
    return FormatValue(value.isNull() || !value.isValid() ? QVariant(0) : value, QStringLiteral("0"));
}

// Text made of blanks alone counts as empty too.
bool IsEmpty(const QVariant& v)
{
    return !v.isValid() || v.isNull() || v.toString().trimmed().isEmpty();
}

Control* Caption(Section& s, const QString& name, const QString& text, double left, double top, double width)
{
    return s.AddLabel(name, text, left, top, width, kRow, Arial(10, true));
}

Control* Value(Section& s, const QString& name, const QString& column, double left, double top, double width,
               const QString& format = {})
{
    return s.AddField(name, column, left, top, width, kRow, Arial(10), format);
}

} // namespace

// Places a caption and its value side by side and returns the value's control, so that a caller
// can widen it or let it grow. WIDTH is the value's alone; the caption takes its measured width.
Control* CaptionedValue(Section& s, const QString& captionName, const QString& caption, double left, double top,
                        const QString& name, const QString& column, double width, const QString& format)
{
    const Font bold = Arial(10, true);
    // Rounded up, with a gap of 90 before the value: a caption measuring 1010.3 takes 1011 + 90 =
    // 1101, so with LEFT 0 the value starts at 1101.
    const double captionWidth = std::ceil(QFontMetricsF(ToQFont(bold)).horizontalAdvance(caption)) + 90;
    s.AddLabel(captionName, caption, left, top, captionWidth, kRow, bold)->wordWrap = false;
    return Value(s, name, column, left + captionWidth, top, width, format);
}

// Chooses the captions and figures of one note. OST is tested first, so a note with both flags set
// shows its OST figures and not the EPJDP ones.
ProgramFigures FiguresOf(const QVariant& ost, const QVariant& ostContacts, const QVariant& ostUnits,
                         const QVariant& epjdp, const QVariant& epjdpContacts, const QVariant& epjdpUnits)
{
    if (IsSet(ost))
        return {QStringLiteral("OST Contacts:"), QStringLiteral("OST Units:"), Figure(ostContacts), Figure(ostUnits)};
    if (IsSet(epjdp))
        return {QStringLiteral("EPJDP Contacts:"), QStringLiteral("EPJDP Units:"), Figure(epjdpContacts),
                Figure(epjdpUnits)};
    // With neither flag set the captions say so themselves and the figures stay empty, not "0".
    return {QStringLiteral("No Contacts"), QStringLiteral("No Units"), {}, {}};
}

// The start date decides: without it the result is empty even if there is an end date. A start of
// January 5, 2024 without an end gives "01/05/2024 - ".
QString DatesOfService(const QVariant& start, const QVariant& end)
{
    if (IsEmpty(start))
        return {};
    const QString format = QStringLiteral("MM/DD/YYYY");
    return FormatValue(start, format) + QStringLiteral(" - ") + (IsEmpty(end) ? QString() : FormatValue(end, format));
}

// The client's name, number and phone on one row, a rule below. A long
// name wraps in its column and the rule moves down below it.
void AddClientRow(Section& s, double top)
{
    Control* name = CaptionedValue(s, QStringLiteral("lblClientName"), QStringLiteral("Client Name:"), 0, top,
                                         QStringLiteral("txtClientFullName"), QStringLiteral("ClientFullName"), 2500);
    // Placed from the right edge of the control before it, because the measured captions make that
    // edge depend on the font.
    const Control* ssn = CaptionedValue(s, QStringLiteral("lblSocSecNo"), QStringLiteral("Soc Sec No:"), RightOf(name) + 90,
                                        top, QStringLiteral("txtSocSecNo"), QStringLiteral("SocSecNo"), 1200,
                                        QStringLiteral("000-00-0000"));
    Control* phone = CaptionedValue(s, QStringLiteral("lblHomePhone"), QStringLiteral("Home Phone:"), RightOf(ssn) + 90,
                                    top, QStringLiteral("txtHomePhone"), QStringLiteral("HomePhone"), 0,
                                    QStringLiteral("(000) 000-0000"));
    // Created with width 0, as its left edge is known only once the caption has been measured; it
    // then takes the rest of the row.
    phone->width = kWidth - phone->left;
    name->canGrow = true;
    // The row is 255 high, so the rule lies 60 below it. With TOP 60 that is 375, within the 420
    // of the client header of rptCaseNotes; with TOP 405 it is 720, within the 780 of
    // rptCaseNotesAll.
    s.AddLine(QStringLiteral("lineClient"), 0, top + 315, kWidth, top + 315, 15);
}

// The authorization's number and dates of service, a rule below.
void AddDocumentHeader(Report& layout)
{
    // Both layouts call this after adding their client group, which makes the document group the
    // inner one: its header belongs to one client's notes.
    Section* s = layout.AddGroup(QStringLiteral("DocumentHeader"), QStringLiteral("DocumentFooter"),
                                 QStringLiteral("DocNo"), 420, 0);
    // The dates keep the room their longest text needs at the right; the
    // document number has the rest, so one of 50 characters takes two lines.
    constexpr double kDatesLeft = kWidth - 4200;
    Control* number = CaptionedValue(*s, QStringLiteral("lblDocNo"), QStringLiteral("Authorization #:"), 0, 60,
                                     QStringLiteral("Field1"), QStringLiteral("DocNo"), 2600);
    number->canGrow = true;
    // Replaces the 2600 given above. The dates start at 9360 - 4200 = 5160, so the number ends at
    // 5070, 90 short of them.
    number->width = kDatesLeft - 90 - number->left;
    // Bound to no column: FormatNoteSection writes its text from the two date columns.
    Control* dates = CaptionedValue(*s, QStringLiteral("lblDateOfService"), QStringLiteral("Dates of Service:"), kDatesLeft,
                                    60, QStringLiteral("txtDateOfService"), {}, 0);
    dates->width = kWidth - dates->left;
    s->AddLine(QStringLiteral("lineDocument"), 0, 375, kWidth, 375, 15);
}

// The note: date with the program's contacts and units, the note's number
// (and provider), then the whole text.
void AddDetail(Report& layout, bool withProvider)
{
    // Three rows of 255 fit in the 900: tops at 60, 330 and 600, the last ending at 855.
    Section* d = layout.SetDetail(900);
    CaptionedValue(*d, QStringLiteral("lblDate"), QStringLiteral("Date:"), 0, 60, QStringLiteral("txtDate"),
                   QStringLiteral("Date"), 1300, QStringLiteral("mm/dd/yyyy"));
    // The program's captions change per note: wide enough for the longest.
    Caption(*d, QStringLiteral("lblContacts"), QStringLiteral("No Contacts"), 2300, 60, 1800)->wordWrap = false;
    // Bound to no column, like txtUnits, since the column to print depends on the note's program.
    // It starts where its caption ends, at 2300 + 1800 = 4100.
    Value(*d, QStringLiteral("txtContacts"), {}, 4100, 60, 700, QStringLiteral("0"));
    Caption(*d, QStringLiteral("lblUnits"), QStringLiteral("No Units"), 5000, 60, 1500)->wordWrap = false;
    Value(*d, QStringLiteral("txtUnits"), {}, 6500, 60, 700, QStringLiteral("0"));
    CaptionedValue(*d, QStringLiteral("lblSequence"), QStringLiteral("Case Note #:"), 0, 330, QStringLiteral("txtSequence"),
                   QStringLiteral("Sequence"), 900, QStringLiteral("0"));
    // Left out where the provider's name already stands in a header above the notes.
    if (withProvider) {
        Control* provider = CaptionedValue(*d, QStringLiteral("lblProviderName"), QStringLiteral("Provider:"), 2300, 330,
                                           QStringLiteral("txtProviderName"), QStringLiteral("ProviderName"), 0);
        provider->width = kWidth - provider->left;
        provider->canGrow = true;
    }
    Control* note = Value(*d, QStringLiteral("txtCaseNote"), QStringLiteral("CaseNote"), 0, 600, kWidth);
    note->canGrow = true;
}

// Takes a ReportFrame, where the other helpers take a Report, because AddPageFooter belongs to
// ReportFrame.
void AddFooters(ReportFrame& layout)
{
    layout.AddPageFooter(*layout.SetPageFooter(540), kWidth, 90, 270);
    layout.SetReportFooter(0);
}

// The row's figures and, in the document header, its dates of service.
void FormatNoteSection(Report& layout, Section& section)
{
    // Told by name, since a layout has several group headers; the detail section is told by its
    // kind.
    if (section.name == QLatin1String("DocumentHeader")) {
        layout.Ctl(QStringLiteral("txtDateOfService"))
            .SetText(DatesOfService(layout.Field(QStringLiteral("CSCSvcStartDate")),
                                    layout.Field(QStringLiteral("CSCSvcEndDate"))));
        return;
    }
    if (section.kind != SectionKind::Detail)
        return;
    const ProgramFigures f = FiguresOf(layout.Field(QStringLiteral("OST")), layout.Field(QStringLiteral("OSTContacts")),
                                       layout.Field(QStringLiteral("OSTUnits")), layout.Field(QStringLiteral("EPJDP")),
                                       layout.Field(QStringLiteral("EPJDPContacts")),
                                       layout.Field(QStringLiteral("EPJDPUnits")));
    // All four controls are set for each note, even to empty text, so that the figures of the note
    // before do not remain.
    layout.Ctl(QStringLiteral("lblContacts")).SetCaption(f.contactsCaption);
    layout.Ctl(QStringLiteral("lblUnits")).SetCaption(f.unitsCaption);
    layout.Ctl(QStringLiteral("txtContacts")).SetText(f.contacts);
    layout.Ctl(QStringLiteral("txtUnits")).SetText(f.units);
}

} // namespace casenote_layout

using namespace casenote_layout;

rptCaseNotes::rptCaseNotes() : OutcomePrintout(kName.toString(), StartKind::Full)
{
    Section* header = SetReportHeader(1980);
    AddLogoAndTitle(*header, kWidth);
    AddPeriodLabel(*header, kWidth, 0, 1590);
    header->AddLine(QStringLiteral("Line5"), 0, 1920, kWidth, 1920, 30);
    SetPageHeader(0);

    // Grouped by the client's number and not the name, so two clients of one name get separate
    // headers.
    Section* client = AddGroup(QStringLiteral("ClientHeader"), QStringLiteral("ClientFooter"),
                               QStringLiteral("SocSecNo"), 420, 0);
    AddClientRow(*client, 60);
    AddDocumentHeader(*this);
    // The notes under one client can come from several providers, so each note names its own.
    AddDetail(*this, true);
    AddFooters(*this);
}

void rptCaseNotes::Format(Section& section)
{
    ReportFrame::Format(section);
    FormatNoteSection(*this, section);
}

rptCaseNotesAll::rptCaseNotesAll() : OutcomePrintout(kName.toString(), StartKind::Full)
{
    Section* header = SetReportHeader(60);
    header->AddLine(QStringLiteral("Line3"), 0, 30, kWidth, 30, 15);

    // The logo, title and period stand in the page header here, so they print on each page; in
    // rptCaseNotes they are in the report header.
    Section* page = SetPageHeader(1980);
    AddLogoAndTitle(*page, kWidth);
    AddPeriodLabel(*page, kWidth, 0, 1590);
    page->AddLine(QStringLiteral("Line5"), 0, 1920, kWidth, 1920, 30);

    // Every provider after the first starts a new page, and so does every
    // further client of a provider.
    AddGroup(QStringLiteral("ProviderHeader"), QStringLiteral("ProviderFooter"), QStringLiteral("ProviderID"), 0, 0)
        ->newPageEachButFirst = true;
    Section* client = AddGroup(QStringLiteral("ClientHeader"), QStringLiteral("ClientFooter"),
                               QStringLiteral("SocSecNo"), 780, 0);
    client->newPageEachButFirst = true;
    // The provider's name stands in the client header because each further client starts a new
    // page, which then names the provider again.
    Control* provider = CaptionedValue(*client, QStringLiteral("lblProviderName"), QStringLiteral("Provider Name:"), 0, 60,
                                       QStringLiteral("txtProviderName"), QStringLiteral("ProviderName"), 0);
    provider->width = kWidth - provider->left;
    provider->canGrow = true;
    client->AddLine(QStringLiteral("lineProvider"), 0, 345, kWidth, 345, 15);
    // Starts below the provider's row, which ends at 60 + 255 = 315, and its rule at 345.
    AddClientRow(*client, 405);
    AddDocumentHeader(*this);
    AddDetail(*this, false);
    AddFooters(*this);
}

void rptCaseNotesAll::Format(Section& section)
{
    ReportFrame::Format(section);
    FormatNoteSection(*this, section);
}
