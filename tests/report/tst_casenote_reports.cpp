// The case-note listings (reports 6, 7, 26, 27 and 28), the billing review
// (29) and the period's status reports (30) over a generated fixture, on
// SQLite and on the MariaDB server: each written to PDF by report building
// and read back, its listing checked in order against what the fixture's
// rows say it must show, worked out here without the program's statements.
// Notes whose other program is not recorded and notes with a missing figure
// print their program's figures (a missing one as 0); the one-note report
// prints the note shown on the case-notes screen, whatever client is current
// since; every status report prints on a page of its own, also those
// without an authorization; a failing query says so.
#include "CaseNoteFixture.h"
#include "ReportTestUtil.h"

#include "platform/data/connection/Connection.h"
#include "platform/ui/ReportViewer.h"
#include "reports/ReportRegistry.h"
#include "reports/casenotes/rptCaseNotes.h"
#include "reports/casenotes/CaseNoteReportQueries.h"
#include "reportmenu/PrintReports.h"
#include "services/ErrorReport.h"
#include "state/DataAccessState.h"
#include "state/MessageState.h"
#include "state/Session.h"
#include "state/ReportContext.h"
#include "support/FormTesting.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <functional>

using namespace report;
using namespace casenote_fixture;

namespace {

const QDate kStart(2024, 3, 1);
const QDate kEnd(2024, 5, 31);

// The generated rows and, for the period's edges, four notes of the first
// client: on the first day, on the last day in the afternoon, and one day
// outside at each end. A second client of the first one's name (a lower
// number, another phone) has notes of the period of two providers, one of
// them the first client's, none with an authorization although an EPJDP one
// of the period's months covers them. A second provider of the first
// provider's name has EPJDP notes of the first client without an
// authorization.
const long kTwinProvider = 14;

Fixture MakeFixture()
{
    Fixture f = Generate();
    const QString ssn = f.clients.at(0).ssn;
    Client twin = f.clients.at(0);
    twin.ssn = QStringLiteral("111219999");
    twin.phone = QStringLiteral("5305550199");
    f.clients.append(twin);
    f.authorizations.append({900, twin.ssn, QStringLiteral("D-900"), QStringLiteral("2"), kStart, kEnd, 11});
    Provider twinProvider = f.providers.at(0);
    twinProvider.id = kTwinProvider;
    f.providers.append(twinProvider);
    for (int k = 0; k < 3; ++k) {
        Note n;
        n.ssn = ssn;
        n.sequence = 2001 + k;
        n.provider = kTwinProvider;
        n.date = kStart.addDays(15 + 30 * k);
        n.ost = false;
        n.epjdp = true;
        n.epjdpContacts = 1;
        n.epjdpUnits = 1;
        n.text = QStringLiteral("Second provider's note %1.").arg(n.sequence);
        f.notes.append(n);
    }
    for (int k = 0; k < 4; ++k) {
        Note n;
        n.ssn = twin.ssn;
        n.sequence = k + 1;
        n.provider = k < 3 ? 11 : 12;
        n.date = kStart.addDays(10 + 20 * k);
        n.ost = false;
        n.epjdp = true;
        n.epjdpContacts = k;
        n.epjdpUnits = 2 * k;
        n.text = QStringLiteral("Twin note %1.").arg(n.sequence);
        f.notes.append(n);
    }
    const std::pair<QDate, int> edges[] = {{kStart, 0}, {kEnd, 17 * 60 + 45}, {kStart.addDays(-1), 0}, {kEnd.addDays(1), 0}};
    long sequence = 1001;
    for (const auto& [date, minutes] : edges) {
        Note n;
        n.ssn = ssn;
        n.sequence = sequence++;
        n.provider = 11;
        n.date = date;
        n.minutes = minutes;
        n.ost = true;
        n.ostContacts = 1;
        n.ostUnits = 2;
        n.epjdp = false;
        n.text = QStringLiteral("Edge note %1.").arg(n.sequence);
        f.notes.append(n);
    }
    return f;
}

const Fixture& TheFixture()
{
    static const Fixture f = MakeFixture();
    return f;
}

QString Us(const QDate& d) { return d.toString(QStringLiteral("MM/dd/yyyy")); }

QString SsnText(const QString& ssn) { return ssn.left(3) + u'-' + ssn.mid(3, 2) + u'-' + ssn.mid(5); }

QString PhoneText(const QString& phone)
{
    return phone.isEmpty() ? QString() : u'(' + phone.left(3) + QStringLiteral(") ") + phone.mid(3, 3) + u'-' + phone.mid(6);
}

bool Flag(const QVariant& v) { return !v.isNull() && v.toBool(); }
QString Count(const QVariant& v) { return v.isNull() ? QStringLiteral("0") : v.toString(); }

// What the note's first row shows after its date.
QString Figures(const Note& n)
{
    if (Flag(n.ost))
        return QStringLiteral("OST Contacts: %1 OST Units: %2").arg(Count(n.ostContacts), Count(n.ostUnits));
    if (Flag(n.epjdp))
        return QStringLiteral("EPJDP Contacts: %1 EPJDP Units: %2").arg(Count(n.epjdpContacts), Count(n.epjdpUnits));
    return QStringLiteral("No Contacts No Units");
}

QString DocNoOf(const Fixture& f, const Note& n)
{
    const Authorization* a = f.AuthorizationOf(n.authorizationID);
    return a ? a->docNo : QString();
}

QString ClientBlock(const Client& c)
{
    return Squeezed(QStringLiteral("Client Name: %1 Soc Sec No: %2 Home Phone: %3")
                        .arg(c.ListName(), SsnText(c.ssn), PhoneText(c.phone)));
}

QString DocumentBlock(const Fixture& f, const Note& n)
{
    const Authorization* a = f.AuthorizationOf(n.authorizationID);
    if (!a)
        return QStringLiteral("Authorization #: Dates of Service:");
    return QStringLiteral("Authorization #: %1 Dates of Service: %2 -%3")
        .arg(a->docNo, Us(a->start), a->end.isValid() ? u' ' + Us(a->end) : QString());
}

QString NoteBlock(const Fixture& f, const Note& n, bool withProvider)
{
    QString s = QStringLiteral("Date: %1 %2 Case Note #: %3").arg(Us(n.date), Figures(n)).arg(n.sequence);
    if (withProvider)
        s += QStringLiteral(" Provider: ") + f.ProviderOf(n.provider)->Name();
    return s + u' ' + n.text;
}

bool InPeriod(const Note& n) { return n.date >= kStart && n.date <= kEnd; }

// Texts compared as the databases sort them: an empty one first.
int Compare(const QString& a, const QString& b)
{
    if (a.isEmpty() != b.isEmpty())
        return a.isEmpty() ? -1 : 1;
    return QString::compare(a, b, Qt::CaseInsensitive);
}

// The notes that pass FILTER in the order of KEYS (a list of texts or
// numbers per note, compared in turn).
QList<const Note*> Ordered(const Fixture& f, const std::function<bool(const Note&)>& filter,
                           const std::function<QStringList(const Note&)>& keys)
{
    QList<const Note*> out;
    for (const Note& n : f.notes)
        if (filter(n))
            out.append(&n);
    std::stable_sort(out.begin(), out.end(), [&](const Note* a, const Note* b) {
        const QStringList ka = keys(*a), kb = keys(*b);
        for (qsizetype i = 0; i < ka.size(); ++i)
            if (const int c = Compare(ka.at(i), kb.at(i)))
                return c < 0;
        return false;
    });
    return out;
}

QString SortableNumber(long n) { return QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')); }

// The blocks of a listing that groups by client (its number) and then by
// document: each group's header before its first note.
QStringList ListingBlocks(const Fixture& f, const QList<const Note*>& notes, bool withProvider)
{
    QStringList blocks;
    QString client, doc;
    bool first = true;
    for (const Note* n : notes) {
        const Client* c = f.ClientOf(n->ssn);
        const bool newClient = first || n->ssn != client;
        if (newClient)
            blocks << ClientBlock(*c);
        if (newClient || DocNoOf(f, *n) != doc)
            blocks << DocumentBlock(f, *n);
        blocks << NoteBlock(f, *n, withProvider);
        client = n->ssn;
        doc = DocNoOf(f, *n);
        first = false;
    }
    return blocks;
}

// Each block found in TEXT after the one before it; the first missing one
// is returned.
QString FirstMissing(const QString& text, const QStringList& blocks)
{
    qsizetype at = 0;
    for (const QString& block : blocks) {
        const qsizetype found = text.indexOf(block, at);
        if (found < 0)
            return block;
        at = found + block.size();
    }
    return {};
}

// The billing review's rows of one program, as the rule says.
struct ReviewRow {
    const Note* note;
    const Authorization* authorization;
};
QList<ReviewRow> ReviewRows(const Fixture& f, const QString& program)
{
    const bool ost = program == QLatin1String("OST");
    auto month = [](const QDate& d) { return d.year() * 12 + d.month(); };
    QList<ReviewRow> rows;
    for (const Note& n : f.notes) {
        if (!n.authorizationID.isNull() && n.authorizationID.toLongLong() > 0)
            continue;
        if (!Flag(ost ? n.ost : n.epjdp))
            continue;
        for (const Authorization& a : f.authorizations)
            if (a.ssn == n.ssn && a.serviceCode == (ost ? QLatin1String("1") : QLatin1String("2")) && a.start.isValid()
                && a.end.isValid() && month(a.start) <= month(n.date) && month(n.date) <= month(a.end))
                rows.append({&n, &a});
    }
    std::stable_sort(rows.begin(), rows.end(), [&](const ReviewRow& x, const ReviewRow& y) {
        const Provider* px = f.ProviderOf(x.note->provider);
        const Provider* py = f.ProviderOf(y.note->provider);
        const Client* cx = f.ClientOf(x.note->ssn);
        const Client* cy = f.ClientOf(y.note->ssn);
        const QStringList kx{px->first, px->last, SortableNumber(px->id), cx->first, cx->last, x.note->ssn,
                             x.note->date.toString(Qt::ISODate), SortableNumber(x.note->sequence), x.authorization->docNo};
        const QStringList ky{py->first, py->last, SortableNumber(py->id), cy->first, cy->last, y.note->ssn,
                             y.note->date.toString(Qt::ISODate), SortableNumber(y.note->sequence), y.authorization->docNo};
        for (qsizetype i = 0; i < kx.size(); ++i)
            if (const int c = Compare(kx.at(i), ky.at(i)))
                return c < 0;
        return false;
    });
    return rows;
}

QString RowText(const ReviewRow& r, const QString& program)
{
    return QStringLiteral("%1 %2 %3 %4 - %5 %6")
        .arg(Us(r.note->date))
        .arg(r.note->sequence)
        .arg(r.authorization->docNo, Us(r.authorization->start), Us(r.authorization->end), program);
}

// The rows the review printed, read from its pages.
QStringList PrintedRows(const QStringList& pages)
{
    static const QRegularExpression row(QStringLiteral(
        R"((\d\d/\d\d/\d{4})\s+(\d+)\s+(D-\d+)\s+(\d\d/\d\d/\d{4}) - (\d\d/\d\d/\d{4})\s+(EPJDP|OST))"));
    QStringList out;
    for (const QString& page : pages)
        for (auto it = row.globalMatch(page); it.hasNext();) {
            const auto m = it.next();
            out << QStringLiteral("%1 %2 %3 %4 - %5 %6")
                       .arg(m.captured(1), m.captured(2), m.captured(3), m.captured(4), m.captured(5), m.captured(6));
        }
    return out;
}

} // namespace

class TestCaseNoteReports : public FormTestCase {
    Q_OBJECT

public:
    using FormTestCase::FormTestCase;

private:
    QString m_pdf;
    ReportRequest m_request;  // what the calling screen and the menu hand on

