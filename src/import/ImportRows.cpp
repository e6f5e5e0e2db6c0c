/*
 * Builds the new rows for one older client: an intake row, an income row, and employer and
 * technology rows where the older row has something to put in them. Each Add function calls
 * AddNew, fills the columns and ends with Update; copied values pass through Put, which cuts or
 * drops what a column cannot hold and logs it. ImportTargets carries what the calls share: the
 * tables, the look-ups, the log, today's date, the running employer number and the intake rules
 * worked out for the first client. The client's number is handed in by the caller and ties the
 * rows together.
 */
#include "import/ImportRows.h"

#include "platform/data/types/DataError.h"
#include "platform/data/older/OlderDatabase.h"

#include <optional>

using platform::DataError;
using platform::OlderRow;

namespace {

// An empty text counts as present; only an invalid or null value does not. So an empty older text
// can still reach a column or cause a row to be added.
bool Present(const QVariant& value) { return value.isValid() && !value.isNull(); }

// State and ZIP columns hold codes: part of one would be another code
// ("Nevada" is no "NE").
bool HoldsCode(const QString& column)
{
    // Put asks with the new column's name, so employer rows are matched by EmployerState and
    // EmployerZIP, not by the older EmpState and EmpZIP. A code column missing from this set would
    // have its long values cut to a different code.
    static const QSet<QString> columns = {QStringLiteral("State"),       QStringLiteral("EmergState"),
                                          QStringLiteral("EmployerState"), QStringLiteral("ZIP"),
                                          QStringLiteral("EmergZip"),    QStringLiteral("EmployerZIP")};
    return columns.contains(column);
}

// Writes VALUE into COLUMN of the row being added, converted for the
// column's type. A text longer than a text column is cut to fit, and the
// whole older text logged under the older column it came from, so the log
// gives back what the column lost; any other value the column cannot hold,
// a code too long included, is logged so, and the column stays empty.
void Put(ImportTable& rs, const QString& column, const QVariant& value, const QString& olderColumn,
         const ImportErrorLog& log)
{
    if (!Present(value))
        return;
    QVariant kept = value;
    // With a width of 20, a text of 25 characters is logged whole and then cut. "Nevada" for a
    // two-character State is not cut: it goes to SetValue as it is, to be refused and logged
    // below. A width of 0 or less turns the cutting off.
    if (const int width = rs.TextWidth(column); width > 0 && value.typeId() == QMetaType::QString
                                                 && value.toString().size() > width && !HoldsCode(column)) {
        log(kTextCut, olderColumn, value);
        kept = TextCutToWidth(value.toString(), width);
    }
    try {
        rs.SetValue(column, kept);
    } catch (const DataError& e) {
        // Only the error for a value the column cannot hold ends here. Any other error goes on to
        // the caller, so it is not mistaken for a bad value and the import does not carry on past
        // it.
        if (e.Number() != platform::err::MultipleStepErrors)
            throw;
        log(kValueDoesNotFit, olderColumn, value);
    }
}

// For values that need no conversion of their own. A null older value sets nothing, as Put returns
// at once, so the column stays as AddNew left it.
void Copy(ImportTable& rs, const QString& column, const OlderRow& older, const QString& olderColumn,
          const ImportErrorLog& log)
{
    Put(rs, column, older.Value(olderColumn), olderColumn, log);
}

// An amount for a money column, read as every older amount is read.
void CopyAmount(ImportTable& rs, const QString& column, const OlderRow& older, const QString& olderColumn,
                const ImportErrorLog& log)
{
    Put(rs, column, IncomeAmount(older.Value(olderColumn), olderColumn, log), olderColumn, log);
}

// A year kept with two digits takes its century, logged; any other value
// goes to the column as it stands.
void CopyYear(ImportTable& rs, const QString& column, const OlderRow& older, const ImportTargets& to)
{
    const QVariant value = older.Value(column);
    // Without a year from YearFromOlder, the older value itself goes to Put, which logs it if the
    // column refuses it.
    const std::optional<int> year = YearFromOlder(value, column, to.log, to.today);
    Put(rs, column, year ? QVariant(*year) : value, column, to.log);
}

// A phone number, kept as the program keeps them: digits alone.
void CopyPhone(ImportTable& rs, const QString& column, const OlderRow& older, const QString& olderColumn,
               const ImportErrorLog& log)
{
    Put(rs, column, PhoneFromOlder(older.Value(olderColumn), olderColumn, log), olderColumn, log);
}

// A day that lies in the past: a two-digit year is never read into the
// future, and is logged with the century chosen.
void CopyPastDate(ImportTable& rs, const QString& column, const OlderRow& older, const QString& olderColumn,
                  const ImportTargets& to)
{
    Put(rs, column, PastDateValue(older.Value(olderColumn), olderColumn, to.log, to.today), olderColumn, to.log);
}

// SetSalary weighs the amount and the wage together for the given stage and gives back both a
// salary and its pay period, so Salary and SalaryRate come from the same result. Both job
// functions call this between AddNew and Update.
void PutSalary(ImportTable& rs, const OlderRow& older, const char* amount, const char* wage, int stage,
               const ImportErrorLog& log)
{
    // The employer record starts from a yearly pay period.
    const SalaryResult pay = SetSalary(older.Value(QLatin1String(amount)), older.Value(QLatin1String(wage)), stage,
                                       RateYear, log);
    // The salary goes through Put, so one the column refuses is logged under the older wage column
    // and left out. The rate is set directly, and an error there is not caught here.
    Put(rs, QStringLiteral("Salary"), platform::MoneyStorageText(pay.salary), QLatin1String(wage), log);
    rs.SetValue(QStringLiteral("SalaryRate"), pay.salaryRate);
}

const QStringList& CurrentJobColumns()
{
    // AddCurrentJob reads these columns by name; the list itself only feeds OlderColumnsRead. A
    // column newly read there must be added here too, or an older table that lacks it is not
    // noticed before the import starts.
    static const QStringList columns = {
        QStringLiteral("Employed"),    QStringLiteral("EmpName"),      QStringLiteral("EmpState"),
        QStringLiteral("EmpAddress"),  QStringLiteral("EmpCity"),      QStringLiteral("EmpZIP"),
        QStringLiteral("WorkPhoneCopy"), QStringLiteral("EmpPosition"), QStringLiteral("EmpStartDate"),
        QStringLiteral("HireDate"),    QStringLiteral("Supervisor"),   QStringLiteral("SupvPhone"),
        QStringLiteral("EmpBene"),     QStringLiteral("EmpAmount"),    QStringLiteral("Wages")};
    return columns;
}

const QStringList& PreviousJobColumns()
{
    // Paired in the same way with AddPreviousJob: no row is filled from this list, it only tells
    // which older columns that function needs.
    static const QStringList columns = {
        QStringLiteral("PrevEmployer"), QStringLiteral("PrevPosition"), QStringLiteral("PrevLastDate"),
        QStringLiteral("PrevEmpLong"),  QStringLiteral("PrevSupv"),     QStringLiteral("PrevSupvPhone"),
        QStringLiteral("PrevBene"),     QStringLiteral("PrevEmpAmount"), QStringLiteral("PrevWage")};
    return columns;
}

// The older columns of one set-up, in the order of the Technology columns
// they fill: System, RAM, HDSize, CDROM, Monitor, OPSystem, OpSysVer,
// AccessTech, Network, AppsUsed, BrailleID.
const QStringList& SetUpColumns(int location)
{
    // AddTechnology picks these by position, so an entry moved or left out would send values to
    // the wrong columns. Position 0 is the system, 7 the access technology and 10 the braille
    // code, and the work list must keep the same order.
    static const QStringList home = {
        QStringLiteral("HomeSys"),     QStringLiteral("HomeRam"),      QStringLiteral("HomeHDSize"),
        QStringLiteral("HomeCDRom"),   QStringLiteral("HomeMonitor"),  QStringLiteral("HomeOS"),
        QStringLiteral("HomeOpSysVer"), QStringLiteral("HomeAccessTec"), QStringLiteral("HomeNetSys"),
        QStringLiteral("HomeAppsUsed"), QStringLiteral("HomeBraille")};
    static const QStringList work = {
        QStringLiteral("WorkSys"),     QStringLiteral("WorkRam"),      QStringLiteral("WorkHDSize"),
        QStringLiteral("WorkCDRom"),   QStringLiteral("WorkMonitor"),  QStringLiteral("WorkOS"),
        QStringLiteral("WorkOS Ver"),  QStringLiteral("WorkAccTech"),  QStringLiteral("WorkNetSys"),
        QStringLiteral("WorkAppsUsed"), QStringLiteral("WorkBraille")};
    // Location 1 means home, and any other number gives the work columns. AddTechnology stores the
    // same number in the row's Location.
    return location == 1 ? home : work;
}

// Income columns and the older column each is copied from.
const QList<std::pair<QString, QString>>& IncomeColumns()
{
    // Two names cross here: the older Unknown fills Other, and the older Other fills
    // OtherDescription. Pairing the columns by equal names would put the description where the
    // amount belongs.
    static const QList<std::pair<QString, QString>> columns = {
        {QStringLiteral("ADFC"), QStringLiteral("ADFC")},         {QStringLiteral("ADFCLong"), QStringLiteral("ADFCLong")},
        {QStringLiteral("GA"), QStringLiteral("GA")},             {QStringLiteral("GALong"), QStringLiteral("GALong")},
        {QStringLiteral("Pension"), QStringLiteral("Pension")},   {QStringLiteral("PensionLong"), QStringLiteral("PenLong")},
        {QStringLiteral("Other"), QStringLiteral("Unknown")},     {QStringLiteral("OtherLong"), QStringLiteral("OtherLong")},
        {QStringLiteral("OtherDescription"), QStringLiteral("Other")},
        {QStringLiteral("SSI"), QStringLiteral("SSI")},           {QStringLiteral("SSILong"), QStringLiteral("SSILong")},
        {QStringLiteral("SSDI"), QStringLiteral("SSDI")},         {QStringLiteral("SSDILong"), QStringLiteral("SSDILong")},
        {QStringLiteral("VA"), QStringLiteral("VA")},             {QStringLiteral("VALong"), QStringLiteral("VALong")},
        {QStringLiteral("WComp"), QStringLiteral("WComp")},       {QStringLiteral("WCompLong"), QStringLiteral("WCLong")},
        {QStringLiteral("WagesLong"), QStringLiteral("WageLong")}};
    return columns;
}

// Intake columns the import leaves empty, and those that take yes or no.
const QSet<QString>& NotWritten()
{
    // RuleOf tests this set first, so these columns stay empty even when the older table has
    // columns of the same names.
    static const QSet<QString> columns = {QStringLiteral("EnteredBy"), QStringLiteral("EntryDate"),
                                          QStringLiteral("Email"), QStringLiteral("TerDisableID")};
    return columns;
}

const QSet<QString>& YesNoColumns()
{
    // These columns take IsYesFlag's answer instead of the older text. A column the older table
    // lacks is skipped, not set to no, because RuleOf asks for its presence before it looks here.
    static const QSet<QString> columns = {
        QStringLiteral("Bene"),      QStringLiteral("Citizen"),    QStringLiteral("CAST"),      QStringLiteral("Consult"),
        QStringLiteral("Develop"),   QStringLiteral("Employed"),   QStringLiteral("EquipLoan"), QStringLiteral("Evaluation"),
        QStringLiteral("Hearing"),   QStringLiteral("IC"),         QStringLiteral("LegalBlind"), QStringLiteral("Mental"),
        QStringLiteral("OnSite"),    QStringLiteral("PASS"),       QStringLiteral("Physical"),  QStringLiteral("Placement"),
        QStringLiteral("PrivRehab"), QStringLiteral("ProgCOR"),    QStringLiteral("ProgCSC"),   QStringLiteral("ProgPriv"),
        QStringLiteral("ProgPWI"),   QStringLiteral("Retention"),  QStringLiteral("Severe"),    QStringLiteral("Student"),
        QStringLiteral("Training"),  QStringLiteral("VET"),        QStringLiteral("Visual"),    QStringLiteral("TouchType")};
    return columns;
}

// Intake columns holding phone numbers, and the dates of past events.
const QSet<QString>& PhoneColumns()
{
    static const QSet<QString> columns = {QStringLiteral("HomePhone"), QStringLiteral("WorkPhone"),
                                          QStringLiteral("EmergPhone"), QStringLiteral("VisDRPhone"),
                                          QStringLiteral("MDPhone")};
    return columns;
}

const QSet<QString>& PastDateColumns()
{
    // Birthdate is not listed, as RuleOf gives it a rule of its own with a separate converter,
    // BirthDate.
    static const QSet<QString> columns = {QStringLiteral("DateCurrSrv"), QStringLiteral("FirstDate"),
                                          QStringLiteral("LastEyeExam"), QStringLiteral("LastDRExam")};
    return columns;
}

// Intake columns with a rule of their own (look-ups, checks, other sources).
const QSet<QString>& OwnRuleColumns()
{
    // RuleOf picks these before it asks whether the older table has the column, because the source
    // may bear another name: MaritalID is read from Marital, EdDegree from Degree Field. A name
    // added here also needs a branch in PutOwnRule, or its column stays empty with nothing logged.
    static const QSet<QString> columns = {
        QStringLiteral("Sex"),      QStringLiteral("MaritalID"), QStringLiteral("CountyID"),
        QStringLiteral("EducationID"), QStringLiteral("EthnicID"), QStringLiteral("StatusID"),
        QStringLiteral("DisabilityDescription"), QStringLiteral("EdDegree")};
    return columns;
}

void PutSex(const OlderRow& older, ImportTargets& to)
{
    const QVariant sex = older.Value(QStringLiteral("Sex"));
    // Only a lone F or M is accepted, in either case: "f" is stored as "F", while "Female" or a
    // null value leaves the column unset and logs code 11.
    const QString capitals = Present(sex) ? sex.toString().toUpper() : QString();
    if (capitals == QLatin1String("F") || capitals == QLatin1String("M"))
        to.intake.SetValue(QStringLiteral("Sex"), capitals);
    else
        to.log(11, QStringLiteral("Sex"), capitals);
}

void PutStatus(const OlderRow& older, ImportTargets& to)
{
    const QVariant status = older.Value(QStringLiteral("Status"));
    // The first letter decides, so "Re-serve" gives 2 and "new" gives 1. A null value, an empty
    // text or another letter logs code 18 and leaves StatusID unset.
    const QString first = Present(status) ? status.toString().left(1).toUpper() : QString();
    if (first == QLatin1String("R"))
        to.intake.SetValue(QStringLiteral("StatusID"), 2);  // re-serve client
    else if (first == QLatin1String("N"))
        to.intake.SetValue(QStringLiteral("StatusID"), 1);  // new client
    else
        to.log(18, QStringLiteral("Status"), status);
}

// The primary disability, with a second one that is not "none" after a blank.
void PutDisability(const OlderRow& older, ImportTargets& to)
{
    const QVariant primary = older.Value(QStringLiteral("PrimDisable"));
    const QVariant second = older.Value(QStringLiteral("SecDisable"));
    const QString secondText = Present(second) ? second.toString() : QString();
    QVariant text = primary;
    // "Glaucoma" with "Cataract" gives "Glaucoma Cataract"; with "None" in any case it stays
    // "Glaucoma". A null primary counts as an empty text in the joining.
    if (!secondText.isEmpty() && secondText.toUpper() != QLatin1String("NONE"))
        text = (Present(primary) ? primary.toString() : QString()) + u' ' + secondText;
    // The joined text is measured against the column's width as a whole, so when it is too long
    // the log keeps both parts together under PrimDisable.
    Put(to.intake, QStringLiteral("DisabilityDescription"), text, QStringLiteral("PrimDisable"), to.log);
}

// Expects a name from OwnRuleColumns. A look-up's 0 is written like any other code, so MaritalID,
// CountyID, EducationID and EthnicID get a number for each client, while Sex and StatusID stay
// unset when their text is not understood.
void PutOwnRule(const QString& column, const OlderRow& older, ImportTargets& to)
{
    ImportTable& rs = to.intake;
    if (column == QLatin1String("Sex"))
        PutSex(older, to);
    else if (column == QLatin1String("MaritalID"))
        rs.SetValue(column, to.lookups.MaritalStatus(older.Value(QStringLiteral("Marital"))));
    else if (column == QLatin1String("CountyID"))
        rs.SetValue(column, to.lookups.CountyID(older.Value(QStringLiteral("County")),
                                                older.Value(QStringLiteral("State")), older.Value(QStringLiteral("ZIP"))));
    else if (column == QLatin1String("EducationID"))
        rs.SetValue(column, to.lookups.EducationID(older.Value(QStringLiteral("Education"))));
    else if (column == QLatin1String("EthnicID"))
        rs.SetValue(column, to.lookups.EthnicID(older.Value(QStringLiteral("Ethnic"))));
    else if (column == QLatin1String("StatusID"))
        PutStatus(older, to);
    else if (column == QLatin1String("DisabilityDescription"))
        PutDisability(older, to);
    else if (column == QLatin1String("EdDegree"))
        Copy(rs, column, older, QStringLiteral("Degree Field"), to.log);
}

} // namespace

