#pragma once

// A generated population of clients for the period statistics: clients with
// varied birth dates, sexes, ethnicities, counties, cities, dependents,
// marital statuses, education levels, disabilities, jobs, authorizations,
// computers and incomes, whose current service dates lie inside the period,
// on its two ends, just outside it or are missing. The rows are kept as
// values, so a test can work out every figure of the reports itself, and are
// given as insert statements in the file-database dialect. The same seed
// gives the same clients; a benchmark asks for many more of them.
#include <QDate>
#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace statfix {

struct Job {
    int id = 0;
    QVariant employer;  // text or NULL
    QString title;      // unique, so the listing's order is fixed
    qint64 salaryCents = -1;  // -1: no salary
    QVariant rate;      // SalaryRate: 1 to 4, or another number, or NULL
    QVariant benefits;  // true or false
    bool ended = false; // has a TermDate
};

struct Computer {
    int location = 1;   // 1 home, 2 work
    QVariant brailleID; // NULL, a Braille level, or a number the lookup lacks
};

// The eight income columns, in the order the statistics print them.
inline QStringList IncomeColumnNames()
{
    return {QStringLiteral("ADFC"), QStringLiteral("GA"),   QStringLiteral("Pension"), QStringLiteral("Other"),
            QStringLiteral("SSI"),  QStringLiteral("SSDI"), QStringLiteral("VA"),      QStringLiteral("WComp")};
}

constexpr qint64 kNoAmount = -1000000;

struct Client {
    QString ssn;
    QVariant status, sex, ethnicID, countyID, maritalID, educationID, dependents, city, state, vet, disability;
    QDate birth;     // null: none
    QDate currSrv;   // null: none
    QList<Job> jobs;
    QList<QVariant> authorizationCounselors;  // DRCounselorID of each authorization (NULL allowed)
    QList<Computer> computers;
    bool hasIncome = false;
    QList<qint64> incomeCents;  // per income column; kNoAmount stands for NULL
};

struct Office {
    int distNo, branchNo;
    QString name;
};

struct Counselor {
    int id, distNo, branchNo;
    QVariant name;
};

struct Fixture {
    QDate start, end;
    QList<Office> offices;
    QList<Counselor> counselors;
    QList<Client> clients;

    bool InPeriod(const Client& c) const { return c.currSrv.isValid() && c.currSrv >= start && c.currSrv <= end; }
    QList<Client> PeriodClients() const
    {
        QList<Client> out;
        for (const Client& c : clients)
            if (InPeriod(c))
                out << c;
        return out;
    }

    // The rows as insert statements, one to a line.
    QString Statements() const;
};

namespace detail {

inline QString Literal(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QStringLiteral("NULL");
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (v.typeId() == QMetaType::QString)
        return u'\'' + v.toString().replace(u'\'', QStringLiteral("''")) + u'\'';
    return v.toString();
}

inline QString DateLiteral(const QDate& d)
{
    return d.isValid() ? u'#' + d.toString(QStringLiteral("MM/dd/yyyy")) + u'#' : QStringLiteral("NULL");
}

inline QString Money(qint64 cents)
{
    if (cents == kNoAmount)
        return QStringLiteral("NULL");
    const qint64 a = cents < 0 ? -cents : cents;
    return (cents < 0 ? QStringLiteral("-") : QString()) + QString::number(a / 100) + u'.'
        + QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
}

// Picks one of the values.
template <typename T> T Pick(QRandomGenerator& r, const QList<T>& values)
{
    return values.at(int(r.bounded(quint32(values.size()))));
}

inline QVariant Null() { return QVariant(); }

} // namespace detail