    QStringList Print(int number, const QString& title)
    {
        QFile::remove(m_pdf);
        PrintReports(Asked(m_request, number, title), TestSession().gDataConnection.get());
        return QFile::exists(m_pdf) ? PdfPages(m_pdf) : QStringList();
    }

    static QString Joined(const QStringList& pages)
    {
        QStringList squeezed;
        for (const QString& p : pages)
            squeezed << Squeezed(p);
        return squeezed.join(u' ');
    }

private slots:
    void initTestCase()
    {
        RegisterReportLayouts();
        m_connect = StartFormTest(m_backend, QStringLiteral("casenote_reports"),
                                  ShippedStatements("data.sql") + TheFixture().Statements(), m_folder);
        if (m_connect.isEmpty())
            QSKIP("no MariaDB test server");
        m_pdf = m_folder.Path() + QStringLiteral("casenotes.pdf");
    }

    void init()
    {
        OpenDataConnection(m_connect);
        ResetRunLog();
        gShowReportOverride = [](const Document&, const QString&, bool) {};
        gPdfFileDialog = [this](const QString&, const QString&, const QString&, const QString&) { return m_pdf; };
        m_request = {};
        m_request.outputMode = OutputPdf;
        SetPeriod(m_request, kStart, kEnd);
        m_request.socSecNo = TheFixture().clients.at(0).ssn;
        m_request.note.socSecNo.clear();
        m_request.note.sequence = 0;
        m_request.userID = 11;
    }