// Gathers the column lists above and the sources of the own-rule columns, so that the older table
// can be checked against them. It must be kept in step with what the Add functions read by fixed
// names. Intake columns taken by equal name come from IntakeColumnsCopiedByName instead, and one
// of those may be absent, as RuleOf then skips it.
QStringList OlderColumnsRead()
{
    QStringList columns = {QStringLiteral("SocSecNo"), QStringLiteral("FirstName"), QStringLiteral("LastName")};
    columns << CurrentJobColumns() << PreviousJobColumns() << SetUpColumns(1) << SetUpColumns(2);
    // Only the older side of each pair counts here: PensionLong is asked for as PenLong.
    for (const auto& [target, source] : IncomeColumns())
        columns << source;
    columns << QStringLiteral("Sex") << QStringLiteral("Marital") << QStringLiteral("County") << QStringLiteral("State")
            << QStringLiteral("ZIP") << QStringLiteral("Education") << QStringLiteral("Ethnic")
            << QStringLiteral("Status") << QStringLiteral("PrimDisable") << QStringLiteral("SecDisable")
            << QStringLiteral("Degree Field");
    // The lists are kept apart and may come to name the same older column; it is then asked for
    // once.
    columns.removeDuplicates();
    return columns;
}

// Gives the Intake columns whose source is an older column of the same name, those converted on
// the way, such as phones and yes or no answers, included. It leaves out the same two sets that
// RuleOf tests first, so both agree on what is taken by name.
QStringList IntakeColumnsCopiedByName(const ImportTable& intake)
{
    QStringList columns;
    for (int i = 0; i < intake.FieldCount(); ++i) {
        const QString name = intake.FieldName(i);
        if (!NotWritten().contains(name) && !OwnRuleColumns().contains(name))
            columns << name;
    }
    return columns;
}

