#pragma once

// A site's data as long as real data gets: two clients with long double
// names, a counselor and two providers with long names and 60-character
// e-mails, a long office name numbered /007, a long employer, supervisor,
// county and disability, 2,000-character notes, reasons, objectives and
// milestones, "Other" texts as long as their columns hold, and the largest
// wage and incomes a site enters ($9,999,999.99 an hour, 168 hours a week),
// document numbers of 50 characters with dashes and slashes,
// over every table a report reads. Each long value has a word found nowhere
// else, so a report that prints part of a value can be told to print all
// of it. The first client's placement is kept under plan 4, while her
// EPJDP plan is kept as plan 2 in the table the two share.

#include "state/ReportRequest.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace longvalues {

const QString kClientSsn = QStringLiteral("111223333");
const QString kSecondSsn = QStringLiteral("222334444");
constexpr long kProvider = 7;
constexpr long kSecondProvider = 8;
constexpr int kPlan = 4;           // the job placement, kept in the EPJDP table
constexpr long kAuthorization = 5;

const QString kClientFirst = QStringLiteral("Maria Guadalupe");
const QString kClientLast = QStringLiteral("Rodriguez-Villanueva");
const QString kSecondFirst = QStringLiteral("Alexandria Josephine");
const QString kSecondLast = QStringLiteral("Featherstonehaugh-Montgomery");
const QString kProviderFirst = QStringLiteral("Christopher Alexander");
const QString kProviderLast = QStringLiteral("Vanderbilt-Castellanos");
const QString kSecondProviderFirst = QStringLiteral("Anastasia Konstantina");
const QString kSecondProviderLast = QStringLiteral("Papadopoulos-Harrington");
const QString kSupervisor = QStringLiteral("Bartholomew Castellanos-Fairweather");
const QString kCounselor = QStringLiteral("Rachel Whitfield-Montgomery");
const QString kCounselorEmail = QStringLiteral("rachel.whitfield-montgomery@rehabilitation-district.ca.gov");
const QString kProviderEmail = QStringLiteral("christopher.vanderbilt-castellanos@visionservices-intake.org");
const QString kEmployer = QStringLiteral("California Department of Rehabilitation Services");
const QString kJobTitle = QStringLiteral("Senior Customer Service Representative Dispatcher");
const QString kDistrict = QStringLiteral("Greater San Joaquin Valley Regional Rehabilitation Office");
const QString kDistrictTitle = kDistrict + QStringLiteral("/007");
const QString kAddress = QStringLiteral("2150 North Riverside Industrial Parkway, Building C, Suite 1400");
const QString kDisability = QStringLiteral(
    "Retinitis pigmentosa with progressive loss of peripheral vision, night blindness and glare sensitivity");
const QString kCounty = QStringLiteral("Northeast Kingdom Unorganized Territories");
// Document numbers at their column's full 50 characters, as sites write
// them: the EPJDP authorization's and the OST one's of the first client.
const QString kDocNo = QStringLiteral("30-DOR-2024/SFV-0042/000123456789-AMEND-03/REV-B12");
const QString kOstDocNo = QStringLiteral("OST-2024/07-SFV/000987000321-0042/SUPPL-01/REV-C99");
// The "Other" texts of the plans, as long as their columns hold (100).
const QString kOtherCourses = QStringLiteral(
    "Dragon NaturallySpeaking dictation, Excel pivot tables, QuickBooks payroll and Salesforce CRM tools");
const QString kOtherJar = QStringLiteral(
    "Ergonomic workstation review, CCTV magnifier mounting and JAWS scripts for the dispatch console app");
const QString kOtherStrategy = QStringLiteral(
    "Weekly peer mentoring at the Sacramento Independent Living Center with paratransit rides arranged");
const QString kOtherIndustry = QStringLiteral(
    "Aerospace engineering firms, regional airports and aircraft maintenance contractors in the county");
// The largest wage a site enters: an hourly one, 7 days of 24 hours.
constexpr double kSalary = 9999999.99;

// A text of about CHARS characters of numbered sentences, each led by
// SUBJECT (a word no caption holds): "Ukiah (visit 1) ..." to "Ukiah (visit n) ...".
inline QString LongText(const QString& subject, int chars = 2000)
{
    QString text;
    for (int i = 1; text.size() < chars - 50; ++i)
        text += QStringLiteral("%1 (visit %2) went over the bus route, the job site and the screen reader settings. ")
                    .arg(subject)
                    .arg(i);
    return text.left(chars).trimmed();
}