inline QString Fixture::Statements() const
{
    using namespace detail;
    QString s;
    for (const Office& o : offices)
        s += QStringLiteral("INSERT INTO Districts (DistNo, BranchNo, DistName) VALUES (%1, %2, %3);\n")
                 .arg(o.distNo).arg(o.branchNo).arg(Literal(o.name));
    for (const Counselor& c : counselors)
        s += QStringLiteral("INSERT INTO DRCounselors (DRCounselorID, DistNo, BranchNo, CounselorName, IsActive) "
                            "VALUES (%1, %2, %3, %4, True);\n")
                 .arg(c.id).arg(c.distNo).arg(c.branchNo).arg(Literal(c.name));
    int authorizationID = 0;
    for (const Client& c : clients) {
        s += QStringLiteral("INSERT INTO Intake (SocSecNo, StatusID, Sex, Birthdate, EthnicID, CountyID, MaritalID, "
                            "EducationID, Dependents, City, State, VET, DisabilityDescription, DateCurrSrv, FirstName, "
                            "LastName) VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, %13, %14, 'Client', %15);\n")
                 .arg(Literal(c.ssn), Literal(c.status), Literal(c.sex), DateLiteral(c.birth), Literal(c.ethnicID),
                      Literal(c.countyID), Literal(c.maritalID), Literal(c.educationID), Literal(c.dependents))
                 .arg(Literal(c.city), Literal(c.state), Literal(c.vet), Literal(c.disability), DateLiteral(c.currSrv),
                      Literal(c.ssn));
        for (const Job& j : c.jobs)
            s += QStringLiteral("INSERT INTO Employers (EmployerID, SocSecNo, EmployerName, JobTitle, Salary, SalaryRate, "
                                "Benefits, TermDate) VALUES (%1, %2, %3, %4, %5, %6, %7, %8);\n")
                     .arg(j.id)
                     .arg(Literal(c.ssn), Literal(j.employer), Literal(j.title),
                          j.salaryCents < 0 ? QStringLiteral("NULL") : Money(j.salaryCents), Literal(j.rate),
                          Literal(j.benefits), j.ended ? QStringLiteral("#03/31/2024#") : QStringLiteral("NULL"));
        for (const QVariant& counselor : c.authorizationCounselors)
            s += QStringLiteral("INSERT INTO StateAuthorization (ID, SocSecNo, DocNo, DRCounselorID, ServiceCode) "
                                "VALUES (%1, %2, 'D-%1', %3, '1');\n")
                     .arg(++authorizationID)
                     .arg(Literal(c.ssn), Literal(counselor));
        for (const Computer& t : c.computers)
            s += QStringLiteral("INSERT INTO Technology (SocSecNo, Location, BrailleID) VALUES (%1, %2, %3);\n")
                     .arg(Literal(c.ssn))
                     .arg(t.location)
                     .arg(Literal(t.brailleID));
        if (c.hasIncome) {
            QStringList amounts;
            for (qint64 cents : c.incomeCents)
                amounts << Money(cents);
            s += QStringLiteral("INSERT INTO Income (SocSecNo, %1) VALUES (%2, %3);\n")
                     .arg(IncomeColumnNames().join(QStringLiteral(", ")), Literal(c.ssn), amounts.join(QStringLiteral(", ")));
        }
    }
    return s;
}