// An employer name or state makes a job, not the Employed flag, which is only compared with them.
// Yes without a name or state logs code 8 and adds nothing; a name without a yes logs code 9 and
// the row is still added.
void AddCurrentJob(const OlderRow& older, const QString& number, ImportTargets& to)
{
    const QVariant employedText = older.Value(QStringLiteral("Employed"));
    const bool employed = IsYesFlag(employedText);
    if (!Present(older.Value(QStringLiteral("EmpName"))) && !Present(older.Value(QStringLiteral("EmpState")))) {
        if (employed)
            to.log(8, QStringLiteral("Employed"), employedText);
        return;
    }
    // One counter serves both job functions and runs on from client to client, so each employer
    // row gets a number above the one before. It moves only once a row is sure to be added, so
    // clients without a job use up no number.
    ++to.employerNumber;
    if (!employed)
        to.log(9, QStringLiteral("Employed"), employedText);
    ImportTable& rs = to.employers;
    // The test that may return stands above this call, so no row is begun and then left without
    // its Update.
    rs.AddNew();
    rs.SetValue(QStringLiteral("EmployerID"), to.employerNumber);
    rs.SetValue(QStringLiteral("SocSecNo"), number);
    Copy(rs, QStringLiteral("EmployerName"), older, QStringLiteral("EmpName"), to.log);
    Copy(rs, QStringLiteral("EmployerAddress"), older, QStringLiteral("EmpAddress"), to.log);
    Copy(rs, QStringLiteral("EmployerCity"), older, QStringLiteral("EmpCity"), to.log);
    Copy(rs, QStringLiteral("EmployerState"), older, QStringLiteral("EmpState"), to.log);
    Copy(rs, QStringLiteral("EmployerZIP"), older, QStringLiteral("EmpZIP"), to.log);
    CopyPhone(rs, QStringLiteral("EmployerPhone"), older, QStringLiteral("WorkPhoneCopy"), to.log);
    Copy(rs, QStringLiteral("JobTitle"), older, QStringLiteral("EmpPosition"), to.log);
    // EmpStartDate wins when it has a value, and HireDate is read only in its place. The chosen
    // name also goes to CopyPastDate, so the log names the column the day came from. Code 6 is
    // logged when both are null.
    const QString hireColumn =
        Present(older.Value(QStringLiteral("EmpStartDate"))) ? QStringLiteral("EmpStartDate") : QStringLiteral("HireDate");
    if (!Present(older.Value(hireColumn)))
        to.log(6, QStringLiteral("HireDate"), older.Value(QStringLiteral("HireDate")));
    CopyPastDate(rs, QStringLiteral("HireDate"), older, hireColumn, to);
    Copy(rs, QStringLiteral("SupervisorName"), older, QStringLiteral("Supervisor"), to.log);
    CopyPhone(rs, QStringLiteral("SupervisorPhone"), older, QStringLiteral("SupvPhone"), to.log);
    rs.SetValue(QStringLiteral("Benefits"), IsYesFlag(older.Value(QStringLiteral("EmpBene"))));
    PutSalary(rs, older, "EmpAmount", "Wages", StageCurrentJob, to.log);
    rs.Update();
}

