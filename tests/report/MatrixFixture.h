#pragma once

// A generated case-note database for the service matrices: providers, clients
// (two of them with the same name, one without an intake row), the clients'
// authorizations and a few hundred case notes spread over the first half of
// 2024, some with a program's contacts or units left empty, some
// recording only one program's numbers, a few without a provider or with an
// authorization number of 0 (none). July holds evaluation notes only. The
// same seed gives the same rows, so a benchmark can build a larger one.

#include <QDate>
#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <iterator>

namespace matrixfixture {

struct Provider {
    long id;
    QString first, last;
};

struct Client {
    QString ssn;
    QString first, last;
    bool hasIntake = true;
    bool progCSC = false;
    long authorization = 0;  // the client's authorization, 0 without one
};

// A case note; a null QVariant is a column left empty.
struct Note {
    QString ssn;
    int sequence = 0;
    QVariant provider;
    QDate date;
    QVariant authorization;
    QVariant evaluation, student, jobRetention, placedRetained, equipmentLoan, onSite, onsiteTraining, ost, epjdp;
    QVariant ostContacts, ostUnits, epjdpContacts, epjdpUnits;
};

struct Fixture {
    QList<Provider> providers;  // the last one writes no note
    QList<Client> clients;
    QList<Note> notes;

    const Client* FindClient(const QString& ssn) const
    {
        for (const Client& c : clients)
            if (c.ssn == ssn)
                return &c;
        return nullptr;
    }

