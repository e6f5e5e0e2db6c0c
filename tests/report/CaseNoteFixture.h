#pragma once

// A generated set of case notes for the case-note reports: a few providers,
// clients (one without an intake row), counselors and authorizations of both
// programs (one without an end date), a few hundred notes across a year
// (OST and EPJDP notes, notes of neither program, notes whose other
// program's figures are not recorded, notes with a missing figure,
// notes with and without an authorization) and status reports (two of them
// without an authorization). The same seed gives the same rows. The rows are
// kept as values, so a test or a benchmark can work out what a report must
// show without the program's statements, and as INSERT statements in the
// file-database dialect for the database.
#include <QDate>
#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <algorithm>

namespace casenote_fixture {

struct Provider {
    long id;
    QString first, last;
    QString Name() const { return first + u' ' + last; }
};

struct Client {
    QString ssn;
    QString first, last, phone;
    bool hasIntake = true;
    // "Last, First"; empty without an intake row.
    QString ListName() const { return hasIntake ? last + QStringLiteral(", ") + first : QString(); }
    QString Name() const { return hasIntake ? first + u' ' + last : QString(); }
};

struct Authorization {
    long id;
    QString ssn, docNo, serviceCode;  // "1" OST, "2" EPJDP
    QDate start, end;                 // an invalid end: none recorded
    long counselor;
};

struct Note {
    QString ssn;
    long sequence;
    long provider;
    QDate date;
    int minutes = 0;                  // a time of day, or 0 for none
    QVariant authorizationID;         // NULL, 0 or an authorization's ID
    QVariant ost, ostContacts, ostUnits, epjdp, epjdpContacts, epjdpUnits;
    QString text;
};

struct StatusReport {
    long sequence;
    QString ssn;
    int serviceID;
    QDate entryDate;
    QVariant authorizationID;
    QString reason, progress;
    long enteredBy;
};

struct Fixture {
    QList<Provider> providers;
    QList<Client> clients;
    QList<Authorization> authorizations;
    QList<Note> notes;
    QList<StatusReport> statusReports;
    QString contractNumber = QStringLiteral("29-456");

    const Client* ClientOf(const QString& ssn) const
    {
        for (const Client& c : clients)
            if (c.ssn == ssn)
                return &c;
        return nullptr;
    }
    const Provider* ProviderOf(long id) const
    {
        for (const Provider& p : providers)
            if (p.id == id)
                return &p;
        return nullptr;
    }
    const Authorization* AuthorizationOf(const QVariant& id) const
    {
        if (id.isNull())
            return nullptr;
        for (const Authorization& a : authorizations)
            if (a.id == id.toLongLong())
                return &a;
        return nullptr;
    }