// A usable employer name makes a job, or failing that a position. There is no flag to compare with
// as for the current job, so a client with neither is passed over without a log entry.
void AddPreviousJob(const OlderRow& older, const QString& number, ImportTargets& to)
{
    const QVariant employer = older.Value(QStringLiteral("PrevEmployer"));
    const QString name = Present(employer) ? employer.toString() : QString();
    // A bare "N", "0" or "1" is taken as an answer, not as a name, and then only a position makes
    // a row. The whole text is compared, so "Nursery" or "10" still counts as a name.
    const bool named = Present(employer) && name != QLatin1String("N") && name != QLatin1String("0")
        && name != QLatin1String("1");
    if (!named && !Present(older.Value(QStringLiteral("PrevPosition"))))
        return;
    ++to.employerNumber;
    ImportTable& rs = to.employers;
    rs.AddNew();
    rs.SetValue(QStringLiteral("EmployerID"), to.employerNumber);
    rs.SetValue(QStringLiteral("SocSecNo"), number);
    Copy(rs, QStringLiteral("EmployerName"), older, QStringLiteral("PrevEmployer"), to.log);
    Copy(rs, QStringLiteral("JobTitle"), older, QStringLiteral("PrevPosition"), to.log);
    // A job without a last day is the client's current job: a previous job
    // whose last day cannot be read (logged) keeps the fallback day. The
    // first day is counted back from a last day that is known; a first day
    // that cannot be worked out stays empty, never a made-up date.
    const QDate lastDay = SetTermDate(older.Value(QStringLiteral("PrevLastDate")), to.log, to.today);
    rs.SetValue(QStringLiteral("TermDate"), lastDay.isValid() ? lastDay : UnknownLastDay());
    if (const QDate firstDay = CalcStartDate(older.Value(QStringLiteral("PrevEmpLong")), lastDay, to.log, to.today); firstDay.isValid())
        rs.SetValue(QStringLiteral("HireDate"), firstDay);
    Copy(rs, QStringLiteral("SupervisorName"), older, QStringLiteral("PrevSupv"), to.log);
    CopyPhone(rs, QStringLiteral("SupervisorPhone"), older, QStringLiteral("PrevSupvPhone"), to.log);
    rs.SetValue(QStringLiteral("Benefits"), IsYesFlag(older.Value(QStringLiteral("PrevBene"))));
    PutSalary(rs, older, "PrevEmpAmount", "PrevWage", StagePreviousJob, to.log);
    rs.Update();
}

