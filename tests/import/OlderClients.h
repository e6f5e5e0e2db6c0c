#pragma once

// The older clients the import tests run over: a client whose every column
// reads without an error row, changed where a case needs it, and the runs'
// clients, each meant for a record stage or an error code.

#include "import/OlderIntakeFile.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantHash>

// A client whose every column reads without an error row.
inline QVariantHash Client(const char* number, const char* first, const char* last, const QVariantHash& changes = {})
{
    QVariantHash row = {{"SocSecNo", number},        {"FirstName", first},     {"LastName", last},
                        {"Sex", "F"},                {"Marital", "Single"},    {"State", "VT"},
                        {"ZIP", "05401"},            {"County", "Essex"},      {"Ethnic", "White"},
                        {"Education", "GED"},        {"Status", "New"},        {"PrimDisable", "Low vision"},
                        {"SecDisable", "None"},      {"Degree Field", "Art"},  {"Birthdate", "03/04/1960"},
                        {"DateCurrSrv", "2001-02-03"}, {"Dependents", 2},      {"Citizen", "Y"},
                        {"VET", "no"},               {"Employed", "N"},        {"Goals", "work"}};
    for (auto it = changes.begin(); it != changes.end(); ++it)
        row.insert(it.key(), it.value());
    return row;
}

// The older clients of the run, each meant for a record stage or an error code.
// 700 clients with long names; every other one with both jobs and a set-up
// at home, every seventh with a county that is not there (logged, 14).
inline void AddManyClients(OlderIntakeFile& older)
{
    for (int c = 1; c <= 700; ++c) {
        const QByteArray number = QByteArray::number(200000000 + c);
        const QByteArray last = "Rodriguez-Villanueva " + QByteArray::number(c);
        QVariantHash changes;
        if (c % 2 == 0)
            changes = {{"Employed", "Y"}, {"EmpName", QStringLiteral("Employer %1").arg(c)}, {"EmpState", "VT"},
                       {"EmpStartDate", "1/15/99"}, {"EmpAmount", "9.25"}, {"Wages", "/HR"},
                       {"PrevEmployer", "Former Co"}, {"PrevLastDate", "6/15/1998"}, {"PrevEmpLong", "2 YRS"},
                       {"HomeSys", "PC"}, {"HomeBraille", "Y-1"}};
        if (c % 7 == 0)
            changes.insert(QStringLiteral("County"), QStringLiteral("Nowhere %1").arg(c));
        older.Add(Client(number.constData(), "Maria Guadalupe", last.constData(), changes));
    }
}