    // The rows as statements of the file-database dialect, to follow db/data.sql.
    QString Statements() const
    {
        auto text = [](const QString& s) { return s.isNull() ? QStringLiteral("NULL") : u'\'' + QString(s).replace(u'\'', QStringLiteral("''")) + u'\''; };
        auto value = [](const QVariant& v) {
            if (v.isNull())
                return QStringLiteral("NULL");
            if (v.typeId() == QMetaType::Bool)
                return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
            return v.toString();
        };
        QStringList out;
        for (const Provider& p : providers)
            out << QStringLiteral("INSERT INTO UserNames (ID, UserName, FirstName, LastName, UserType, Manager) "
                                  "VALUES (%1, %2, %3, %4, 1, 0);")
                       .arg(p.id)
                       .arg(text(QStringLiteral("P%1").arg(p.id)), text(p.first), text(p.last));
        for (const Client& c : clients) {
            if (c.hasIntake)
                out << QStringLiteral("INSERT INTO Intake (SocSecNo, FirstName, LastName, ProgCSC) VALUES (%1, %2, %3, %4);")
                           .arg(text(c.ssn), text(c.first), text(c.last), c.progCSC ? QStringLiteral("True") : QStringLiteral("False"));
            if (c.authorization > 0)
                out << QStringLiteral("INSERT INTO StateAuthorization (ID, SocSecNo, DocNo, CSCSvcStartDate, CSCSvcEndDate, "
                                      "ServiceCode) VALUES (%1, %2, 'DO-%1', #01/01/2024#, #12/31/2024#, '1');")
                           .arg(c.authorization)
                           .arg(text(c.ssn));
        }
        for (const Note& n : notes)
            out << QStringLiteral("INSERT INTO CaseNotes (SocSecNo, Sequence, ProviderID, [Date], AuthorizationID, Evaluation, "
                                  "Student, JobRetention, PlacedRetained, EquipmentLoan, OnSite, OnSiteTraining, OST, "
                                  "OSTContacts, OSTUnits, EPJDP, EPJDPContacts, EPJDPUnits, CaseNote) VALUES (")
                       + QStringList{text(n.ssn), QString::number(n.sequence), value(n.provider),
                                     u'#' + n.date.toString(QStringLiteral("MM/dd/yyyy")) + u'#', value(n.authorization),
                                     value(n.evaluation), value(n.student), value(n.jobRetention), value(n.placedRetained),
                                     value(n.equipmentLoan), value(n.onSite), value(n.onsiteTraining), value(n.ost),
                                     value(n.ostContacts), value(n.ostUnits), value(n.epjdp), value(n.epjdpContacts),
                                     value(n.epjdpUnits), QStringLiteral("'Note'")}
                             .join(QStringLiteral(", "))
                       + QStringLiteral(");");
        return out.join(u'\n') + u'\n';
    }
};

// CLIENTS clients (at least 4) and NOTES notes over January to June 2024,
// plus a few evaluation notes in July.
inline Fixture MakeFixture(int clientCount = 30, int noteCount = 400, quint32 seed = 20240229)
{
    QRandomGenerator random(seed);
    auto chance = [&](int percent) { return int(random.bounded(100)) < percent; };
    // A flag, set as often as PERCENT says (yes/no columns are never empty).
    auto flag = [&](int percent) { return QVariant(chance(percent)); };

    Fixture f;
    f.providers = {{11, QStringLiteral("Pat"), QStringLiteral("Provider")},
                   {12, QStringLiteral("Quinn"), QStringLiteral("Quill")},
                   {13, QStringLiteral("Ray"), QStringLiteral("Reyes")},
                   {14, QStringLiteral("Sam"), QStringLiteral("Silent")}};
    static const char* lasts[] = {"Moreno", "Adams", "Baker", "Chen", "Diaz", "Evans", "Fox", "Garcia", "Hill",
                                  "Ito", "Jones", "Khan", "Lopez", "Nash", "Olsen", "Price", "Quinn", "Rossi"};
    static const char* firsts[] = {"Ana", "Ben", "Cara", "Dev", "Eli", "Fay", "Gus", "Hana", "Ivan", "Jo"};
    for (int i = 0; i < std::max(4, clientCount); ++i) {
        Client c;
        c.ssn = QStringLiteral("5") + QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0'));
        // The first two clients share one name; the third has notes but no intake.
        const int k = i < 2 ? 0 : i;
        c.last = QString::fromLatin1(lasts[k % int(std::size(lasts))]);
        c.first = QString::fromLatin1(firsts[(k * 3) % int(std::size(firsts))]);
        if (k >= int(std::size(lasts)))
            c.last += QStringLiteral("son");
        c.hasIntake = i != 2;
        c.progCSC = i % 3 == 0;
        c.authorization = i % 2 == 0 ? 100 + i : 0;
        f.clients << c;
    }

    QList<int> sequences(f.clients.size(), 0);
    auto addNote = [&](int client, const QDate& date) -> Note& {
        Note n;
        n.ssn = f.clients[client].ssn;
        n.sequence = ++sequences[client];
        n.date = date;
        n.provider = chance(3) ? QVariant() : QVariant(qlonglong(11 + random.bounded(3)));
        const long authorization = f.clients[client].authorization;
        n.authorization = chance(3) ? QVariant(0) : authorization > 0 && chance(60) ? QVariant(qlonglong(authorization)) : QVariant();
        f.notes << n;
        return f.notes.last();
    };

    const QDate first(2024, 1, 1);
    const int days = int(first.daysTo(QDate(2024, 6, 30))) + 1;
    for (int i = 0; i < noteCount; ++i) {
        // Some notes fall on a month's first or last day, and on 02/29.
        QDate date = first.addDays(random.bounded(days));
        if (i % 10 == 0)
            date = QDate(2024, date.month(), 1);
        else if (i % 10 == 1)
            date = QDate(2024, date.month(), date.daysInMonth());
        else if (i % 50 == 2)
            date = QDate(2024, 2, 29);
        Note& n = addNote(int(random.bounded(f.clients.size())), date);
        n.evaluation = flag(15);
        n.student = flag(10);
        n.jobRetention = flag(4);
        n.placedRetained = flag(4);
        n.equipmentLoan = flag(6);
        n.onSite = flag(20);
        n.onsiteTraining = flag(15);
        const int program = int(random.bounded(10));  // 0-3 OST, 4-7 EPJDP, 8-9 neither
        const QVariant none = chance(50) ? QVariant() : QVariant(0);  // the other program's numbers
        auto count = [&](int most) { return chance(8) ? QVariant() : QVariant(int(random.bounded(most + 1))); };
        if (program < 4) {
            n.ost = true;
            n.epjdp = false;
            n.ostContacts = count(3);
            n.ostUnits = count(8);
            n.epjdpContacts = none;
            n.epjdpUnits = none;
        } else if (program < 8) {
            n.epjdp = true;
            n.ost = false;
            n.epjdpContacts = count(3);
            n.epjdpUnits = count(8);
            n.ostContacts = none;
            n.ostUnits = none;
        } else {
            n.ost = false;
            n.epjdp = false;
        }
    }
    // A quiet July: evaluations only.
    for (int i = 0; i < 4; ++i) {
        Note& n = addNote(3 + i, QDate(2024, 7, 8 + i));
        n.provider = QVariant(qlonglong(11));
        n.evaluation = true;
        n.student = n.jobRetention = n.placedRetained = n.equipmentLoan = n.onSite = n.onsiteTraining = false;
        n.ost = n.epjdp = false;
    }
    return f;
}

} // namespace matrixfixture