// Home and work have different older columns in one common order, so the same steps fill either
// row once the list is chosen by location.
void AddTechnology(const OlderRow& older, const QString& number, ImportTargets& to, int location)
{
    const QStringList& from = SetUpColumns(location);
    if (!Present(older.Value(from[0])) && !Present(older.Value(from[7])))
        return;  // neither a system nor access technology: no set-up there
    ImportTable& rs = to.technology;
    rs.AddNew();
    rs.SetValue(QStringLiteral("SocSecNo"), number);
    rs.SetValue(QStringLiteral("Location"), location);
    Copy(rs, QStringLiteral("System"), older, from[0], to.log);
    Copy(rs, QStringLiteral("RAM"), older, from[1], to.log);
    Copy(rs, QStringLiteral("HDSize"), older, from[2], to.log);
    // CDROM and Network are set for each row from IsYesFlag's answer, even when the older value is
    // null, whereas the columns filled by Copy are then left alone.
    rs.SetValue(QStringLiteral("CDROM"), IsYesFlag(older.Value(from[3])));
    Copy(rs, QStringLiteral("Monitor"), older, from[4], to.log);
    Copy(rs, QStringLiteral("OPSystem"), older, from[5], to.log);
    Copy(rs, QStringLiteral("OpSysVer"), older, from[6], to.log);
    Copy(rs, QStringLiteral("AccessTech"), older, from[7], to.log);
    rs.SetValue(QStringLiteral("Network"), IsYesFlag(older.Value(from[8])));
    Copy(rs, QStringLiteral("AppsUsed"), older, from[9], to.log);
    rs.SetValue(QStringLiteral("BrailleID"), ConvertBrailleCode(older.Value(from[10]), to.log));
    rs.Update();
}

