#pragma once

// Layouts whose sections hold sub-reports many pages long, given their rows
// directly: the billing review with its two lists, and a client list whose
// detail holds each client's notes between controls above and below. Each
// can be laid out whole for comparing: a hook before printing of its own
// (that does nothing) keeps the engine from laying out a sub-report as the
// pages take it.
#include "reports/base/ReportFrame.h"
#include "platform/report/Report.h"
#include "reports/casenotes/rptBillingReview.h"

#include <QDate>

#include <memory>
#include <vector>

namespace subfix {

using namespace report;

const QStringList kNames = {
    QStringLiteral("Rodriguez-Villanueva, Maria Guadalupe"), QStringLiteral("O'Neill, Patrick"),
    QStringLiteral("Nguyen, Thi Thu Huong"), QStringLiteral("Abernathy-Whitcombe, Jonathan Alexander III"),
    QStringLiteral("Smith, Jo")};

// The billing review's rows of one program: PROVIDERS providers, each with
// CLIENTS clients of NOTES notes each.
inline std::vector<QVariantList> ReviewRows(const QString& program, int providers, int clients, int notes)
{
    std::vector<QVariantList> rows;
    for (int p = 0; p < providers; ++p) {
        for (int c = 0; c < clients; ++c) {
            const QString ssn = QStringLiteral("%1").arg(100000000 + p * 1000 + c);
            for (int n = 0; n < notes; ++n) {
                // Older notes keep their two-digit-year authorization numbers.
                const QDate date(n % 3 ? 2025 : 1998, 1 + (c + n) % 12, 1 + n % 28);
                rows.push_back({QStringLiteral("Provider %1 %2").arg(p + 1).arg(kNames[size_t(p) % kNames.size()]),
                                kNames[size_t(c) % kNames.size()] + QStringLiteral(" #%1").arg(c + 1), 20 + p, date, ssn,
                                n + 1, QStringLiteral("%1-%2-%3").arg(program.left(1)).arg(date.year() % 100, 2, 10, QChar(u'0')).arg(c),
                                program, QStringLiteral("07/01/2024 - 06/30/2025")});
            }
        }
    }
    return rows;
}

inline const QStringList& ReviewColumns()
{
    static const QStringList columns{QStringLiteral("ProviderName"), QStringLiteral("ClientFullName"),
                                     QStringLiteral("ProviderID"),   QStringLiteral("Date"),
                                     QStringLiteral("SocSecNo"),     QStringLiteral("Sequence"),
                                     QStringLiteral("DocNo"),        QStringLiteral("ServiceType"),
                                     QStringLiteral("DatesOfService")};
    return columns;
}

// A list that counts the rows it has formatted.
class CountedReview : public subAuthorizationReview {
public:
    int* details = nullptr;
    void Format(Section& s) override
    {
        subAuthorizationReview::Format(s);
        if (s.kind == SectionKind::Detail && details)
            ++*details;
    }
};

// The billing review with the rows of its two lists given.
class GivenReview : public rptBillingReview {
public:
    GivenReview(int providers, int clients, int notes, bool whole) : m_whole(whole)
    {
        m_rows[0] = ReviewRows(QStringLiteral("EPJDP"), providers, clients, notes);
        m_rows[1] = ReviewRows(QStringLiteral("OST"), std::max(1, providers / 2), clients, notes);
    }
    bool ReportStart() override
    {
        if (!rptBillingReview::ReportStart())
            return false;
        const char* controls[] = {"SubReportA", "SubReportB"};
        for (int k = 0; k < 2; ++k) {
            auto sub = std::make_shared<CountedReview>();
            sub->DataControl.SetRows(ReviewColumns(), m_rows[k]);
            sub->details = &detailsFormatted;
            Ctl(QString::fromLatin1(controls[k])).subReport = std::move(sub);
        }
        return true;
    }
    void BeforePrint(Section& s) override
    {
        if (!m_whole)
            rptBillingReview::BeforePrint(s);
    }
    int Rows() const { return int(m_rows[0].size() + m_rows[1].size()); }
    int detailsFormatted = 0;

private:
    bool m_whole;
    std::vector<QVariantList> m_rows[2];
};

// What a client list's detail holds around its notes.
enum class Around {
    Plain,        // a framed heading above, a long comment and a rule below, an empty second list
    KeptHeading,  // the heading and the list kept together: laid out whole
    Beside,       // a label beside the list: laid out whole
};

// A client's notes: grouped by month (each month after the first on a new
// page), a header kept with its first note, notes that wrap over several
// lines, and a signature block kept together in the month's footer.
class ClientNotes : public ReportFrame {
public:
    ClientNotes(int client, int notes) : ReportFrame(QStringLiteral("subClientNotes"), StartKind::SubReport)
    {
        Section* month = AddGroup(QStringLiteral("MonthHeader"), QStringLiteral("MonthFooter"), QStringLiteral("Month"), 300, 700);
        month->AddField(QStringLiteral("txtMonth"), QStringLiteral("Month"), 0, 0, 3000, 255, Arial(10, true));
        month->newPageEachButFirst = true;
        Section* footer = GroupFooter(QStringLiteral("MonthHeader"));
        footer->AddLine(QStringLiteral("linSignature"), 0, 400, 4000, 400);
        footer->AddLabel(QStringLiteral("lblSignature"), QStringLiteral("Counselor's signature"), 0, 430, 4000, 240, Arial(8));
        footer->KeepTogether({QStringLiteral("linSignature"), QStringLiteral("lblSignature")});
        Section* d = SetDetail(300);
        d->AddField(QStringLiteral("txtDate"), QStringLiteral("NoteDate"), 0, 0, 1300, 255, {}, QStringLiteral("mm/dd/yyyy"));
        d->AddField(QStringLiteral("txtNote"), QStringLiteral("Note"), 1400, 0, 8000, 255)->canGrow = true;
        std::vector<QVariantList> rows;
        for (int n = 0; n < notes; ++n) {
            const QDate date = QDate(2024, 7, 1).addDays(n * 3);
            QString note = QStringLiteral("Client %1 met the counselor about the job placement (note %2).").arg(client).arg(n + 1);
            if (n % 5 == 2)
                note += QStringLiteral(" The client asked for a longer trial period at the warehouse and for help with "
                                       "transport; the counselor agreed to call the employer and the district office "
                                       "before the next visit, and to write up the follow-up for the file.");
            rows.push_back({date.toString(QStringLiteral("MMMM yyyy")), date, note});
        }
        DataControl.SetRows({QStringLiteral("Month"), QStringLiteral("NoteDate"), QStringLiteral("Note")}, rows);
    }
    int* details = nullptr;
    void Format(Section& s) override
    {
        ReportFrame::Format(s);
        if (s.kind == SectionKind::Detail && details)
            ++*details;
    }
};

// A list with nothing to print: its area collapses.
class NoNotes : public ReportFrame {
public:
    NoNotes() : ReportFrame(QStringLiteral("subNoNotes"), StartKind::SubReport)
    {
        SetDetail(300)->AddField(QStringLiteral("txtNote"), QStringLiteral("Note"), 0, 0, 4000, 255);
        DataControl.SetRows({QStringLiteral("Note")}, {});
    }
};

// Clients under a kept heading, each client's detail holding the client's
// notes between a framed heading and a long comment, then an empty list.
class ClientList : public ReportFrame {
public:
    ClientList(int clients, int notes, Around around, bool whole)
        : ReportFrame(QStringLiteral("rptClientList"), StartKind::LogoOnly), m_notes(notes), m_whole(whole)
    {
        Page.leftMargin = Page.rightMargin = Page.topMargin = Page.bottomMargin = 720;
        SetPageHeader(300)->AddLabel(QStringLiteral("lblHead"), QStringLiteral("Clients and Their Notes"), 0, 0, 6000, 255);
        Section* office = AddGroup(QStringLiteral("OfficeHeader"), QStringLiteral("OfficeFooter"), QStringLiteral("Office"), 400, 0);
        office->AddField(QStringLiteral("txtOffice"), QStringLiteral("Office"), 0, 60, 6000, 255, Arial(11, true));
        Section* d = SetDetail(1500);
        d->AddShape(QStringLiteral("shpHeading"), 0, 0, 10800, 360, QColor(224, 224, 224));
        d->AddField(QStringLiteral("txtClient"), QStringLiteral("Client"), 60, 60, 6000, 255, Arial(10, true));
        d->Add(ControlKind::SubReport, QStringLiteral("subNotes"), 0, 420, around == Around::Beside ? 8000 : 10800, 240);
        if (around == Around::Beside)
            d->AddLabel(QStringLiteral("lblBeside"), QStringLiteral("Notes"), 8200, 420, 2000, 255);
        d->AddField(QStringLiteral("txtComment"), QStringLiteral("Comment"), 0, 720, 10800, 255)->canGrow = true;
        d->Add(ControlKind::SubReport, QStringLiteral("subNone"), 0, 1020, 10800, 240);
        d->AddLine(QStringLiteral("linEnd"), 0, 1350, 10800, 1350);
        if (around == Around::KeptHeading)
            d->KeepTogether({QStringLiteral("txtClient"), QStringLiteral("subNotes")});
        AddPageFooter(*SetPageFooter(540), 10800, 90, 270);
        std::vector<QVariantList> rows;
        for (int c = 0; c < clients; ++c)
            rows.push_back({c < 2 ? QStringLiteral("Sacramento") : QStringLiteral("Redding"),
                            kNames[size_t(c) % kNames.size()] + QStringLiteral(" #%1").arg(c + 1),
                            QStringLiteral("Reviewed at the quarterly meeting; the comment runs long so that it wraps "
                                           "over two lines of the detail and pushes the rule below it down. %1")
                                .arg(c + 1)});
        DataControl.SetRows({QStringLiteral("Office"), QStringLiteral("Client"), QStringLiteral("Comment")}, rows);
    }
    void Format(Section& s) override
    {
        ReportFrame::Format(s);
        if (s.kind != SectionKind::Detail)
            return;
        auto notes = std::make_shared<ClientNotes>(CurrentRow() + 1, m_notes + 7 * CurrentRow());
        notes->details = &detailsFormatted;
        Ctl(QStringLiteral("subNotes")).subReport = std::move(notes);
        Ctl(QStringLiteral("subNone")).subReport = std::make_shared<NoNotes>();
    }
    void BeforePrint(Section& s) override
    {
        if (!m_whole)
            ReportFrame::BeforePrint(s);
    }
    int detailsFormatted = 0;

private:
    int m_notes;
    bool m_whole;
};

// A plain list of N rows, "Row 1" to "Row N".
class ListRows : public ReportFrame {
public:
    explicit ListRows(int n) : ReportFrame(QStringLiteral("subListRows"), StartKind::SubReport)
    {
        SetDetail(285)->AddField(QStringLiteral("txtRow"), QStringLiteral("Row"), 360, 15, 6000, 255);
        std::vector<QVariantList> rows;
        for (int i = 1; i <= n; ++i)
            rows.push_back({QStringLiteral("Row %1 of the distribution").arg(i)});
        DataControl.SetRows({QStringLiteral("Row")}, rows);
    }
};

// A distribution block below a tall block of counts: its heading and column
// heads fall at the foot of page 1 with room for them but not for the
// list's first row. KEEP: the heading is kept with that row.
class HeadingAtFoot : public ReportFrame {
public:
    HeadingAtFoot(double counts, bool keep, bool whole, int rows = 30)
        : ReportFrame(QStringLiteral("rptHeadingAtFoot"), StartKind::LogoOnly), m_rows(rows), m_whole(whole)
    {
        Page.leftMargin = Page.rightMargin = Page.topMargin = Page.bottomMargin = 720;
        SetReportHeader(300)->AddLabel(QStringLiteral("lblTitle"), QStringLiteral("Statistics of the Month"), 0, 0, 6000, 255);
        SetPageHeader(300)->AddLabel(QStringLiteral("lblHead"), QStringLiteral("Client Statistics"), 0, 0, 6000, 255);
        Section* d = SetDetail(counts + 900);
        d->AddLabel(QStringLiteral("lblCounts"), QStringLiteral("Client Types"), 0, 0, 10800, counts);
        d->AddLabel(QStringLiteral("lblHeading"), QStringLiteral("County Distribution"), 0, counts, 10800, 300, Arial(11, true));
        d->AddLabel(QStringLiteral("lblHeads"), QStringLiteral("County Name"), 360, counts + 300, 4000, 255, Arial(9, true));
        d->Add(ControlKind::SubReport, QStringLiteral("subRows"), 0, counts + 600, 10800, 285);
        d->AddLine(QStringLiteral("linRule"), 0, counts + 960, 10800, counts + 960);
        if (keep)
            d->KeepWithFirstRow({QStringLiteral("lblHeading"), QStringLiteral("lblHeads")}, QStringLiteral("subRows"));
        AddPageFooter(*SetPageFooter(540), 10800, 90, 270);
    }
    void Format(Section& s) override
    {
        ReportFrame::Format(s);
        if (s.kind == SectionKind::Detail)
            Ctl(QStringLiteral("subRows")).subReport = std::make_shared<ListRows>(m_rows);
    }
    void BeforePrint(Section& s) override
    {
        if (!m_whole)
            ReportFrame::BeforePrint(s);
    }

private:
    int m_rows;
    bool m_whole;
};

} // namespace subfix