// The client's objective in each plan and the text of each of its milestones.
inline QString Objectives() { return LongText(QStringLiteral("Placerville")); }
inline QString MilestoneText() { return LongText(QStringLiteral("Quincy"), 600); }

// A long value and the word that shows a report prints (a part of) it.
struct Value {
    QString text;
    QString mark;  // empty: the value's first word
};

// The long values a report may print, each whole when it prints a part;
// an office's title is known by its number.
inline QList<Value> Values()
{
    QList<Value> values{{kDistrictTitle, QStringLiteral("Office/")}};
    for (const QString& text : QStringList{kDistrict, kClientFirst, kClientLast, kSecondFirst, kSecondLast, kProviderFirst, kProviderLast, kCounselor,
            kCounselorEmail, kProviderEmail, kEmployer, kJobTitle, kAddress, kDisability, kCounty,
            kDocNo, kOstDocNo, kSecondProviderFirst, kSecondProviderLast, kSupervisor, kOtherCourses, kOtherJar, kOtherStrategy,
            kOtherIndustry, Objectives(), MilestoneText(), LongText(QStringLiteral("Mendocino")), LongText(QStringLiteral("Tehachapi")),
            LongText(QStringLiteral("Susanville")), LongText(QStringLiteral("Weaverville")), LongText(QStringLiteral("Coalinga")),
            LongText(QStringLiteral("Lompoc")), LongText(QStringLiteral("Yreka")), LongText(QStringLiteral("Ukiah")),
            LongText(QStringLiteral("Calistoga"))})
        values.append({text, {}});
    // The wage and incomes as the printouts put them: the hourly wage, and
    // by the month and the year for 168 hours a week, in cents and, on the
    // placement lists, in whole dollars.
    for (const char* money : {"$9,999,999.99", "$7,274,399,992.73", "$87,292,799,912.71", "$7,274,399,993", "$87,292,799,913"})
        values.append({QString::fromLatin1(money), {}});
    return values;
}

// A text as an SQL literal.
inline QString Sql(const QString& s)
{
    return u'\'' + QString(s).replace(u'\'', QStringLiteral("''")) + u'\'';
}