    void cleanup()
    {
        gShowReportOverride = nullptr;
        gPdfFileDialog = nullptr;
        CloseLogFile();
        TestSession().gDataConnection.reset();
    }

    // The program's labels and figures of a note: its flag decides, a flag
    // or figure not recorded counts as no or 0.
    void figuresOfANote_data()
    {
        QTest::addColumn<QVariantList>("values");  // OST, contacts, units, EPJDP, contacts, units
        QTest::addColumn<QStringList>("expected");
        const QVariant null;
        QTest::newRow("OST") << QVariantList{-1, 2, 3, 0, 0, 0} << QStringList{"OST Contacts:", "OST Units:", "2", "3"};
        QTest::newRow("OST wins over EPJDP") << QVariantList{true, 1, 1, true, 5, 5}
                                             << QStringList{"OST Contacts:", "OST Units:", "1", "1"};
        QTest::newRow("OST without units") << QVariantList{-1, 4, null, null, null, null}
                                           << QStringList{"OST Contacts:", "OST Units:", "4", "0"};
        QTest::newRow("EPJDP, OST not recorded") << QVariantList{null, null, null, -1, 3, null}
                                                 << QStringList{"EPJDP Contacts:", "EPJDP Units:", "3", "0"};
        QTest::newRow("EPJDP without figures") << QVariantList{0, 0, 0, 1, null, null}
                                               << QStringList{"EPJDP Contacts:", "EPJDP Units:", "0", "0"};
        QTest::newRow("neither") << QVariantList{0, 7, 7, null, 7, 7} << QStringList{"No Contacts", "No Units", "", ""};
    }
    void figuresOfANote()
    {
        if (m_backend != QLatin1String("sqlite"))
            return;  // no database: once is enough
        QFETCH(QVariantList, values);
        QFETCH(QStringList, expected);
        const auto f = casenote_layout::FiguresOf(values[0], values[1], values[2], values[3], values[4], values[5]);
        QCOMPARE((QStringList{f.contactsCaption, f.unitsCaption, f.contacts, f.units}), expected);
        QCOMPARE(casenote_layout::DatesOfService(QDate(2024, 3, 5), QVariant()), QStringLiteral("03/05/2024 - "));
        QCOMPARE(casenote_layout::DatesOfService(QVariant(), QDate(2024, 3, 5)), QString());
    }

