/*
 * Lays out and fills the printed intake record of one client. The constructor places the controls
 * once through a Rows cursor that runs left to right and top to bottom, so the order of its calls
 * is the order on paper. Controls with a column are bound to the intake row; those given a name
 * and no column are set by that name in Format. Format also hangs a new sub-report on each of the
 * six sub-report controls and hands it the Request. Names therefore tie the constructor,
 * BindSubReports and Format together and must be changed in step.
 */
#include "reports/clients/rptIntake.h"

#include "platform/data/connection/Connection.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/system/Clock.h"
#include "reports/clients/rptIntakeSubReports.h"
#include "reports/clients/rptReleaseCommon.h"
#include "reports/clients/ClientPrintoutQueries.h"
#include "rules/Age.h"
#include "services/ErrorReport.h"

#include <utility>

using namespace report;
using namespace intake_layout;

namespace {

bool IsEmptyValue(const QVariant& v)
{
    return !v.isValid() || v.isNull() || v.toString().trimmed().isEmpty();
}

// Takes a birthdate in whatever type the row delivers it. A text is read by its first ten
// characters, so "1980-05-17 00:00:00" is parsed as "1980-05-17"; a text not in that form gives an
// invalid date, which Format prints as no age.
QDate DateOf(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

// The first column of the first row of a lookup with one bound value, on
// the run's connection of LAYOUT; a missing row, no connection or a failed
// query gives an invalid value.
QVariant LookUp(const report::Report& layout, const QString& sql, const QVariant& bound)
{
    // A lookup fills in just one field, so its failure does not stop the record from printing: a
    // closed connection, a missing row and an ordinary exception end alike as an invalid value,
    // which the callers turn into a blank or an unticked box.
    try {
        platform::Connection& data = layout.RunConnection();
        if (!data.IsOpen())
            return {};
        platform::Recordset rs;
        rs.Open(sql, data, platform::adOpenStatic, platform::adLockReadOnly, {bound});
        return rs.Eof() ? QVariant() : rs.Value(0);
    } catch (const ProgramTerminated&) {
        // Stands before the general handler so that this exception reaches the caller and is not
        // taken for a lookup that found nothing.
        throw;
    } catch (const std::exception&) {
        return {};
    }
}

QString TextOf(const QVariant& v)
{
    return IsEmptyValue(v) ? QString() : v.toString();
}

// The sub-report controls in the order the detail binds them.
const char* const kSubReports[] = {"SubTechnologyH", "SubTechnologyW", "SubEmployerC", "SubEmployerP", "SubAuth", "SubIncome"};

void AddSubReport(Section& d, const char* name, double top)
{
    d.Add(ControlKind::SubReport, QString::fromLatin1(name), 0, top, kWidth, 270);
}

} // namespace

// Positions are running totals: a longer caption or a wider field pushes the rest of its row to
// the right, up to the next At, which sets a fixed column again.
rptIntake::rptIntake() : ReportFrame(kName.toString(), StartKind::Full)
{
    Section* header = SetReportHeader(1710);
    AddLogoAndTitle(*header, kWidth, 0, 1170);
    AddPeriodLabel(*header, kWidth, 4860, 360);
    header->AddLine(QStringLiteral("Line1"), 0, 1620, kWidth, 1620, 30);
    SetPageHeader(0);

    // The height starts at 0 because it is not known until the rows are placed; the last cursor
    // position sets it near the end of the constructor.
    Section* d = SetDetail(0);
    Rows r(*d, 45);
    const QString date = QStringLiteral("mm/dd/yyyy");
    const QString phone = QStringLiteral("(000) 000-0000");

    // Service dates, status and program.
    r.Caption(QStringLiteral("Current Service Date:"));
    r.Value(QStringLiteral("DateCurrSrv"), 990, date);
    r.Caption(QStringLiteral("Date First Served:"));
    r.Value(QStringLiteral("FirstDate"), 990, date);
    r.Caption(QStringLiteral("Years Prev Served:"));
    r.Value(QStringLiteral("PrevSrvYear1"), 540, QStringLiteral("#"));
    r.Value(QStringLiteral("PrevSrvYear2"), 540, QStringLiteral("#"));
    r.Next();
    r.Caption(QStringLiteral("Status:"));
    // No column is given, so Format writes the status text. The explicit name is needed: the
    // default is "txt" plus the column, and the unbound fields here would otherwise share the bare
    // "txt".
    r.Value({}, 1800, {}, QStringLiteral("txtStatus"));
    r.Caption(QStringLiteral("Program:"));
    r.Check(QStringLiteral("CSC:"), QStringLiteral("ProgCSC"));
    r.Check(QStringLiteral("PWI:"), QStringLiteral("ProgPWI"));
    r.Check(QStringLiteral("Priv:"), QStringLiteral("ProgPriv"));
    r.Check(QStringLiteral("COR:"), QStringLiteral("ProgCOR"));
    r.Next();
    r.Rule(QStringLiteral("lineService"));

    // Name and address.
    Control* last = r.Value(QStringLiteral("LastName"), 3240);
    Control* first = r.Value(QStringLiteral("FirstName"), 3240);
    last->font.size = first->font.size = 10;
    last->font.bold = first->font.bold = true;
    r.Caption(QStringLiteral("Middle:"));
    r.Value(QStringLiteral("MidInit"), 630);
    r.Next();
    r.Value(QStringLiteral("Address"), 4860);
    r.Value(QStringLiteral("City"), 2700);
    r.Value(QStringLiteral("State"), 720);
    r.Next();
    r.Value(QStringLiteral("ZIP"), 1170);
    r.Caption(QStringLiteral("County:"));
    // County, like Marital further down, is the name IntakeRecordSQL gives to a joined lookup
    // text. The two must match; the row's own CountyID and MaritalID would print as bare keys.
    r.Value(QStringLiteral("County"), 2700);
    r.Next();
    r.Caption(QStringLiteral("Home Phone:"));
    r.Value(QStringLiteral("HomePhone"), 1530, phone);
    r.Caption(QStringLiteral("Work Phone:"));
    r.Value(QStringLiteral("WorkPhone"), 1530, phone);
    r.Caption(QStringLiteral("Email:"));
    r.Value(QStringLiteral("Email"), 4050);
    r.Next();
    r.Rule(QStringLiteral("lineName"));

    // Personal data.
    r.Caption(QStringLiteral("Birthdate:"));
    r.Value(QStringLiteral("Birthdate"), 990, date);
    r.Caption(QStringLiteral("Age:"));
    r.Value({}, 450, {}, QStringLiteral("txtAge"));
    r.Caption(QStringLiteral("Sex:"));
    r.Value(QStringLiteral("Sex"), 270);
    r.Caption(QStringLiteral("Soc Sec No:"));
    r.Value(QStringLiteral("SocSecNo"), 1170, QStringLiteral("000-00-0000"));
    r.Check(QStringLiteral("Citizen:"), QStringLiteral("Citizen"));
    r.Check(QStringLiteral("Veteran"), QStringLiteral("VET"));
    r.Next();
    r.Caption(QStringLiteral("Ethnic:"));
    r.Value({}, 3420, {}, QStringLiteral("txtEthnic"));
    r.Caption(QStringLiteral("Marital:"));
    r.Value(QStringLiteral("Marital"), 1800);
    r.Caption(QStringLiteral("No. Dependents:"));
    r.Value(QStringLiteral("Dependents"), 540);
    r.Next();
    r.Rule(QStringLiteral("linePersonal"));

    // Emergency contact.
    r.Heading(QStringLiteral("IN CASE OF EMERGENCY:"));
    r.Next();
    r.Caption(QStringLiteral("Last Name:"));
    r.Value(QStringLiteral("EmergLastName"), 3240);
    r.At(5400).Caption(QStringLiteral("First Name:"));
    r.Value(QStringLiteral("EmergFirstName"), 3240);
    r.Next();
    r.Caption(QStringLiteral("Phone:"));
    r.Value(QStringLiteral("EmergPhone"), 1530, phone);
    r.At(5400).Caption(QStringLiteral("Relationship:"));
    r.Value(QStringLiteral("EmergRelate"), 2700);
    r.Next();
    r.Caption(QStringLiteral("Address:"));
    r.Value(QStringLiteral("EmergAddr"), 3420);
    r.Caption(QStringLiteral("City:"));
    r.Value(QStringLiteral("EmergCity"), 2160);
    r.Caption(QStringLiteral("State:"));
    r.Value(QStringLiteral("EmergState"), 450);
    r.Caption(QStringLiteral("ZIP:"));
    r.Value(QStringLiteral("EmergZip"), 990);
    r.Next();
    r.Rule(QStringLiteral("lineEmergency"));

    // Medical information.
    r.Heading(QStringLiteral("MEDICAL INFORMATION:"));
    r.Next();
    r.Caption(QStringLiteral("Major Disability:"));
    // Each tick is bound to the column named second, which can differ from its caption:
    // "Developmental:" reads Develop. The first pair spells out its type so that the type of the
    // list can be deduced.
    for (const auto& [caption, column] : {std::pair{"Visual:", "Visual"}, {"Mental:", "Mental"}, {"Hearing:", "Hearing"},
                                          {"Developmental:", "Develop"}, {"Physical:", "Physical"},
                                          {"Legally Blind:", "LegalBlind"}, {"Severe:", "Severe"}})
        r.Check(QString::fromLatin1(caption), QString::fromLatin1(column));
    r.Next();
    r.Caption(QStringLiteral("Disability:"));
    Control* disability = r.At(1350).Value(QStringLiteral("DisabilityDescription"), kWidth - 1350);
    disability->height = 510;
    disability->canGrow = true;
    r.Next(540);
    r.Caption(QStringLiteral("Vision Dr:"));
    r.At(810).Value(QStringLiteral("VisionDR"), 3600);
    r.Caption(QStringLiteral("Phone:"));
    r.Value(QStringLiteral("VisDrPhone"), 1530, phone);
    r.Caption(QStringLiteral("Last Exam Date:"));
    r.Value(QStringLiteral("LastEyeExam"), 990, date);
    r.Next();
    r.Caption(QStringLiteral("Other Dr:"));
    r.At(810).Value(QStringLiteral("MDName"), 3600);
    r.Caption(QStringLiteral("Phone:"));
    r.Value(QStringLiteral("MDPhone"), 1530, phone);
    r.Caption(QStringLiteral("Last Exam Date:"));
    r.Value(QStringLiteral("LastDrExam"), 990, date);
    r.Next();
    r.Caption(QStringLiteral("Current Medications:"));
    r.At(1620).Value(QStringLiteral("CurrMeds"), kWidth - 1620)->canGrow = true;
    r.Next();
    r.Caption(QStringLiteral("Allergies:"));
    r.At(1620).Value(QStringLiteral("Allergen"), kWidth - 1620)->canGrow = true;
    r.Next();
    r.Caption(QStringLiteral("Acuity:"));
    r.At(990).Value(QStringLiteral("Acuity"), 4320);
    r.At(5400).Caption(QStringLiteral("Lighting:"));
    r.At(6390).Value(QStringLiteral("Lighting"), 4410);
    r.Next();
    r.Caption(QStringLiteral("Fluctuation:"));
    r.At(990).Value(QStringLiteral("Fluctuation"), 4320);
    r.At(5400).Caption(QStringLiteral("Contrast:"));
    r.At(6390).Value(QStringLiteral("Contrast"), 4410);
    r.Next();
    r.Rule(QStringLiteral("lineMedical"));

    // Income.
    AddSubReport(*d, "SubIncome", r.Y());
    r.Next(315);

    // Referral and the department's authorizations.
    r.Heading(QStringLiteral("REFERRAL SOURCE:"));
    r.Next();
    r.Caption(QStringLiteral("Referral Type:"));
    r.Value(QStringLiteral("Refer"), 3240);
    r.At(5400).Caption(QStringLiteral("Other Ref:"));
    r.Value(QStringLiteral("OtherRef"), 4410);
    r.Next();
    r.Check(QStringLiteral("Priv Rehab:"), QStringLiteral("PrivRehab"));
    r.Caption(QStringLiteral("Referred By:"));
    r.Value(QStringLiteral("RefName"), 5400);
    r.Next();
    AddSubReport(*d, "SubAuth", r.Y());
    r.Next(315);
    r.Rule(QStringLiteral("lineReferral"));

    // The services, education, employment and technology start the second
    // page, so a long record does not break inside a block of fixed rows.
    d->Add(ControlKind::PageBreak, QStringLiteral("PageBreak1"), 0, r.Y(), kWidth, 0);

    // Services requested.
    r.Heading(QStringLiteral("SERVICES REQUESTED:"));
    r.Next();
    for (const auto& [caption, column] : {std::pair{"Placement:", "Placement"}, {"Equipment Loan:", "EquipLoan"},
                                          {"Retention:", "Retention"}, {"Training:", "Training"},
                                          {"Consultation:", "Consult"}, {"CAST:", "CAST"}, {"Evaluation:", "Evaluation"}})
        r.Check(QString::fromLatin1(caption), QString::fromLatin1(column));
    r.Next();
    r.Check(QStringLiteral("Install/Config/Equip Bid:"), QStringLiteral("IC"));
    r.Next();
    r.Rule(QStringLiteral("lineServices"));

    // Education.
    r.Heading(QStringLiteral("EDUCATION:"));
    r.Next();
    r.Caption(QStringLiteral("Education Years Completed:"));
    r.Value(QStringLiteral("EdYears"), 540);
    r.Caption(QStringLiteral("Education:"));
    r.Value({}, 2520, {}, QStringLiteral("txtEducation"));
    r.Caption(QStringLiteral("Field:"));
    r.Value(QStringLiteral("EdDegree"), 2880);
    r.Next();
    r.Check(QStringLiteral("Student:"), QStringLiteral("Student"));
    r.Caption(QStringLiteral("Where:"));
    r.Value(QStringLiteral("StudLocation"), 4050);
    r.Caption(QStringLiteral("How Long:"));
    r.Value(QStringLiteral("StudLong"), 2700);
    r.Next();
    r.Caption(QStringLiteral("Trade School/Other:"));
    r.Caption(QStringLiteral("Train Prog Name:"));
    r.Value(QStringLiteral("TrainProg"), 6300);
    r.Next();
    r.Rule(QStringLiteral("lineEducation"));

    // Employment: current, then previous employers.
    r.Heading(QStringLiteral("EMPLOYMENT:  Current Employment:"));
    // Unbound, because employment is not read from the intake row: Format ticks it when the
    // Employers table has an entry for the client without a termination date.
    r.Check(QStringLiteral("Employed?:"), {}, QStringLiteral("chkEmployed"));
    r.Next();
    AddSubReport(*d, "SubEmployerC", r.Y());
    r.Next(315);
    r.Heading(QStringLiteral("EMPLOYMENT:  Prior Employment:"));
    r.Next();
    AddSubReport(*d, "SubEmployerP", r.Y());
    r.Next(315);
    r.Rule(QStringLiteral("lineEmployment"));

    // Technology at home and at work.
    r.Heading(QStringLiteral("TECHNOLOGY: HOME:"));
    r.Check(QStringLiteral("Touch Type?:"), QStringLiteral("TouchType"));
    r.Caption(QStringLiteral("Type WPM:"));
    r.Value(QStringLiteral("TypeWPM"), 720);
    r.Next();
    AddSubReport(*d, "SubTechnologyH", r.Y());
    r.Next(315);
    r.Heading(QStringLiteral("TECHNOLOGY: WORK:"));
    r.Next();
    AddSubReport(*d, "SubTechnologyW", r.Y());
    r.Next(315);
    r.Rule(QStringLiteral("lineTechnology"));

    // Goals and memo.
    r.Caption(QStringLiteral("CLIENT STATED GOALS:"));
    r.At(2160).Value(QStringLiteral("Goals"), kWidth - 2160)->canGrow = true;
    r.Next();
    r.Caption(QStringLiteral("Memo:"));
    r.At(2160).Value(QStringLiteral("Memo"), kWidth - 2160)->canGrow = true;
    r.Next();
    // Has to follow the last row: the cursor now stands below the memo, and the extra 45 equals
    // the margin the rows began with at the top.
    d->height = r.Y() + 45;

    AddPageFooter(*SetPageFooter(540), kWidth, 90, 270);
    SetReportFooter(0);
}

// Builds six new sub-reports at each call and gives each its statement. The client comes from
// Request, not from the row being printed. Assigning to a control replaces the sub-report it held
// before, so an earlier formatting leaves nothing behind on it.
void rptIntake::BindSubReports()
{
    const QString client = Request.socSecNo;
    for (const char* name : kSubReports) {
        const QString control = QString::fromLatin1(name);
        std::shared_ptr<ReportFrame> sub;
        QString sql;
        // The control name picks both the layout and the rows. SubTechnologyH ends in H, so
        // location 1, the home computers, is fetched; SubTechnologyW falls to 2, work.
        if (control == QLatin1String("SubTechnologyH") || control == QLatin1String("SubTechnologyW")) {
            sub = std::make_shared<subTechnology>();
            sql = IntakeTechnologySQL(client, control.endsWith(u'H') ? 1 : 2);
        } else if (control == QLatin1String("SubEmployerC") || control == QLatin1String("SubEmployerP")) {
            // The ending C asks for employers without a termination date and P for those with one,
            // so the two blocks share a layout and no employer entry belongs to both.
            sub = std::make_shared<subEmployer>();
            sql = IntakeEmployersSQL(client, control.endsWith(u'C'));
        } else if (control == QLatin1String("SubAuth")) {
            sub = std::make_shared<subAuthorization>();
            sql = IntakeAuthorizationsSQL(client);
        } else {
            // This branch takes whatever name is left, which is SubIncome; a name added to
            // kSubReports without its own branch would print as a second income block.
            sub = std::make_shared<SubIncome>();
            sql = IntakeIncomeSQL(client);
        }
        // The copy is needed beyond the statement: SubIncome reads the client number from its own
        // Request to work out the wages.
        sub->Request = Request;
        sub->BindStatement(sql);
        Ctl(control).subReport = std::move(sub);
    }
}

// An empty code skips the query. A code without an entry ends in an empty text as well, so the
// printout does not tell the two apart.
QString rptIntake::Ethnicity(const QVariant& code) const
{
    if (IsEmptyValue(code))
        return {};
    return TextOf(LookUp(*this, QStringLiteral("SELECT Ethnicity FROM Ethnicities WHERE EthnicID=?"), code));
}

QString rptIntake::EducationLevel(const QVariant& code) const
{
    if (IsEmptyValue(code))
        return {};
    return TextOf(LookUp(*this, QStringLiteral("SELECT EducationLevel FROM EducationLevels WHERE EducationID=?"), code));
}

// Counts with the same condition as the current-employer block, a TermDate that is null, so the
// tick and the block follow one rule. A lookup that fails counts as no.
bool rptIntake::HasCurrentEmployer(const QVariant& socSecNo) const
{
    const QVariant count = LookUp(*this,
                                  QStringLiteral("SELECT count(SocSecNo) AS RecCnt FROM Employers "
                                                 "WHERE SocSecNo=? AND TermDate IS NULL"),
                                  TextOf(socSecNo));
    return !IsEmptyValue(count) && count.toLongLong() > 0;
}

// Sections other than the detail get the frame's formatting and nothing more. For the detail, the
// unbound controls are set each time, to an empty text when there is nothing to show, so no value
// remains from an earlier pass.
void rptIntake::Format(Section& section)
{
    ReportFrame::Format(section);
    if (section.kind != SectionKind::Detail)
        return;
    BindSubReports();

    const QVariant birth = Field(QStringLiteral("Birthdate"));
    const QDate born = DateOf(birth);
    // A missing or unreadable birthdate leaves the age blank. Otherwise the age is taken against
    // today's date, so a record printed again later can show a higher one.
    if (IsEmptyValue(birth) || !born.isValid())
        Ctl(QStringLiteral("txtAge")).SetText({});
    else
        Ctl(QStringLiteral("txtAge")).SetText(QString::number(AgeOn(born, platform::Today())));

    const QVariant status = Field(QStringLiteral("StatusID"));
    QString statusText;
    if (!IsEmptyValue(status) && status.toInt() == 1)
        statusText = QStringLiteral("New Client");
    else if (!IsEmptyValue(status) && status.toInt() == 2)
        statusText = QStringLiteral("Re-Served Client");
    Ctl(QStringLiteral("txtStatus")).SetText(statusText);

    // The record's statement joins county and marital status but not these two codes, so each code
    // that is present costs a query of its own while formatting.
    Ctl(QStringLiteral("txtEthnic")).SetText(Ethnicity(Field(QStringLiteral("EthnicID"))));
    Ctl(QStringLiteral("txtEducation")).SetText(EducationLevel(Field(QStringLiteral("EducationID"))));
    Ctl(QStringLiteral("chkEmployed")).checked = HasCurrentEmployer(Field(QStringLiteral("SocSecNo")));
}