// The rows, in the file-database dialect, to follow db/data.sql.
inline QString Statements()
{
    QStringList s;
    s << QStringLiteral("INSERT INTO Counties (CountyID, CountyName) VALUES (90, %1);").arg(Sql(kCounty));
    s << QStringLiteral("INSERT INTO UserNames (ID, UserName, FirstName, LastName, UserType, Ext, Email, JobTitleID, Manager) "
                        "VALUES (%1, 'CVAN', %2, %3, 1, '4417', %4, 5, 0);")
             .arg(kProvider)
             .arg(Sql(kProviderFirst), Sql(kProviderLast), Sql(kProviderEmail));
    s << QStringLiteral("INSERT INTO UserNames (ID, UserName, FirstName, LastName, UserType, Manager) VALUES (%1, 'APAP', %2, %3, 1, 0);")
             .arg(kSecondProvider)
             .arg(Sql(kSecondProviderFirst), Sql(kSecondProviderLast));
    s << QStringLiteral("INSERT INTO Districts (DistNo, BranchNo, DistName, Address1, Address2, City, State, ZIP, Phone1, Phone2, FAX) "
                        "VALUES (7, 0, %1, %2, 'Attention: Vocational Rehabilitation Intake Unit', 'South San Francisco', 'CA', '94080-1234', "
                        "'9165550001', '9165550002', '9165550003');")
             .arg(Sql(kDistrict), Sql(kAddress));
    s << QStringLiteral("INSERT INTO DRCounselors (DRCounselorID, DistNo, BranchNo, CounselorName, Phone, JobTitleID, EMail, IsActive) "
                        "VALUES (10, 7, 0, %1, '9165550100', 2, %2, True);")
             .arg(Sql(kCounselor), Sql(kCounselorEmail));
    for (const auto& [ssn, first, last, date] :
         {std::tuple{kClientSsn, kClientFirst, kClientLast, QStringLiteral("#03/10/2024#")},
          std::tuple{kSecondSsn, kSecondFirst, kSecondLast, QStringLiteral("#04/01/2024#")}}) {
        s << QStringLiteral("INSERT INTO Intake (SocSecNo, FirstName, LastName, Address, City, State, ZIP, CountyID, Email, "
                            "DateCurrSrv, FirstDate, ProgCSC, DisabilityDescription, EthnicID, MaritalID, StatusID, Sex, Birthdate, "
                            "HomePhone, EmergFirstName, EmergLastName, Goals) VALUES (%1, %2, %3, %4, 'South San Francisco', 'CA', "
                            "'94080', 90, %5, %6, #01/15/1998#, True, %7, 6, 6, 1, 'F', #07/04/1961#, '9165550123', %8, %9, %10);")
                 .arg(Sql(ssn), Sql(first), Sql(last), Sql(kAddress), Sql(kCounselorEmail), date, Sql(kDisability),
                      Sql(kSecondFirst), Sql(kSecondLast))
                 .arg(Sql(LongText(QStringLiteral("Calistoga"))));
    }
    // Every income of the first client as large as it is entered; the second's small.
    s << QStringLiteral("INSERT INTO Income (SocSecNo, SSDI, Pension, SSI, VA, ADFC, WComp, GA, Other) VALUES (%1, "
                        "9999999.99, 9999999.99, 9999999.99, 9999999.99, 9999999.99, 9999999.99, 9999999.99, 9999999.99);")
             .arg(Sql(kClientSsn));
    s << QStringLiteral("INSERT INTO Income (SocSecNo, SSDI, SSI, Other) VALUES (%1, 1250.5, 300, 45);").arg(Sql(kSecondSsn));
    s << QStringLiteral("INSERT INTO StateAuthorization (ID, SocSecNo, DocNo, DRCounselorID, CSCSvcStartDate, CSCSvcEndDate, "
                        "DRAuth, ServiceCode) VALUES (%1, %2, %3, 10, #03/15/2024#, #12/31/2024#, True, '2');")
             .arg(kAuthorization)
             .arg(Sql(kClientSsn), Sql(kDocNo));
    s << QStringLiteral("INSERT INTO StateAuthorization (ID, SocSecNo, DocNo, DRCounselorID, CSCSvcStartDate, CSCSvcEndDate, "
                        "DRAuth, ServiceCode) VALUES (6, %1, 'DOR-2024-000987654321', 10, #04/01/2024#, #12/31/2024#, True, '1');")
             .arg(Sql(kSecondSsn));
    s << QStringLiteral("INSERT INTO StateAuthorization (ID, SocSecNo, DocNo, DRCounselorID, CSCSvcStartDate, CSCSvcEndDate, "
                        "DRAuth, ServiceCode) VALUES (7, %1, %2, 10, #04/01/2024#, #12/31/2024#, True, '1');")
             .arg(Sql(kClientSsn), Sql(kOstDocNo));
    // Notes of both clients, both programs, on both authorizations.
    int sequence = 0;
    for (const auto& [ssn, authorization] : {std::pair{kClientSsn, kAuthorization}, std::pair{kClientSsn, 7L},
                                             std::pair{kSecondSsn, 6L}}) {
        for (int month = 3; month <= 6; ++month)
            s << QStringLiteral("INSERT INTO CaseNotes (SocSecNo, Sequence, ProviderID, [Date], AuthorizationID, Evaluation, Student, "
                                "JobRetention, PlacedRetained, EquipmentLoan, OnSite, OnSiteTraining, OST, OSTContacts, OSTUnits, "
                                "EPJDP, EPJDPContacts, EPJDPUnits, CaseNote, EntryDate) VALUES (%1, %2, %3, #%4/12/2024#, %5, True, "
                                "False, True, True, False, True, True, True, 2, 4, True, 1, 3, %6, #%4/12/2024#);")
                     .arg(Sql(ssn))
                     .arg(++sequence)
                     .arg(kProvider)
                     .arg(month, 2, 10, QLatin1Char('0'))
                     .arg(authorization)
                     .arg(Sql(LongText(QStringLiteral("Mendocino"))));
    }
    s << QStringLiteral("UPDATE Contracts SET ContractNumber = '30-DOR-2024-0000123456', CSCTotalClients = 120, CSCClientsMonth = 10;");
    s << QStringLiteral("INSERT INTO ReleaseAuth (SocSecNo, [Date], ValidTo, EdBack, EmpHist, OtherInformation, OtherAgencies, EnteredBy) "
                        "VALUES (%1, #03/01/2024#, #03/01/2025#, True, True, %2, %3, %4);")
             .arg(Sql(kClientSsn), Sql(LongText(QStringLiteral("Susanville"))), Sql(LongText(QStringLiteral("Weaverville"))))
             .arg(kProvider);
    s << QStringLiteral("INSERT INTO ReleasePhoto (SocSecNo, [Date], Location, EnteredBy) VALUES (%1, #03/02/2024#, %2, %3);")
             .arg(Sql(kClientSsn), Sql(LongText(QStringLiteral("Ukiah"))))
             .arg(kProvider);
    s << QStringLiteral("INSERT INTO Employers (EmployerID, SocSecNo, EmployerName, EmployerAddress, EmployerCity, EmployerState, "
                        "EmployerZIP, EmployerPhone, JobTitle, HireDate, SupervisorName, Benefits, Salary, SalaryRate, DaysPerWeek, "
                        "HoursPerDay) VALUES (20, %1, %2, '88 Harbor Boulevard', 'South San Francisco', 'CA', "
                        "'94080', '9165550199', %3, #04/01/2024#, %4, True, 9999999.99, 1, 7, 24);")
             .arg(Sql(kClientSsn), Sql(kEmployer), Sql(kJobTitle), Sql(kSupervisor));
    s << QStringLiteral("INSERT INTO Employers (EmployerID, SocSecNo, EmployerName, JobTitle, HireDate, Benefits, Salary, SalaryRate, "
                        "DaysPerWeek, HoursPerDay) VALUES (21, %1, %2, %3, #05/01/2024#, False, 18.25, 1, 4, 6);")
             .arg(Sql(kSecondSsn), Sql(kEmployer), Sql(kJobTitle));
    s << QStringLiteral("INSERT INTO Placements (SocSecNo, ServiceID, EntryDate, DRReferral, AuthorizationID, EmployerID, HowJobFound) "
                        "VALUES (%1, %2, #04/02/2024#, True, %3, 20, %4);")
             .arg(Sql(kClientSsn))
             .arg(kPlan)
             .arg(kAuthorization)
             .arg(Sql(LongText(QStringLiteral("Coalinga"))));
    s << QStringLiteral("INSERT INTO FollowUp (SocSecNo, ServiceID, AuthorizationID, Date30Day, Date60Day, IsCaseClosure, "
                        "CaseClosureExplain, FollowUpServices, DrCounselorNotified, EntryDate, EnteredBy) VALUES (%1, %2, %3, "
                        "#05/01/2024#, #06/01/2024#, True, %4, %5, True, #05/02/2024#, %6);")
             .arg(Sql(kClientSsn))
             .arg(kPlan)
             .arg(kAuthorization)
             .arg(Sql(LongText(QStringLiteral("Yreka"))), Sql(LongText(QStringLiteral("Yreka"))))
             .arg(kProvider);
    s << QStringLiteral("INSERT INTO CaseClosures (SocSecNo, ServiceID, CloseDate, ClosureReason, ClientNotificationDate, "
                        "CounselorNotificationDate, EntryDate, EnteredBy) VALUES (%1, %2, #06/01/2024#, %3, #06/03/2024#, "
                        "#06/05/2024#, #06/07/2024#, %4);")
             .arg(Sql(kClientSsn))
             .arg(kPlan)
             .arg(Sql(LongText(QStringLiteral("Tehachapi"))))
             .arg(kProvider);
    s << QStringLiteral("INSERT INTO StatusReport (Sequence, SocSecNo, ServiceID, EntryDate, IncompleteReason, ServicesInProgress, "
                        "WrittenEvaluationDate, EnteredBy, AuthorizationID) VALUES (1, %1, %2, #04/01/2024#, %3, %4, #09/01/2024#, "
                        "%5, %6);")
             .arg(Sql(kClientSsn))
             .arg(kPlan)
             .arg(Sql(LongText(QStringLiteral("Lompoc"))), Sql(LongText(QStringLiteral("Lompoc"))))
             .arg(kProvider)
             .arg(kAuthorization);
    // The four plans, each with both providers, the objective and three
    // milestones; EPJDP as plan 2, JAR as plan 6.
    s << QStringLiteral("INSERT INTO VSPEPJDP (SocSecNo, ServiceID, EntryDate, ProviderID, SecondProviderID, VSSOther, "
                        "VSSOtherDescription, JDIOtherDescription) VALUES (%1, 2, #04/01/2024#, %2, %3, 1, %4, %5);")
             .arg(Sql(kClientSsn))
             .arg(kProvider)
             .arg(kSecondProvider)
             .arg(Sql(kOtherStrategy), Sql(kOtherIndustry));
    s << QStringLiteral("INSERT INTO VSPOST (SocSecNo, ServiceID, EntryDate, ProviderID, SecondProviderID, CDCOther, "
                        "CDCOtherDescription) VALUES (%1, 1, #04/02/2024#, %2, %3, True, %4);")
             .arg(Sql(kClientSsn))
             .arg(kProvider)
             .arg(kSecondProvider)
             .arg(Sql(kOtherCourses));
    s << QStringLiteral("INSERT INTO VSPJAR (SocSecNo, ServiceID, EntryDate, ProviderID, SecondProviderID, JAROther, "
                        "JAROtherDescription) VALUES (%1, 6, #04/03/2024#, %2, %3, True, %4);")
             .arg(Sql(kClientSsn))
             .arg(kProvider)
             .arg(kSecondProvider)
             .arg(Sql(kOtherJar));
    s << QStringLiteral("INSERT INTO VSPCAST (SocSecNo, ServiceID, EntryDate, ProviderID, SecondProviderID, VSSOther, "
                        "VSSOtherDescription) VALUES (%1, 3, #04/04/2024#, %2, %3, 1, %4);")
             .arg(Sql(kClientSsn))
             .arg(kProvider)
             .arg(kSecondProvider)
             .arg(Sql(kOtherStrategy));
    for (const char* table : {"VSPEPJDP", "VSPOST", "VSPJAR", "VSPCAST"})
        s << QStringLiteral("UPDATE %1 SET ClientObjectives = %2 WHERE SocSecNo = %3;")
                 .arg(QLatin1String(table), Sql(Objectives()), Sql(kClientSsn));
    for (int plan : {1, 2, 3, 6})
        for (int m = 0; m < 3; ++m)
            s << QStringLiteral("INSERT INTO Milestones (SocSecNo, ServiceID, Sequence, Milestone, MilestoneDate) "
                                "VALUES (%1, %2, %3, %4, #0%5/15/2024#);")
                     .arg(Sql(kClientSsn))
                     .arg(plan)
                     .arg(m)
                     .arg(Sql(MilestoneText()))
                     .arg(m + 1);
    // A note of both programs left without its authorization, for the billing review.
    s << QStringLiteral("INSERT INTO CaseNotes (SocSecNo, Sequence, ProviderID, [Date], AuthorizationID, OST, EPJDP, CaseNote) "
                        "VALUES (%1, 98, %2, #05/20/2024#, NULL, True, True, %3);")
             .arg(Sql(kClientSsn))
             .arg(kProvider)
             .arg(Sql(LongText(QStringLiteral("Mendocino"))));
    // A note after the period: the client was still seen.
    s << QStringLiteral("INSERT INTO CaseNotes (SocSecNo, Sequence, ProviderID, [Date], AuthorizationID, CaseNote) "
                        "VALUES (%1, 99, %2, #02/15/2025#, 6, %3);")
             .arg(Sql(kSecondSsn))
             .arg(kProvider)
             .arg(Sql(LongText(QStringLiteral("Mendocino"))));
    s << QStringLiteral("INSERT INTO ErrorTable (SocSecNo, ErrorCode, ErrorField, ErrorValue) VALUES (%1, 3, 'PrevJobWage', %2);")
             .arg(Sql(kClientSsn), Sql(kEmployer + QStringLiteral(" paid by the hour at a rate not given")));
    return s.join(u'\n') + u'\n';
}

// The plan report NUMBER prints of the first client: its own plan for the
// plan printouts, the job placement for the others.
inline int PlanOf(int number)
{
    switch (number) {
    case 16: return 3;
    case 17: return 6;
    case 19: return 1;
    case 20: return 2;
    default: return kPlan;
    }
}

// Report NUMBER of the first client as the report menu asks for it: the
// year 2024, her plan of the report's kind, her first note, the provider
// signed on.
inline ReportRequest Request(int number)
{
    ReportRequest request;
    request.number = number;
    request.title = QStringLiteral("Long Values");
    request.start = QDate(2024, 1, 1);
    request.end = QDate(2024, 12, 31);
    request.socSecNo = kClientSsn;
    request.serviceID = PlanOf(number);
    request.authorizationID = kAuthorization;
    request.note.socSecNo = kClientSsn;
    request.note.sequence = 1;
    request.userID = kProvider;
    return request;
}

} // namespace longvalues