    // Reports 7 and 26 list the current client's notes of the period (26
    // only the signed-in user's) by document, date and number; 28 lists every
    // client's, client by client (by name, then number: the two of one name
    // under a header each), each client after the first on a new page.
    void listingsInOrder_data()
    {
        QTest::addColumn<int>("number");
        QTest::newRow("client's notes") << 7;
        QTest::newRow("my notes for this client") << 26;
        QTest::newRow("every client") << 28;
    }
    void listingsInOrder()
    {
        QFETCH(int, number);
        const Fixture& f = TheFixture();
        const QString client = f.clients.at(0).ssn;
        auto filter = [&](const Note& n) {
            if (!InPeriod(n))
                return false;
            if (number == 28)
                return true;
            return n.ssn == client && (number == 7 || n.provider == m_request.userID);
        };
        auto keys = [&](const Note& n) {
            const Client* c = f.ClientOf(n.ssn);
            QStringList k{DocNoOf(f, n), n.date.toString(Qt::ISODate), SortableNumber(n.sequence)};
            if (number == 28)
                k = QStringList{c->last, c->first, n.ssn} + k;
            return k;
        };
        const QList<const Note*> notes = Ordered(f, filter, keys);
        const QList<const Note*> clientNotes = Ordered(f, [&](const Note& n) { return InPeriod(n) && n.ssn == client; }, keys);
        QVERIFY2(notes.size() >= 3, qPrintable(QString::number(notes.size())));
        if (number == 26)  // others have written notes of the client in the period too
            QVERIFY(notes.size() < clientNotes.size());

        ScriptedMessages messages;
        const QStringList pages = Print(number, QStringLiteral("Case Notes"));
        QVERIFY2(messages.Prompts().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
        QVERIFY(!pages.isEmpty());
        const QString text = Joined(pages);
        const QString missing = FirstMissing(text, ListingBlocks(f, notes, true));
        QVERIFY2(missing.isEmpty(), qPrintable(missing + QStringLiteral("\n---\n") + text.left(3000)));
        QCOMPARE(text.count(QStringLiteral("Case Note #:")), notes.size());
        QVERIFY(Squeezed(pages.at(0)).startsWith(QStringLiteral("Case Notes")));
        QVERIFY(!text.contains(QStringLiteral("Report Period")));
        QVERIFY(text.contains(QStringLiteral("Page 1 of %1").arg(pages.size())));

        // The period's first day and its last (afternoon included); the
        // days either side are left out.
        if (number != 26) {
            for (long edge : {1001, 1002})
                QVERIFY2(text.contains(QStringLiteral("Edge note %1.").arg(edge)), qPrintable(QString::number(edge)));
            for (long outside : {1003, 1004})
                QVERIFY(!text.contains(QStringLiteral("Edge note %1.").arg(outside)));
        }

        // One client per report: no client breaks; every client: each on
        // pages of its own.
        QSet<QString> clients;
        for (const Note* n : notes)
            clients.insert(n->ssn);
        int headed = 0;
        for (const QString& page : pages) {
            const int heads = int(page.count(QStringLiteral("Client Name:")));
            QVERIFY(number == 28 ? heads <= 1 : true);
            QVERIFY(page.contains(QStringLiteral("Case Note #:")));  // no blank pages
            headed += heads;
        }
        QCOMPARE(headed, int(clients.size()));
        if (number == 28) {
            QVERIFY(pages.size() >= clients.size());
            // The two clients of one name: each header with its own number and phone.
            for (const Client* c : {&f.clients.at(0), &f.clients.constLast()})
                QVERIFY2(text.count(ClientBlock(*c)) == 1, qPrintable(ClientBlock(*c)));
        }
        else
            QCOMPARE(headed, 1);
    }

    // Report 27: provider by provider, client by client (each by name, then
    // by key: the two providers of one name and the two clients of one name
    // under a header each), the period on every page, every client of the
    // report after the first on a new page.
    void notesByProvider()
    {
        const Fixture& f = TheFixture();
        auto keys = [&](const Note& n) {
            const Provider* p = f.ProviderOf(n.provider);
            const Client* c = f.ClientOf(n.ssn);
            return QStringList{p->last, p->first, SortableNumber(p->id), c->last, c->first, n.ssn, DocNoOf(f, n),
                               n.date.toString(Qt::ISODate), SortableNumber(n.sequence)};
        };
        const QList<const Note*> notes = Ordered(f, InPeriod, keys);
        QStringList blocks;
        long provider = -1;
        QString client, doc;
        int groups = 0;
        for (const Note* n : notes) {
            const Client* c = f.ClientOf(n->ssn);
            const bool newGroup = n->provider != provider || n->ssn != client;
            if (newGroup) {
                blocks << QStringLiteral("Provider Name: ") + f.ProviderOf(n->provider)->Name() << ClientBlock(*c);
                ++groups;
            }
            if (newGroup || DocNoOf(f, *n) != doc)
                blocks << DocumentBlock(f, *n);
            blocks << NoteBlock(f, *n, false);
            provider = n->provider;
            client = n->ssn;
            doc = DocNoOf(f, *n);
        }

        ScriptedMessages messages;
        const QStringList pages = Print(27, QStringLiteral("Case Notes by Provider"));
        QVERIFY2(messages.Prompts().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
        const QString text = Joined(pages);
        const QString missing = FirstMissing(text, blocks);
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
        QCOMPARE(text.count(QStringLiteral("Case Note #:")), notes.size());
        QVERIFY(!text.contains(QStringLiteral(" Provider: ")));  // the provider heads the client instead
        int headed = 0;
        for (const QString& page : pages) {
            const QString s = Squeezed(page);
            QVERIFY2(s.startsWith(QStringLiteral("Case Notes by Provider Report Period: 03/01/2024 Through 05/31/2024")),
                     qPrintable(s.left(200)));
            QVERIFY(page.count(QStringLiteral("Client Name:")) <= 1);
            QVERIFY(page.contains(QStringLiteral("Case Note #:")));  // no blank pages
            headed += int(page.count(QStringLiteral("Client Name:")));
        }
        QCOMPARE(headed, groups);
        QVERIFY(pages.size() >= groups);
    }

    // Report 6 prints the note shown on the case-notes screen, of the client
    // it belongs to, even when another client has been made current since;
    // with no note shown there is nothing to report.
    void theNoteShown()
    {
        const Fixture& f = TheFixture();
        const Client& shown = f.clients.at(1);
        m_request.socSecNo = f.clients.at(0).ssn;
        m_request.note.socSecNo = shown.ssn;
        m_request.note.sequence = 3;
        const Note* note = nullptr;
        for (const Note& n : f.notes)
            if (n.ssn == shown.ssn && n.sequence == 3)
                note = &n;
        ScriptedMessages messages;
        QStringList pages = Print(6, QStringLiteral("Current Case Note"));
        QVERIFY2(messages.Prompts().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
        QCOMPARE(pages.size(), 1);
        const QString text = Squeezed(pages.at(0));
        const QString missing = FirstMissing(text, ListingBlocks(f, {note}, true));
        QVERIFY2(missing.isEmpty(), qPrintable(missing + u'\n' + text));
        QCOMPARE(text.count(QStringLiteral("Case Note #:")), 1);

        m_request.note.socSecNo.clear();
        m_request.note.sequence = 0;
        pages = Print(6, QStringLiteral("Current Case Note"));
        QCOMPARE(messages.Prompts(), QStringList{QStringLiteral("Nothing to report")});
        QVERIFY(pages.isEmpty());
    }

    // The billing review: every uncovered note of each program with each
    // authorization whose months hold it, EPJDP first, OST from a new page,
    // each provider after the first of a program on a new page; providers
    // and their clients each by name, then by key, so that two of one name
    // are two headers, each client's with its own number.
    void billingReview()
    {
        const Fixture& f = TheFixture();
        // The fixture holds what the grouping must keep apart: the two
        // clients of one name under one provider, the two providers of one
        // name over one client.
        const QList<ReviewRow> epjdp = ReviewRows(f, QStringLiteral("EPJDP"));
        auto has = [&](const QString& ssn, long provider) {
            return std::any_of(epjdp.begin(), epjdp.end(),
                               [&](const ReviewRow& r) { return r.note->ssn == ssn && r.note->provider == provider; });
        };
        const QString first = f.clients.at(0).ssn, twin = f.clients.constLast().ssn;
        QVERIFY(has(first, 11) && has(twin, 11) && has(first, kTwinProvider));
        SetPeriod(m_request, QDate(2030, 1, 1), QDate(2030, 1, 31));  // the period does not limit it
        ScriptedMessages messages;
        const QStringList pages = Print(29, QStringLiteral("Billing Review"));
        QVERIFY2(messages.Prompts().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
        QVERIFY(pages.size() >= 2);
        qsizetype ostPage = -1;
        for (qsizetype i = 0; i < pages.size(); ++i)
            if (pages.at(i).contains(QStringLiteral("OST Case Notes with no DocNo but Doc Available")))
                ostPage = i;
        QVERIFY(ostPage >= 1);
        QVERIFY(Squeezed(pages.at(0)).contains(QStringLiteral("EPJDP Case Notes with no DocNo but Doc Available")));
        QVERIFY(Squeezed(pages.at(0)).startsWith(QStringLiteral("Billing Review")));

        for (const QString& program : {QStringLiteral("EPJDP"), QStringLiteral("OST")}) {
            const QStringList part = program == QLatin1String("EPJDP") ? pages.mid(0, ostPage) : pages.mid(ostPage);
            const QList<ReviewRow> rows = ReviewRows(f, program);
            QVERIFY2(rows.size() > 5, qPrintable(program));
            QStringList expected;
            QSet<long> providers;
            for (const ReviewRow& r : rows) {
                expected << RowText(r, program);
                providers.insert(r.note->provider);
            }
            QCOMPARE(PrintedRows(part), expected);
            int headed = 0;
            for (const QString& page : part) {
                QVERIFY(page.count(QStringLiteral("Provider Name:")) <= 1);
                headed += int(page.count(QStringLiteral("Provider Name:")));
            }
            QCOMPARE(headed, int(providers.size()));
            // The rows under their providers and clients, first name first.
            QStringList blocks;
            long provider = -1;
            QString client;
            int clients = 0;
            for (const ReviewRow& r : rows) {
                if (r.note->provider != provider)
                    blocks << QStringLiteral("Provider Name: ") + f.ProviderOf(r.note->provider)->Name();
                if (r.note->provider != provider || r.note->ssn != client) {
                    blocks << QStringLiteral("Client Name: %1 Soc Sec No: %2 Note Date Case Note # Authorization # "
                                             "Dates of Service Service Type")
                                  .arg(f.ClientOf(r.note->ssn)->Name(), SsnText(r.note->ssn));
                    ++clients;
                }
                blocks << RowText(r, program);
                provider = r.note->provider;
                client = r.note->ssn;
            }
            const QString text = Joined(part);
            const QString missing = FirstMissing(text, blocks);
            QVERIFY2(missing.isEmpty(), qPrintable(missing + u'\n' + text.left(3000)));
            QCOMPARE(int(text.count(QStringLiteral("Client Name:"))), clients);
        }
    }

    // With nothing to review both headings print over empty lists, the OST
    // one on the second page.
    void billingReviewWithNothingToReview()
    {
        TestSession().gDataConnection->Execute(QStringLiteral("UPDATE StateAuthorization SET EnteredBy = 1 WHERE ServiceCode = '1'"));
        TestSession().gDataConnection->Execute(QStringLiteral("UPDATE StateAuthorization SET ServiceCode = '9'"));
        ScriptedMessages messages;
        const QStringList pages = Print(29, QStringLiteral("Billing Review"));
        TestSession().gDataConnection->Execute(QStringLiteral("UPDATE StateAuthorization SET ServiceCode = '1' WHERE EnteredBy = 1"));
        TestSession().gDataConnection->Execute(QStringLiteral("UPDATE StateAuthorization SET ServiceCode = '2' WHERE EnteredBy Is Null"));
        QVERIFY2(messages.Prompts().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
        QCOMPARE(pages.size(), 2);
        QVERIFY(pages.at(0).contains(QStringLiteral("EPJDP Case Notes with no DocNo but Doc Available")));
        QVERIFY(pages.at(1).contains(QStringLiteral("OST Case Notes with no DocNo but Doc Available")));
        QVERIFY(PrintedRows(pages).isEmpty());
        QVERIFY(!Joined(pages).contains(QStringLiteral("Provider Name:")));
    }

    // Report 30: each status report of the period on a page of its own, in
    // the order of service code, client, plan and document; the two without
    // an authorization are two letters, not one.
    void statusReportsOfThePeriod()
    {
        const Fixture& f = TheFixture();
        QList<const StatusReport*> reports;
        for (const StatusReport& s : f.statusReports)
            if (s.entryDate >= kStart && s.entryDate <= kEnd)
                reports.append(&s);
        auto key = [&](const StatusReport* s) {
            const Authorization* a = f.AuthorizationOf(s->authorizationID);
            const Client* c = f.ClientOf(s->ssn);
            return QStringList{a ? a->serviceCode : QString(), c->last, c->first, a ? a->docNo : QString(),
                               s->entryDate.toString(Qt::ISODate), SortableNumber(s->sequence)};
        };
        std::stable_sort(reports.begin(), reports.end(), [&](const StatusReport* x, const StatusReport* y) {
            const QStringList kx = key(x), ky = key(y);
            for (qsizetype i = 0; i < kx.size(); ++i)
                if (const int c = Compare(kx.at(i), ky.at(i)))
                    return c < 0;
            return false;
        });
        int unauthorized = 0;
        for (const StatusReport* s : reports)
            unauthorized += s->authorizationID.isNull() ? 1 : 0;
        QCOMPARE(unauthorized, 2);

        ScriptedMessages messages;
        const QStringList pages = Print(30, QStringLiteral("Status Reports - All Clients"));
        QVERIFY2(messages.Prompts().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
        QCOMPARE(pages.size(), reports.size());
        for (qsizetype i = 0; i < reports.size(); ++i) {
            const StatusReport& s = *reports.at(i);
            const Authorization* a = f.AuthorizationOf(s.authorizationID);
            const QString page = Squeezed(pages.at(i));
            QStringList expected{
                QStringLiteral("Status Report of Authorized Requested Services"),
                QStringLiteral("CSC # 29-456 Job Placement Services"),
                QStringLiteral("Client's Name: ") + f.ClientOf(s.ssn)->Name(),
                QStringLiteral("Services Requested: ") + (s.serviceID == 1 ? QStringLiteral("Occupational Skills Training")
                                                                           : QStringLiteral("EPJDP Employment Preparation")),
                s.reason,
                s.progress,
                QStringLiteral("Service Provider: ") + f.ProviderOf(s.enteredBy)->Name(),
                Us(s.entryDate),
                QStringLiteral("Report - Status Reports - All Clients"),
                QStringLiteral("Page %1 of %2").arg(i + 1).arg(reports.size()),
            };
            if (a)
                expected << QStringLiteral("DO#: ") + a->docNo << QStringLiteral("Date Requested: ") + Us(a->start)
                         << QStringLiteral("Expiration Date: ") + Us(a->end)
                         << (a->counselor == 10
                                 ? QStringLiteral("Branch: Sacramento Counselor's Name: Carol Counselor")
                                 : QStringLiteral("Branch: Sacramento North Counselor's Name: Dan Other"));
            for (const QString& e : expected)
                QVERIFY2(page.contains(e), qPrintable(e + u'\n' + page));
            QCOMPARE(page.count(QStringLiteral("Status Report of Authorized Requested Services")), 1);
            QCOMPARE(page.count(QStringLiteral("Client's Name:")), 1);
        }
    }

    // A query that the database refuses is reported as a failure with the
    // database's error, in a message and in the run log, never as "Nothing
    // to report".
    void failingQueryIsReported_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("table");
        QTest::newRow("client's notes") << 7 << QStringLiteral("rptCaseNotes") << QStringLiteral("CaseNotes");
        QTest::newRow("every client") << 28 << QStringLiteral("rptCaseNotes") << QStringLiteral("UserNames");
        QTest::newRow("by provider") << 27 << QStringLiteral("rptCaseNotesAll") << QStringLiteral("StateAuthorization");
        QTest::newRow("billing review") << 29 << QStringLiteral("subAuthorizationReview") << QStringLiteral("CaseNotes");
        QTest::newRow("status reports") << 30 << QStringLiteral("rptStatusReportALL") << QStringLiteral("StatusReport");
    }
    void failingQueryIsReported()
    {
        QFETCH(int, number);
        QFETCH(QString, layout);
        QFETCH(QString, table);
        TestSession().gDataConnection->Execute(QStringLiteral("ALTER TABLE %1 RENAME TO GoneAway").arg(table));
        ScriptedMessages messages;
        const QStringList pages = Print(number, QStringLiteral("Listing"));
        TestSession().gDataConnection->Execute(QStringLiteral("ALTER TABLE GoneAway RENAME TO %1").arg(table));
        QVERIFY(pages.isEmpty());
        QCOMPARE(messages.Prompts().size(), 1);
        const QString prompt = messages.Prompts().at(0);
        QVERIFY2(prompt.contains(layout) && prompt.contains(QStringLiteral("query failed")), qPrintable(prompt));
        QVERIFY2(prompt.contains(table, Qt::CaseInsensitive), qPrintable(prompt));
        QVERIFY(!prompt.contains(QStringLiteral("Nothing to report")));
        QVERIFY(LogText().contains(QStringLiteral("Report error in ") + layout));
    }

    // A period without notes or status reports has nothing to report.
    void emptyPeriod_data()
    {
        QTest::addColumn<int>("number");
        for (int number : {7, 26, 27, 28, 30})
            QTest::newRow(qPrintable(QString::number(number))) << number;
    }
    void emptyPeriod()
    {
        QFETCH(int, number);
        SetPeriod(m_request, QDate(2030, 1, 1), QDate(2030, 1, 31));
        ScriptedMessages messages;
        QVERIFY(Print(number, QStringLiteral("Listing")).isEmpty());
        QCOMPARE(messages.Prompts(), QStringList{QStringLiteral("Nothing to report")});
    }

    // A client number with an apostrophe stays one value.
    void clientNumberIsOneValue()
    {
        const QString sql = ClientCaseNotesSQL(QStringLiteral("11' OR '1'='1"), kStart, kEnd);
        QVERIFY2(sql.contains(QStringLiteral("CaseNotes.SocSecNo = '11'' OR ''1''=''1' ")), qPrintable(sql));
        m_request.socSecNo = QStringLiteral("11' OR '1'='1");
        ScriptedMessages messages;
        QVERIFY(Print(7, QStringLiteral("Listing")).isEmpty());
        QCOMPARE(messages.Prompts(), QStringList{QStringLiteral("Nothing to report")});
    }
};

INTAKE_TEST_MAIN_EACH_BACKEND(TestCaseNoteReports)
#include "tst_casenote_reports.moc"