// COUNT clients over the period START to END, drawn from SEED. The lookup
// codes are those of the shipped data database, with a few it lacks.
inline Fixture MakeFixture(int count, quint32 seed = 20240101, QDate start = QDate(2024, 1, 1),
                           QDate end = QDate(2024, 6, 30))
{
    using namespace detail;
    QRandomGenerator r(seed);
    Fixture f;
    f.start = start;
    f.end = end;
    // District 3 has a branch but no district office row.
    f.offices = {{1, 0, QStringLiteral("North District")}, {1, 1, QStringLiteral("North Branch")},
                 {2, 0, QStringLiteral("South District")}, {2, 3, QStringLiteral("South Branch")},
                 {3, 1, QStringLiteral("Lone Branch")}};
    // Counselor 14 has no name; 999 (used below) is no counselor at all.
    f.counselors = {{10, 1, 0, QStringLiteral("Alice Avery")}, {11, 1, 1, QStringLiteral("Bob Brown")},
                    {12, 2, 3, QStringLiteral("Carmen Cruz")}, {13, 3, 1, QStringLiteral("Dmitri Dunn")},
                    {14, 2, 0, QVariant()}};

    const int thisYear = QDate::currentDate().year();
    const QList<QVariant> statuses{1, 1, 1, 2, 2, 3, Null()};
    const QList<QVariant> sexes{QStringLiteral("M"), QStringLiteral("F"), QStringLiteral("M"), QStringLiteral("F"),
                                QStringLiteral("X"), Null()};
    const QList<QVariant> ethnicities{Null(), 1, 2, 3, 4, 5, 6, 7, 8, 9, 42};
    const QList<QVariant> counties{Null(), 1, 2, 4, 6, 11, 12, 14, 99, 77, 78};
    const QList<QVariant> maritals{Null(), 1, 2, 3, 4, 5, 6, 50};
    const QList<QVariant> educations{Null(), 1, 2, 3, 4, 5, 6, 7, 8, 9, 60};
    const QList<QVariant> dependents{Null(), 0, 1, 2, 3, 4};
    const QList<QVariant> cities{QStringLiteral("Sacramento"), QStringLiteral("Davis"), QStringLiteral("Fresno"),
                                 QStringLiteral("Chico"), Null()};
    const QList<QVariant> states{QStringLiteral("CA"), QStringLiteral("CA"), QStringLiteral("CA"), QStringLiteral("ca"),
                                 QStringLiteral("NV"), Null()};
    const QList<QVariant> vets{true, false, false};  // yes/no columns are never NULL
    const QList<QVariant> disabilities{Null(), QStringLiteral("Low vision"), QStringLiteral("Blind"),
                                       QStringLiteral("Glaucoma"), QStringLiteral("Macular degeneration"),
                                       QStringLiteral("Retinitis pigmentosa"), QStringLiteral("Diabetic retinopathy")};
    const QList<QVariant> employers{QStringLiteral("Acme Tools"), QStringLiteral("Beta Books"), QStringLiteral("city Works"),
                                    QStringLiteral("Delta Foods"), Null()};
    const QList<QVariant> rates{1, 2, 3, 4, 0, 7, Null()};
    const QList<QVariant> benefits{true, false};
    const QList<QVariant> authorizationCounselors{10, 11, 12, 13, 14, 999, Null()};
    const QList<QVariant> braille{Null(), 1, 2, 3, 4, 5, 6, 42};

    int jobID = 0;
    for (int i = 0; i < count; ++i) {
        Client c;
        c.ssn = QString::number(500000000 + i);
        c.status = Pick(r, statuses);
        c.sex = Pick(r, sexes);
        const quint32 born = r.bounded(100u);
        if (born < 8)
            c.birth = {};
        else if (born < 12)
            c.birth = QDate(thisYear, 1, 1).addDays(r.bounded(300));  // not a year old: no age
        else
            c.birth = QDate(1940 + int(r.bounded(66u)), 1, 1).addDays(r.bounded(365));
        c.ethnicID = Pick(r, ethnicities);
        c.countyID = Pick(r, counties);
        c.maritalID = Pick(r, maritals);
        c.educationID = Pick(r, educations);
        c.dependents = Pick(r, dependents);
        c.city = Pick(r, cities);
        c.state = Pick(r, states);
        c.vet = Pick(r, vets);
        c.disability = Pick(r, disabilities);
        // The first clients stand on the period's edges, and on either side
        // of them; then one in ten is outside, one in twenty has no date.
        const quint32 when = i < 5 ? quint32(i) : 5 + r.bounded(20u);
        switch (when) {
        case 0: c.currSrv = start; break;
        case 1: c.currSrv = end; break;
        case 2: c.currSrv = start.addDays(-1); break;
        case 3: c.currSrv = end.addDays(1); break;
        case 4:
        case 5: c.currSrv = {}; break;
        case 6: c.currSrv = start.addDays(-1 - int(r.bounded(400u))); break;
        case 7: c.currSrv = end.addDays(1 + int(r.bounded(400u))); break;
        default: c.currSrv = start.addDays(r.bounded(qint64(start.daysTo(end)) + 1)); break;
        }
        const int jobs = int(r.bounded(4u));
        for (int k = 0; k < jobs; ++k) {
            Job j;
            j.id = ++jobID;
            j.employer = Pick(r, employers);
            j.title = QStringLiteral("Title %1").arg(j.id, 4, 10, QLatin1Char('0'));
            j.salaryCents = r.bounded(10u) == 0 ? -1 : qint64(800 + r.bounded(400000u));
            j.rate = Pick(r, rates);
            j.benefits = Pick(r, benefits);
            j.ended = r.bounded(3u) == 0;
            c.jobs << j;
        }
        const int authorizations = int(r.bounded(4u));
        for (int k = 0; k < authorizations; ++k)
            c.authorizationCounselors << Pick(r, authorizationCounselors);
        for (int location = 1; location <= 2; ++location)
            if (r.bounded(2u) == 0)
                c.computers << Computer{location, Pick(r, braille)};
        c.hasIncome = r.bounded(10u) < 7;
        if (c.hasIncome) {
            for (int k = 0; k < 8; ++k) {
                const quint32 kind = r.bounded(20u);
                c.incomeCents << (kind < 6 ? kNoAmount : kind < 8 ? 0 : kind < 9 ? -qint64(1 + r.bounded(5000u))
                                                                                   : qint64(1 + r.bounded(250000u)));
            }
        }
        f.clients << c;
    }
    return f;
}

} // namespace statfix