// Has no test for empty values, unlike the job and technology functions: each client gets an
// income row, even when the number is all it holds.
void AddIncome(const OlderRow& older, const QString& number, ImportTargets& to)
{
    ImportTable& rs = to.income;
    rs.AddNew();
    rs.SetValue(QStringLiteral("SocSecNo"), number);
    for (const auto& [target, source] : IncomeColumns()) {
        // The new column's type decides, not its name: a money column has its older value read by
        // IncomeAmount first, and anything else is copied as it stands.
        if (rs.IsMoney(target))
            CopyAmount(rs, target, older, source, to.log);
        else
            Copy(rs, target, older, source, to.log);
    }
    rs.Update();
}

namespace {

// How AddIntake fills each Intake column, by the column's name and whether
// the older table has it: the same for every client of a run.
enum IntakeRule { SkipColumn, OwnRule, Number, YesNo, Birth, Phone, PastDate, Year, Amount, CopyByName };

// The first test that matches wins, so their order matters. Own-rule columns must come before the
// Has test, or those read from an older column of another name would be skipped. The money test
// comes after the named rules, so a column's type decides only when its name has not.
IntakeRule RuleOf(const QString& column, const OlderRow& older, const ImportTable& intake)
{
    if (NotWritten().contains(column))
        return SkipColumn;
    if (OwnRuleColumns().contains(column))
        return OwnRule;
    if (!older.Has(column))
        return SkipColumn;  // logged once for the run
    if (column == QLatin1String("SocSecNo"))
        return Number;
    if (YesNoColumns().contains(column))
        return YesNo;
    if (column == QLatin1String("Birthdate"))
        return Birth;
    if (PhoneColumns().contains(column))
        return Phone;
    if (PastDateColumns().contains(column))
        return PastDate;
    // A match on the start of the name covers a numbered series without a list: PrevSrvYear1 and
    // PrevSrvYear2 would both be read as years.
    if (column.startsWith(QLatin1String("PrevSrvYear")))
        return Year;
    if (intake.IsMoney(column))
        return Amount;  // a site's own money column
    return CopyByName;
}

} // namespace

