#pragma once

#include "reports/common/OutcomeLayoutParts.h"

// The case-note listings: one block per note (date, the program's contacts
// and units, note number, provider, the note's whole text) under a client
// header (name, number, phone) and an authorization header (document number,
// dates of service). Contacts and units print as stored. A client header
// belongs to a client number, so two clients of one name get one each; in
// report 27 a provider's pages belong to the provider's key the same way.
//
// rptCaseNotes (reports 6, 7, 26 and 28) has the title on the first page
// only; its client group is its first, so a report that lists every client
// (28) can start each client after the first on a new page.
// rptCaseNotesAll (report 27) heads every page with the title and period and
// names the provider above each client; every client after the first of the
// report starts a new page, so each provider after the first does too.
class rptCaseNotes : public outcome::OutcomePrintout {
public:
    static constexpr QStringView kName = u"rptCaseNotes";
    rptCaseNotes();
    void Format(report::Section& section) override;
};

class rptCaseNotesAll : public outcome::OutcomePrintout {
public:
    static constexpr QStringView kName = u"rptCaseNotesAll";
    rptCaseNotesAll();
    void Format(report::Section& section) override;
};

namespace casenote_layout {

// The labels and figures of a note's program: the OST pair when the note is
// an OST note, else the EPJDP pair when it is an EPJDP note, else none. A
// flag that is not set counts as no; a figure that is not recorded counts as
// 0. Without a program both figures are empty.
struct ProgramFigures {
    QString contactsCaption;
    QString unitsCaption;
    QString contacts;
    QString units;
};
ProgramFigures FiguresOf(const QVariant& ost, const QVariant& ostContacts, const QVariant& ostUnits,
                         const QVariant& epjdp, const QVariant& epjdpContacts, const QVariant& epjdpUnits);

// A bold caption as wide as its text at LEFT and, right after it, a field
// WIDTH wide bound to COLUMN (none when empty); returns the field.
report::Control* CaptionedValue(report::Section& section, const QString& captionName, const QString& caption,
                                double left, double top, const QString& name, const QString& column, double width,
                                const QString& format = {});
// The right edge of a control.
inline double RightOf(const report::Control* c) { return c->left + c->width; }

// "03/01/2024 - 06/30/2024" from an authorization's service dates; empty
// without a start date, ending in " - " without an end date.
QString DatesOfService(const QVariant& start, const QVariant& end);

} // namespace casenote_layout