    // The rows as INSERT statements, one a line, each ending in ";".
    QString Statements() const
    {
        auto text = [](const QString& s) { return u'\'' + QString(s).replace(u'\'', QStringLiteral("''")) + u'\''; };
        auto date = [](const QDate& d, int minutes = 0) {
            if (!d.isValid())
                return QStringLiteral("NULL");
            QString t = d.toString(QStringLiteral("MM/dd/yyyy"));
            if (minutes > 0)
                t += QStringLiteral(" %1:%2:00").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0'));
            return u'#' + t + u'#';
        };
        auto value = [](const QVariant& v) {
            if (v.isNull())
                return QStringLiteral("NULL");
            if (v.typeId() == QMetaType::Bool)
                return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
            return v.toString();
        };
        QString out;
        out += QStringLiteral("UPDATE INIFile SET ContractNumber = %1;\n").arg(text(contractNumber));
        out += QStringLiteral("INSERT INTO Districts (DistNo, BranchNo, DistName) VALUES (1, 0, 'Sacramento');\n");
        out += QStringLiteral("INSERT INTO Districts (DistNo, BranchNo, DistName) VALUES (1, 1, 'Sacramento North');\n");
        out += QStringLiteral("INSERT INTO DRCounselors (DRCounselorID, DistNo, BranchNo, CounselorName, IsActive) "
                              "VALUES (10, 1, 0, 'Carol Counselor', True);\n");
        out += QStringLiteral("INSERT INTO DRCounselors (DRCounselorID, DistNo, BranchNo, CounselorName, IsActive) "
                              "VALUES (11, 1, 1, 'Dan Other', True);\n");
        for (const Provider& p : providers)
            out += QStringLiteral("INSERT INTO UserNames (ID, UserName, FirstName, LastName, UserType, Manager) "
                                  "VALUES (%1, %2, %3, %4, 1, 0);\n")
                       .arg(p.id)
                       .arg(text(p.last.toUpper()), text(p.first), text(p.last));
        for (const Client& c : clients)
            if (c.hasIntake)
                out += QStringLiteral("INSERT INTO Intake (SocSecNo, FirstName, LastName, HomePhone) VALUES (%1, %2, %3, %4);\n")
                           .arg(text(c.ssn), text(c.first), text(c.last), text(c.phone));
        for (const Authorization& a : authorizations)
            out += QStringLiteral("INSERT INTO StateAuthorization (ID, SocSecNo, DocNo, DRCounselorID, CSCSvcStartDate, "
                                  "CSCSvcEndDate, ServiceCode) VALUES (%1, %2, %3, %4, %5, %6, %7);\n")
                       .arg(a.id)
                       .arg(text(a.ssn), text(a.docNo))
                       .arg(a.counselor)
                       .arg(date(a.start), date(a.end), text(a.serviceCode));
        for (const Note& n : notes)
            out += QStringLiteral("INSERT INTO CaseNotes (SocSecNo, Sequence, ProviderID, [Date], OST, OSTContacts, "
                                  "OSTUnits, EPJDP, EPJDPContacts, EPJDPUnits, CaseNote, AuthorizationID) "
                                  "VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12);\n")
                       .arg(text(n.ssn))
                       .arg(n.sequence)
                       .arg(n.provider)
                       .arg(date(n.date, n.minutes), value(n.ost), value(n.ostContacts), value(n.ostUnits),
                            value(n.epjdp), value(n.epjdpContacts), value(n.epjdpUnits), text(n.text),
                            value(n.authorizationID));
        for (const StatusReport& s : statusReports)
            out += QStringLiteral("INSERT INTO StatusReport (Sequence, SocSecNo, ServiceID, EntryDate, IncompleteReason, "
                                  "ServicesInProgress, EnteredBy, AuthorizationID) VALUES (%1, %2, %3, %4, %5, %6, %7, %8);\n")
                       .arg(s.sequence)
                       .arg(text(s.ssn))
                       .arg(s.serviceID)
                       .arg(date(s.entryDate), text(s.reason), text(s.progress))
                       .arg(s.enteredBy)
                       .arg(value(s.authorizationID));
        return out;
    }
};

// CLIENTS clients (at most 8 named ones, plus one without an intake row)
// with about NOTESPERCLIENT notes each in YEAR.
inline Fixture Generate(int clients = 6, int notesPerClient = 60, int year = 2024, quint32 seed = 20240301)
{
    QRandomGenerator random(seed);
    Fixture f;
    f.providers = {{11, QStringLiteral("Pat"), QStringLiteral("Provider")},
                   {12, QStringLiteral("Quinn"), QStringLiteral("Helper")},
                   {13, QStringLiteral("Rae"), QStringLiteral("Coach")}};
    const QStringList firsts{"Ann", "Bo", "Cy", "Dee", "Eve", "Fay", "Gus", "Hal"};
    const QStringList lasts{"Adams", "Baker", "Cole", "Diaz", "Evans", "Fox", "Gray", "Hill"};
    clients = qBound(1, clients, int(firsts.size()));
    for (int i = 0; i < clients; ++i)
        f.clients.append({QStringLiteral("%1").arg(111220000 + i * 1111, 9, 10, QLatin1Char('0')), firsts.at(i),
                          lasts.at(i), QStringLiteral("91655501%1").arg(i, 2, 10, QLatin1Char('0')), true});
    f.clients.append({QStringLiteral("999001111"), {}, {}, {}, false});

    // Each named client: an OST and an EPJDP authorization of part of the
    // year, every second client a second EPJDP one that overlaps the first,
    // the first client an OST one without an end date.
    long id = 100;
    for (int i = 0; i < clients; ++i) {
        const QString ssn = f.clients.at(i).ssn;
        const int startMonth = 1 + int(random.bounded(4));
        f.authorizations.append({id, ssn, QStringLiteral("D-%1").arg(id), QStringLiteral("1"),
                                 QDate(year, startMonth, 1 + int(random.bounded(20))),
                                 QDate(year, startMonth + 4, 1 + int(random.bounded(20))), 10});
        ++id;
        f.authorizations.append({id, ssn, QStringLiteral("D-%1").arg(id), QStringLiteral("2"),
                                 QDate(year, startMonth + 1, 5), QDate(year, startMonth + 6, 25), 11});
        ++id;
        if (i % 2 == 1) {
            f.authorizations.append({id, ssn, QStringLiteral("D-%1").arg(id), QStringLiteral("2"),
                                     QDate(year, startMonth + 5, 10), QDate(year, 12, 31), 10});
            ++id;
        }
        if (i == 0) {
            f.authorizations.append({id, ssn, QStringLiteral("D-%1").arg(id), QStringLiteral("1"),
                                     QDate(year, 2, 1), QDate(), 10});
            ++id;
        }
    }

    auto authorizationsOf = [&](const QString& ssn, const QString& code) {
        QList<long> ids;
        for (const Authorization& a : f.authorizations)
            if (a.ssn == ssn && a.serviceCode == code)
                ids.append(a.id);
        return ids;
    };
    for (const Client& c : f.clients) {
        const int count = c.hasIntake ? notesPerClient : 4;
        QList<QDate> dates;
        for (int k = 0; k < count; ++k)
            dates.append(QDate(year, 1, 1).addDays(random.bounded(365)));
        std::sort(dates.begin(), dates.end());
        for (int k = 0; k < count; ++k) {
            Note n;
            n.ssn = c.ssn;
            n.sequence = k + 1;
            n.provider = f.providers.at(int(random.bounded(int(f.providers.size())))).id;
            n.date = dates.at(k);
            n.minutes = random.bounded(5) == 0 ? 9 * 60 + 30 : 0;
            const int kind = int(random.bounded(20));
            QString code;
            auto figure = [&] { return random.bounded(8) == 0 ? QVariant() : QVariant(int(random.bounded(9))); };
            if (kind < 8) {  // OST; the EPJDP figures sometimes not recorded at all
                code = QStringLiteral("1");
                n.ost = true;
                n.ostContacts = figure();
                n.ostUnits = figure();
                const bool recorded = random.bounded(2) == 0;
                n.epjdp = false;
                n.epjdpContacts = recorded ? QVariant(0) : QVariant();
                n.epjdpUnits = recorded ? QVariant(0) : QVariant();
            } else if (kind < 17) {  // EPJDP; the OST figures sometimes not recorded at all
                code = QStringLiteral("2");
                n.epjdp = true;
                n.epjdpContacts = figure();
                n.epjdpUnits = figure();
                const bool recorded = random.bounded(2) == 0;
                n.ost = false;
                n.ostContacts = recorded ? QVariant(0) : QVariant();
                n.ostUnits = recorded ? QVariant(0) : QVariant();
            } else {  // neither program
                n.ost = false;
                n.epjdp = false;
                if (random.bounded(2) == 0)
                    n.ostContacts = n.epjdpUnits = 0;
            }
            const QList<long> own = code.isEmpty() ? QList<long>() : authorizationsOf(c.ssn, code);
            const int pick = int(random.bounded(10));
            if (!own.isEmpty() && pick < 6)
                n.authorizationID = qlonglong(own.at(int(random.bounded(int(own.size())))));
            else if (pick == 6)
                n.authorizationID = 0;
            else
                n.authorizationID = QVariant();
            n.text = QStringLiteral("Met %1 about step %2 of the plan.").arg(c.hasIntake ? c.first : QStringLiteral("walk-in")).arg(k + 1);
            f.notes.append(n);
        }
    }

    // Status reports: one per named client with its first authorization, and
    // two without one (entered the same day for the same plan).
    long sequence = 1;
    for (int i = 0; i < clients; ++i) {
        const Authorization* a = nullptr;
        for (const Authorization& x : f.authorizations)
            if (x.ssn == f.clients.at(i).ssn) {
                a = &x;
                break;
            }
        f.statusReports.append({sequence++, f.clients.at(i).ssn, a->serviceCode == QLatin1String("1") ? 1 : 2,
                                QDate(year, 3 + i % 3, 10 + i), qlonglong(a->id),
                                QStringLiteral("Reason %1").arg(f.clients.at(i).last),
                                QStringLiteral("Progress %1").arg(f.clients.at(i).last), f.providers.at(i % 3).id});
    }
    for (int i = 0; i < 2 && i < clients; ++i)
        f.statusReports.append({sequence++, f.clients.at(i).ssn, 1, QDate(year, 4, 20), QVariant(),
                                QStringLiteral("Unauthorized %1").arg(f.clients.at(i).last),
                                QStringLiteral("Waiting"), f.providers.at(0).id});
    return f;
}

} // namespace casenote_fixture