// Works from a list of columns and their rules, made for the first client and kept in
// ImportTargets, so later clients are spared the name tests. One ImportTargets therefore suits
// only older rows that all have the same columns.
void AddIntake(const OlderRow& older, const QString& number, ImportTargets& to)
{
    ImportTable& rs = to.intake;
    if (to.intakeRules.empty()) {
        for (int i = 0; i < rs.FieldCount(); ++i) {
            const QString column = rs.FieldName(i);
            // Skipped columns never enter the list, so they keep whatever AddNew gives them.
            if (const IntakeRule rule = RuleOf(column, older, rs); rule != SkipColumn)
                to.intakeRules.emplace_back(column, rule);
        }
    }
    rs.AddNew();
    // The list follows the table's own column order, so one client's intake log entries are made
    // in that order too.
    for (const auto& [column, rule] : to.intakeRules) {
        switch (IntakeRule(rule)) {
        case SkipColumn: break;
        case OwnRule: PutOwnRule(column, older, to); break;
        // The number handed in is written, not the older column's text, so the intake row has the
        // same key as the client's employer, technology and income rows.
        case Number: rs.SetValue(column, number); break;
        case YesNo: rs.SetValue(column, IsYesFlag(older.Value(column))); break;
        case Birth: Put(rs, column, BirthDate(older.Value(column), to.log, to.today), column, to.log); break;
        case Phone: CopyPhone(rs, column, older, column, to.log); break;
        case PastDate: CopyPastDate(rs, column, older, column, to); break;
        case Year: CopyYear(rs, column, older, to); break;
        case Amount: CopyAmount(rs, column, older, column, to.log); break;
        case CopyByName: Copy(rs, column, older, column, to.log); break;
        }
    }
    rs.Update();
}