inline void AddClients(OlderIntakeFile& older)
{
    const QVariant null;
    // Every record: both jobs, both set-ups, income, and look-ups in other letter cases.
    older.Add(Client("100000001", "Ann", "Able", {
        {"Sex", "f"}, {"Status", "re-serve"}, {"Marital", "married"}, {"Ethnic", "asian"}, {"SecDisable", "Deaf"},
        {"Employed", "Y"}, {"EmpName", "Acme"}, {"EmpState", "VT"}, {"EmpPosition", "Typist"},
        {"EmpStartDate", "1/15/1999"}, {"HireDate", "2/2/1998"}, {"EmpBene", "Y"}, {"EmpAmount", "8.50"},
        {"Wages", "8.50/HR"}, {"PrevEmployer", "Bolt Co"}, {"PrevPosition", "Welder"}, {"PrevLastDate", "6/15/1998"},
        {"PrevEmpLong", "2 YRS"}, {"PrevBene", "N"}, {"PrevWage", "$1,200 MO"},
        {"HomeSys", "PC"}, {"HomeRam", "64MB"}, {"HomeCDRom", "Y"}, {"HomeNetSys", "N"}, {"HomeOpSysVer", "98"},
        {"HomeBraille", "y-2"}, {"WorkAccTech", "JAWS"}, {"WorkOS Ver", "95"},
        {"ADFC", "100"}, {"PenLong", "2 yrs"}, {"Unknown", "50"}, {"Other", "gifts"}, {"WCLong", "1 yr"},
        {"WageLong", "3 mo"}}));
    // Employed without an employer (8); Sex, Status and marital status not carried over (11, 18, 12).
    older.Add(Client("100000002", "Bob", "Baker",
                     {{"Employed", "Y"}, {"Sex", "Male"}, {"Status", ""}, {"Marital", "SINGLE "}}));
    // An employer without the flag (9), no start date (6), a minimum wage (2);
    // no ethnicity (16), an unknown education (17); "N" is no previous employer.
    older.Add(Client("100000003", "Cal", "Cole", {
        {"EmpName", "Deli"}, {"EmpAmount", "6"}, {"Wages", "MIN WAGE"}, {"PrevEmployer", "N"},
        {"Ethnic", null}, {"Education", "PhD"}}));
    // A previous job without a last day (4) and with a wage range (3); the county by ZIP code.
    older.Add(Client("100000004", "Dee", "Dunn", {
        {"PrevPosition", "Clerk"}, {"PrevEmpLong", "2 YRS"}, {"PrevWage", "5.75-6.00"},
        {"County", null}, {"State", "ca"}, {"ZIP", "05401-1234"}}));
    // An unknown last day (4), an unreadable length (5), a Braille text (13), an unknown county (14).
    older.Add(Client("100000005", "Eve", "Eton", {
        {"PrevEmployer", "Old Inc"}, {"PrevLastDate", "unknown"}, {"PrevEmpLong", "LONG"},
        {"HomeAccessTec", "ZoomText"}, {"HomeBraille", "Y 2"}, {"County", "Nowhere"}}));
    // An unknown previous wage (3); no county and a ZIP code that gives none (15).
    older.Add(Client("100000006", "Fay", "Ford", {
        {"PrevPosition", "Cook"}, {"PrevLastDate", "1998"}, {"PrevWage", "unknown"},
        {"County", null}, {"State", "CA"}, {"ZIP", "123"}}));
    // Values their new columns cannot hold (7): a state too long, a date that is none.
    older.Add(Client("100000007", "Gus", "Gray", {
        {"Employed", "Y"}, {"EmpState", "California"}, {"EmpStartDate", "3/1/2000"}, {"Birthdate", "N/A"}}));
    // The same name twice, in other letter cases (10): both imported.
    older.Add(Client("100000008", "Hal", "Hunt"));
    older.Add(Client("100000009", "hal", "HUNT"));
    // A number that lost its leading zero (1): imported, with every row, as 012345678.
    older.Add(Client("12345678", "Ivy", "Irwin", {{"EmpName", "X Corp"}, {"HomeSys", "Mac"}, {"ADFC", "5"}}));
    // Numbers that are not imported, with rows that must not be written.
    older.Add(Client("000000000", "Jay", "Jones"));
    older.Add(Client("100000011", "Kim", "King", {{"EmpName", "Y Corp"}}));
    older.Add(Client("100000011", "Kit", "Kane", {{"PrevEmployer", "Z Corp"}}));
    older.Add(Client("10000001A", "Lou", "Lind"));
    // Access technology alone at work; memory alone at home is no set-up; no marital status.
    older.Add(Client("100000012", "Lee", "Lamb", {{"WorkAccTech", "Magnifier"}, {"HomeRam", "32MB"}, {"Marital", null}}));
    // A second disability without a first.
    older.Add(Client("100000014", "Mo", "Moss", {{"PrimDisable", null}, {"SecDisable", "Blind"}}));
    // Another state without a county; re-serve; domestic partner; education in small letters.
    older.Add(Client("100000015", "Ned", "Nash", {
        {"County", null}, {"State", "NY"}, {"Status", "Returning"}, {"Marital", "DOM. PART."}, {"Education", "ged"}}));
    // Both jobs again: the employer numbers go on; a start date that is none (7); a small "n" is an employer.
    older.Add(Client("100000016", "Ora", "Owen", {
        {"Employed", "Yes"}, {"EmpName", "Two Jobs Inc"}, {"EmpStartDate", "N/A"}, {"EmpAmount", "10"},
        {"Wages", "12K"}, {"PrevEmployer", "n"}, {"PrevLastDate", "6/15/1998"}, {"PrevEmpLong", "18 MOS"}}));
}
