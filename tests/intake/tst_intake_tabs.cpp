// Tabs 3 to 8 of the client intake form: what they compute (wages, the
// income total, the days and hours checks, the pay-period rule), the pages
// they build (every control by name, kind and column), and their hooks
// over the shipped data database: the wage and total shown, the refusals
// on Save, what they write, and the technology location saved on a change.
#include "forms/controls/ControlKinds.h"
#include "forms/fields/FieldRules.h"
#include "state/FormState.h"
#include "state/MessageState.h"
#include "state/Session.h"
#include "rules/IncomeTotal.h"
#include "rules/Wages.h"
#include "rules/Formatting.h"
#include "intake/IntakeCalculations.h"
#include "rules/JobHours.h"
#include "intake/IntakeTab.h"
#include "intake/frmIntake.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "platform/system/Pause.h"
#include "platform/data/recordset/Recordset.h"
#include "state/DataAccessState.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

#include <memory>

using namespace platform;
using Kind = RecordForm::FieldKind;

// QTest::addColumn and QFETCH carry values inside a QVariant, so both enums must be registered as
// metatypes before a data table can hold them. The alias Kind has to name RecordForm::FieldKind,
// since the bindings of the form are compared with it.
Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(WholeNumberCheck)

namespace {

// The form with its bindings in view.
class IntakeProbe : public frmIntake {
public:
    // The using lines below re-export two names of RecordForm as public, so the tests can read the
    // binding table and set the form's client without going through the window.
    IntakeProbe() : frmIntake(TestSession()) {}
    using RecordForm::Bindings;
    using RecordForm::SetClientKey;
};

// The SQL texts in the tests spell this number out again, so a change here has to be made there
// too.
const QString kClient = QStringLiteral("123456789");

// An invalid QVariant, which stands for a database null in the tables of test data. It differs
// from an empty QString, which has its own rows.
QVariant Null() { return QVariant(); }

// Reads a box by its object name, whether it has one line or several. Another kind of widget, or a
// name that isn't found, gives an empty text, so an expected empty text says nothing about whether
// the box exists.
QString Text(QWidget* form, const char* name)
{
    QWidget* w = form->findChild<QWidget*>(QString::fromLatin1(name));
    if (auto* line = qobject_cast<QLineEdit*>(w))
        return line->text();
    if (auto* lines = qobject_cast<QPlainTextEdit*>(w))
        return lines->toPlainText();
    return {};
}

// Replaces the whole text from the program, without key presses, so an input mask or key filter
// doesn't come into play as it would with typing. When the name is unknown, QVERIFY2 marks the
// test failed and returns from this helper, but the calling test runs on.
void Type(QWidget* form, const char* name, const QString& text)
{
    auto* line = form->findChild<QLineEdit*>(QString::fromLatin1(name));
    QVERIFY2(line, name);
    line->setText(text);
}

} // namespace

// The tests share one pair of databases and one set of globals, which init() puts back before each
// test. The page tests read the shared m_form and leave it unchanged; tests that fill boxes or
// show a record build an IntakeProbe of their own.
class TestIntakeTabs : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> m_folder;
    // This form is never made visible. The page tests count on that, because its lists are filled
    // on loading and must still be empty there.
    std::unique_ptr<IntakeProbe> m_form;  // the pages, built once

    void Run(const QString& sql) { TestSession().gDataConnection->Execute(sql); }

    // Opened as an updatable keyset, because several tests hand the recordset to a tab's Write and
    // then call Update on it. It is positioned on the first row of the query, so tests that care
    // which row that is add an ORDER BY.
    std::unique_ptr<Recordset> Open(const QString& sql)
    {
        auto rs = std::make_unique<Recordset>();
        rs->Open(sql, *TestSession().gDataConnection, adOpenKeyset, adLockOptimistic);
        return rs;
    }

private slots:
    // Runs once. The form is built last, so that its construction finds both the data and the
    // control connection open.
    void initTestCase()
    {
        SetPauseScale(0);
        m_folder = std::make_unique<TestFolder>();
        TestSession().gDataConnection = std::make_unique<Connection>();
        TestSession().gDataConnection->Open(JetConnection(m_folder->Build(QStringLiteral("IntakeDB.mdb"), QStringLiteral("data.sql"))));
        gControlDB = std::make_unique<Connection>();
        gControlDB->Open(JetConnection(m_folder->Build(QStringLiteral("Intake.CFG"), QStringLiteral("control.sql"))));
        m_form = std::make_unique<IntakeProbe>();
    }

    // QtTest calls this before each test function and again before each row of its data. Emptying
    // the four tables drops the shipped rows, so the tests can insert fixed keys such as
    // EmployerID 1 without a clash. The globals are put back because tests change them: the salary
    // rate test leaves tab 7 in ModeModify, and the income test makes another client current.
    void init()
    {
        for (const char* table : {"Intake", "Income", "Employers", "Technology"})
            Run(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        gRecordMode.fill(0);
        gDataChanged = false;
        TestSession().gCurrentSocSecNo = kClient;
        gScreenTitle = QStringLiteral("Client Intake Form");
    }

    // The order matters: the form goes first, while its connections still exist, then the
    // connections, and the folder last, when no connection holds its database files open.
    void cleanupTestCase()
    {
        m_form.reset();
        TestSession().gDataConnection.reset();
        gControlDB.reset();
        m_folder.reset();
    }

    // ---------------------------------------------------------------- calculations

    void wageAndTotal_data()
    {
        // The pay columns are QVariant, so that a row can pass a number, a text or no value, as a
        // recordset field might.
        QTest::addColumn<QVariant>("salary");
        QTest::addColumn<QVariant>("rate");
        QTest::addColumn<QVariant>("days");
        QTest::addColumn<QVariant>("hours");
        QTest::addColumn<QVariantList>("amounts");
        QTest::addColumn<double>("wage");
        QTest::addColumn<double>("total");

        const QVariantList none;
        const QVariantList ssi300{300.0};
        // Rate 1 is pay by the hour: 5 days x 8 hours = 40 hours a week, 40 x 12.50 = 500 a week,
        // 500 x 4.33 = 2165 a month. SSI adds 300 for a total of 2465.
        QTest::newRow("hour: 12.50 x 40 h x 4.33, SSI 300") << QVariant(12.5) << QVariant(1) << QVariant(5) << QVariant(8)
                                                           << ssi300 << 2165.0 << 2465.0;
        // Rate 2 is pay by the week: 500 x 4.33 = 2165. The days and hours are filled in but must
        // not enter the result.
        QTest::newRow("week: x 4.33") << QVariant(500) << QVariant(2) << QVariant(5) << QVariant(8) << ssi300 << 2165.0
                                      << 2465.0;
        QTest::newRow("month: as paid") << QVariant(3000) << QVariant(3) << Null() << Null() << none << 3000.0 << 3000.0;
        QTest::newRow("year: / 12") << QVariant(36000) << QVariant(4) << Null() << Null() << none << 3000.0 << 3000.0;
        // Numbers that arrive as texts count like numbers: 10 x 40 x 4.33 = 1732.
        QTest::newRow("stored texts") << QVariant(QStringLiteral("10")) << QVariant(QStringLiteral("1"))
                                      << QVariant(QStringLiteral("5")) << QVariant(QStringLiteral("8")) << none << 1732.0
                                      << 1732.0;
        // 3000 - 25 + 100 - 0.50 = 3074.50, so negative amounts are subtracted and not skipped.
        QTest::newRow("negative amounts lower the total")
            << QVariant(3000) << QVariant(3) << Null() << Null() << QVariantList{-25.0, 100.0, -0.5} << 3000.0 << 3074.5;
        QTest::newRow("no value and empty texts add nothing")
            << QVariant(3000) << QVariant(3) << Null() << Null() << QVariantList{Null(), QString(), 50.0} << 3000.0
            << 3050.0;
        // Without a salary the wage is zero, but the other income still counts: the total stays
        // 300.
        QTest::newRow("null salary: no wage") << Null() << QVariant(1) << QVariant(5) << QVariant(8) << ssi300 << 0.0 << 300.0;
        QTest::newRow("empty salary: no wage") << QVariant(QString()) << QVariant(2) << Null() << Null() << none << 0.0 << 0.0;
        QTest::newRow("no rate: no wage") << QVariant(500) << Null() << Null() << Null() << ssi300 << 0.0 << 300.0;
        // The known rates are 1 to 4. A rate outside them gives a zero wage instead of falling
        // back to one of the known rates.
        QTest::newRow("unknown rate: no wage") << QVariant(500) << QVariant(5) << Null() << Null() << none << 0.0 << 0.0;
        // The hourly wage needs both days and hours; one of them missing makes the wage zero.
        QTest::newRow("hourly without hours: no wage") << QVariant(12.5) << QVariant(1) << QVariant(5) << Null() << none
                                                       << 0.0 << 0.0;
        // A negative salary isn't raised to zero: -100 x 4.33 = -433, and the total follows it
        // down.
        QTest::newRow("negative weekly pay") << QVariant(-100) << QVariant(2) << Null() << Null() << none << -433.0 << -433.0;
        // 1000 / 12 = 83.33333..., kept as 83.3333. The amount 0.00004 is below the fourth place
        // and becomes zero, so the total equals the wage.
        QTest::newRow("money keeps four places") << QVariant(1000) << QVariant(4) << Null() << Null()
                                                 << QVariantList{0.00004} << 83.3333 << 83.3333;
    }

    void wageAndTotal()
    {
        QFETCH(QVariant, salary);
        QFETCH(QVariant, rate);
        QFETCH(QVariant, days);
        QFETCH(QVariant, hours);
        QFETCH(QVariantList, amounts);
        QFETCH(double, wage);
        QFETCH(double, total);
        // The expected doubles go through MoneyFromValue before the comparison, so both sides are
        // exact Money values and no floating-point tolerance comes into it.
        const platform::Money w = MonthlyWage(salary, rate, days, hours);
        QCOMPARE(w, *platform::MoneyFromValue(wage));
        QCOMPARE(IncomeTotal(w, amounts), *platform::MoneyFromValue(total));
    }

    void moneyAndAmounts()
    {
        // Negative money is shown in parentheses, without a minus sign. Zero is shown as $0.00
        // while a null gives an empty text, so a reader can tell "nothing entered" from "zero".
        QCOMPARE(FormatMoney(1250), QStringLiteral("$1,250.00"));
        QCOMPARE(FormatMoney(-25), QStringLiteral("($25.00)"));
        QCOMPARE(FormatMoney(0), QStringLiteral("$0.00"));
        QCOMPARE(FormatMoney(Null()), QString());

        struct Case {
            const char* typed;
            bool number;
            double value;
        };
        // Amounts are read back in the forms people type or FormatMoney shows: currency sign,
        // thousands commas, parentheses or a minus. An empty or blank text is accepted as 0, but a
        // currency sign with no digits is no number.
        const Case cases[] = {{"$1,250.00", true, 1250}, {"(25.00)", true, -25}, {"-$5.00", true, -5},
                              {"", true, 0},             {"  ", true, 0},        {"300", true, 300},
                              {"abc", false, 0},         {"1.2.3", false, 0},    {"$", false, 0}};
        for (const Case& c : cases) {
            // Starts at minus one cent, a value that none of the cases expects. A call that
            // accepts a text but forgets to set the value, as could happen with the empty text,
            // then fails the comparison.
            platform::Money value = platform::Money::FromCents(-1);
            QVERIFY2(AmountValue(QString::fromLatin1(c.typed), &value) == c.number, c.typed);
            if (c.number)
                QVERIFY2(value == *platform::MoneyFromValue(c.value), c.typed);
        }
    }

    void daysAndHours_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("high");
        QTest::addColumn<WholeNumberCheck>("result");
        // Compared for Ok rows alone; the 0 in the other rows is a filler.
        QTest::addColumn<int>("rounded");
        QTest::newRow("days 0") << QStringLiteral("0") << 7 << WholeNumberCheck::OutOfRange << 0;
        QTest::newRow("days 8") << QStringLiteral("8") << 7 << WholeNumberCheck::OutOfRange << 0;
        // The text is rounded first and the range is checked on the result: 7.4 becomes 7 and
        // passes.
        QTest::newRow("days 7.4 is 7") << QStringLiteral("7.4") << 7 << WholeNumberCheck::Ok << 7;
        // A half goes to the even neighbour: 7.5 becomes 8, which is over the limit of 7, while
        // 6.5 in the next row becomes 6 and passes.
        QTest::newRow("days 7.5 is 8") << QStringLiteral("7.5") << 7 << WholeNumberCheck::OutOfRange << 0;
        QTest::newRow("days 6.5 is 6") << QStringLiteral("6.5") << 7 << WholeNumberCheck::Ok << 6;
        QTest::newRow("days 1") << QStringLiteral(" 1 ") << 7 << WholeNumberCheck::Ok << 1;
        // An empty text counts as out of range, not as "not a number", so the user is told the
        // allowed range.
        QTest::newRow("days empty") << QString() << 7 << WholeNumberCheck::OutOfRange << 0;
        // A valid number far beyond what an int holds. It must be reported as out of range, so the
        // range has to be settled before any conversion to int.
        QTest::newRow("days huge") << QStringLiteral("1e300") << 7 << WholeNumberCheck::OutOfRange << 0;
        QTest::newRow("days in words") << QStringLiteral("five") << 7 << WholeNumberCheck::NotANumber << 0;
        QTest::newRow("days with a word") << QStringLiteral("5 days") << 7 << WholeNumberCheck::NotANumber << 0;
        QTest::newRow("hours 25") << QStringLiteral("25") << 24 << WholeNumberCheck::OutOfRange << 0;
        QTest::newRow("hours 24") << QStringLiteral("24") << 24 << WholeNumberCheck::Ok << 24;
    }

    void daysAndHours()
    {
        QFETCH(QString, typed);
        QFETCH(int, high);
        QFETCH(WholeNumberCheck, result);
        QFETCH(int, rounded);
        int value = 0;
        // The lower limit is 1 for both days and hours; the upper limit comes from the row.
        QCOMPARE(CheckWholeNumber(typed, 1, high, &value), result);
        if (result == WholeNumberCheck::Ok)
            QCOMPARE(value, rounded);
    }

    // The rule takes the text shown in the list, not the stored rate number. Hourly pay is the one
    // rate here that leaves days and hours open, because its wage is computed from them.
    void salaryRateRule()
    {
        QVERIFY(!RateLocksDaysHours(QStringLiteral("Hour")));
        for (const char* rate : {"Week", "Month", "Year"})
            QVERIFY2(RateLocksDaysHours(QString::fromLatin1(rate)), rate);
    }

    // ---------------------------------------------------------------- pages

    void pages_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("widget");  // QLineEdit, QPlainTextEdit, QCheckBox, QComboBox
        QTest::addColumn<QString>("column");  // empty: shown only, never bound
        QTest::addColumn<Kind>("kind");

        // The control's name doubles as the name of the data row, so a failure names the control.
        // The texts made with qPrintable live until the call ends, which is enough because the
        // name and the columns are copied here.
        auto row = [](int tab, const char* control, const char* widget, const char* column, Kind kind) {
            QTest::newRow(control) << tab << QString::fromLatin1(control) << QString::fromLatin1(widget)
                                   << QString::fromLatin1(column) << kind;
        };
        const char* const line = "QLineEdit";
        // The class name is compared exactly, so the boxes of several lines are expected under the
        // class PlainTextBox and not under a base class of it.
        const char* const lines = "PlainTextBox";
        const char* const check = "QCheckBox";
        const char* const list = "QComboBox";
        for (const char* c : {"Visual", "Mental", "Hearing", "Develop", "Physical", "LegalBlind", "Severe"})
            row(3, qPrintable(QStringLiteral("chk") + QString::fromLatin1(c)), check, c, Kind::Check);
        row(3, "txtDisabilityDescription", lines, "DisabilityDescription", Kind::Text);
        row(3, "txtVisionDR", line, "VisionDR", Kind::Text);
        row(3, "txtVisDRPhone", line, "VisDRPhone", Kind::Text);
        row(3, "txtLastEyeExam", line, "LastEyeExam", Kind::Date);
        row(3, "txtMDName", line, "MDName", Kind::Text);
        row(3, "txtMDPhone", line, "MDPhone", Kind::Text);
        row(3, "txtLastDRExam", line, "LastDRExam", Kind::Date);
        for (const char* c : {"CurrMeds", "Allergen", "Acuity", "Lighting", "Fluctuation", "Contrast"})
            row(3, qPrintable(QStringLiteral("txt") + QString::fromLatin1(c)), line, c, Kind::Text);

        // The total and the wage are computed when the tab is shown, so they have no column and
        // must not be bound; otherwise a save would try to store them. The wage's duration in the
        // row after them is an ordinary bound text.
        row(4, "txtTotalIncome", line, "", Kind::Text);
        row(4, "txtWages", line, "", Kind::Text);
        row(4, "txtWagesLong", line, "WagesLong", Kind::Text);
        // Each source of income gives two rows, an amount and a free text for how long it lasts:
        // SSI gives txtSSI as money and txtSSILong as text.
        for (const char* c : {"SSDI", "SSI", "ADFC", "GA", "Pension", "VA", "WComp", "Other"}) {
            row(4, qPrintable(QStringLiteral("txt") + QString::fromLatin1(c)), line, c, Kind::Money);
            const QString duration = QString::fromLatin1(c) + QStringLiteral("Long");
            row(4, qPrintable(QStringLiteral("txt") + duration), line, qPrintable(duration), Kind::Text);
        }
        row(4, "txtOtherDescription", line, "OtherDescription", Kind::Text);

        row(5, "txtRefer", line, "Refer", Kind::Text);
        row(5, "txtOtherRef", line, "OtherRef", Kind::Text);
        row(5, "txtRefName", line, "RefName", Kind::Text);
        for (const char* c : {"PrivRehab", "Placement", "Retention", "Consult", "Evaluation", "EquipLoan", "Training",
                              "CAST", "IC"})
            row(5, qPrintable(QStringLiteral("chk") + QString::fromLatin1(c)), check, c, Kind::Check);

        row(6, "txtEdYears", line, "EdYears", Kind::Text);
        row(6, "cboEducationID", list, "EducationID", Kind::Combo);
        row(6, "txtEdDegree", line, "EdDegree", Kind::Text);
        row(6, "chkStudent", check, "Student", Kind::Check);
        row(6, "txtStudLocation", line, "StudLocation", Kind::Text);
        row(6, "txtStudLong", line, "StudLong", Kind::Text);
        row(6, "txtTrainProg", line, "TrainProg", Kind::Text);
        row(6, "txtGoals", lines, "Goals", Kind::Text);
        row(6, "txtMemo", lines, "Memo", Kind::Text);

        // The job's number is shown but not bound, so a save through the bindings can't change the
        // key of the row.
        row(7, "txtEmployerID", line, "", Kind::Text);
        row(7, "txtEmployerPhone", line, "EmployerPhone", Kind::Text);
        row(7, "txtEmployerName", line, "EmployerName", Kind::Text);
        row(7, "txtEmployerAddress", line, "EmployerAddress", Kind::Text);
        row(7, "txtEmployerCity", line, "EmployerCity", Kind::Text);
        row(7, "txtEmployerState", line, "EmployerState", Kind::Upper);
        row(7, "txtEmployerZIP", line, "EmployerZIP", Kind::Zip);
        row(7, "txtJobTitle", line, "JobTitle", Kind::Text);
        row(7, "txtHireDate", line, "HireDate", Kind::Date);
        row(7, "txtTermDate", line, "TermDate", Kind::Date);
        row(7, "txtSupervisorName", line, "SupervisorName", Kind::Text);
        row(7, "txtSupervisorPhone", line, "SupervisorPhone", Kind::Text);
        row(7, "chkBenefits", check, "Benefits", Kind::Check);
        row(7, "txtSalary", line, "Salary", Kind::Money);
        row(7, "cboSalaryRate", list, "SalaryRate", Kind::Combo);
        // Days and hours are bound as numbers, while the salary above is bound as money.
        row(7, "txtDaysPerWeek", line, "DaysPerWeek", Kind::Number);
        row(7, "txtHoursPerDay", line, "HoursPerDay", Kind::Number);

        row(8, "cboLocation", list, "Location", Kind::Combo);
        row(8, "txtSystem", line, "System", Kind::Text);
        row(8, "txtRAM", line, "RAM", Kind::Text);
        row(8, "txtHDSize", line, "HDSize", Kind::Text);
        row(8, "chkCDROM", check, "CDROM", Kind::Check);
        row(8, "txtMonitor", line, "Monitor", Kind::Text);
        row(8, "txtOPSystem", line, "OPSystem", Kind::Text);
        row(8, "txtOpSysVer", line, "OpSysVer", Kind::Text);
        row(8, "chkNetwork", check, "Network", Kind::Check);
        row(8, "cboBrailleID", list, "BrailleID", Kind::Combo);
        row(8, "txtAppsUsed", lines, "AppsUsed", Kind::Text);
        row(8, "txtAccessTech", lines, "AccessTech", Kind::Text);
    }

    void pages()
    {
        QFETCH(int, tab);
        QFETCH(QString, control);
        QFETCH(QString, widget);
        QFETCH(QString, column);
        QFETCH(Kind, kind);

        IntakeProbe& form = *m_form;
        auto* tabs = form.findChild<QTabWidget*>(QStringLiteral("SSTab1"));
        QVERIFY(tabs);
        QWidget* w = form.findChild<QWidget*>(control);
        QVERIFY2(w, qPrintable(control));
        // className() names the most derived class that has Q_OBJECT, so a subclass with its own
        // meta-object would fail here even if it behaved the same.
        QCOMPARE(QString::fromLatin1(w->metaObject()->className()), widget);
        QVERIFY2(tabs->widget(tab)->isAncestorOf(w), "on its tab's page");
        // The count is 0 because the shared form was never shown. Once a form loads, its lists are
        // filled: the salary rate list then has 4 entries, as the last test checks.
        if (auto* list = qobject_cast<QComboBox*>(w))
            QVERIFY2(!list->isEditable() && list->count() == 0, "an empty drop-down list, filled by the form");

        // Bound once, on its own tab, to its column with its kind; or not at all.
        int found = 0;
        // Searches all nine tabs and not just the expected one, so a control bound on the wrong
        // tab, or bound twice, is found as well.
        for (int t = 0; t < 9; ++t)
            for (const RecordForm::FieldBinding& b : form.Bindings(t))
                if (b.control == control) {
                    ++found;
                    QCOMPARE(t, tab);
                    QCOMPARE(b.column, column);
                    QCOMPARE(b.kind, kind);
                }
        // An empty column in the data means the control must have no binding at all; otherwise
        // there must be exactly one.
        QCOMPARE(found, column.isEmpty() ? 0 : 1);
    }

    void framesAndRules()
    {
        IntakeProbe& form = *m_form;
        auto* tabs = form.findChild<QTabWidget*>(QStringLiteral("SSTab1"));
        const std::pair<int, const char*> frames[] = {{3, "fraMedical"}, {4, "fraIncome"},    {5, "fraReferral"},
                                                      {5, "fraServices"}, {6, "fraEducation"}, {6, "fraGoals"},
                                                      {6, "fraMemo"},     {7, "fraEmployment"}, {8, "fraTechnology"}};
        for (const auto& [tab, name] : frames) {
            auto* frame = form.findChild<QGroupBox*>(QString::fromLatin1(name));
            QVERIFY2(frame && tabs->widget(tab)->isAncestorOf(frame), name);
        }
        // Every field of tabs 3 to 8 has a field rule of its own tab, or the
        // rules would never open it.
        Recordset rules;
        for (int tab = 3; tab <= 8; ++tab) {
            // findChildren goes down through the frames to every depth, so it also returns labels,
            // frames and the inner parts of Qt's own widgets. The name prefixes below keep the
            // field controls and skip the rest.
            for (QWidget* w : tabs->widget(tab)->findChildren<QWidget*>()) {
                const QString name = w->objectName();
                if (!name.startsWith(QLatin1String("txt")) && !name.startsWith(QLatin1String("chk"))
                    && !name.startsWith(QLatin1String("cbo")))
                    continue;
                rules.Open(QStringLiteral("SELECT TabNumber FROM FormFieldsDisabled WHERE FormName = 'frmIntake' "
                                          "AND FieldName = ?"),
                           *gControlDB, adOpenStatic, adLockReadOnly, {name});
                // Exactly one rule: none leaves the field without a rule, and two would make it
                // unclear which one applies.
                QVERIFY2(rules.RecordCount() == 1, qPrintable(name));
                QVERIFY2(rules.Value(QStringLiteral("TabNumber")).toInt() == tab, qPrintable(name));
                // The one recordset is opened again for the next control, so it is closed first.
                rules.Close();
            }
        }
    }

    // Every bound column is a column of the tab's table in the shipped database.
    void columnsExist()
    {
        // Tabs 3, 5 and 6 are different pages over the same Intake row; the others each have a
        // table of their own.
        const std::pair<int, const char*> tables[] = {{3, "Intake"},     {4, "Income"},    {5, "Intake"},
                                                      {6, "Intake"},     {7, "Employers"}, {8, "Technology"}};
        for (const auto& [tab, table] : tables) {
            // init() has emptied the table, but the result still carries its list of columns,
            // which is what is checked.
            auto rs = Open(QStringLiteral("SELECT * FROM ") + QString::fromLatin1(table));
            // Without this check a tab that lost its bindings would pass, because the loop below
            // would have nothing to look at.
            QVERIFY(!m_form->Bindings(tab).isEmpty());
            for (const RecordForm::FieldBinding& b : m_form->Bindings(tab))
                QVERIFY2(rs->FieldIndex(b.column) >= 0, qPrintable(QString::fromLatin1(table) + u'.' + b.column));
        }
    }

    // ---------------------------------------------------------------- hooks

    void incomeShowsWageAndTotal()
    {
        // A form of its own, since the test sets a client key and fills boxes, which would disturb
        // the shared form.
        IntakeProbe form;
        form.SetClientKey(kClient);
        // Another window has made another client current since: the tab
        // shows the wage of the client the form shows.
        TestSession().gCurrentSocSecNo = QStringLiteral("987654321");
        auto tab = MakeIncomeTab(form);
        // The current job: it has no TermDate. Its wage is 12.50 x 5 x 8 x 4.33 = 2165.
        Run(QStringLiteral("INSERT INTO Employers (EmployerID, SocSecNo, HireDate, Salary, SalaryRate, DaysPerWeek, "
                           "HoursPerDay) VALUES (1, '123456789', #01/02/2005#, 12.5, 1, 5, 8)"));
        // A job that ended in 2004, with 9000 a month. If it were taken for the current job, or
        // added to it, the wage below would be 9000 or 11165 and not 2165.
        Run(QStringLiteral("INSERT INTO Employers (EmployerID, SocSecNo, HireDate, TermDate, Salary, SalaryRate) "
                           "VALUES (2, '123456789', #01/02/2001#, #01/02/2004#, 9000, 3)"));

        // No Income row: the wage and the total are the current job's wage.
        tab->Cleared();
        // A null recordset stands for a client with no Income row. The wage must still appear,
        // because it comes from Employers.
        tab->Show(nullptr);
        QCOMPARE(Text(&form, "txtWages"), QStringLiteral("$2,165.00"));
        QCOMPARE(Text(&form, "txtTotalIncome"), QStringLiteral("$2,165.00"));

        // A negative, a null and a zero amount side by side: the null is to be shown as an empty
        // box, the zero as $0.00.
        Run(QStringLiteral("INSERT INTO Income (SocSecNo, SSDI, SSI, VA, Other, GA) "
                           "VALUES ('123456789', -25, 300, NULL, 1250, 0)"));
        auto rs = Open(QStringLiteral("SELECT * FROM Income WHERE SocSecNo='123456789'"));
        tab->Show(rs.get());
        QCOMPARE(Text(&form, "txtSSDI"), QStringLiteral("($25.00)"));
        QCOMPARE(Text(&form, "txtSSI"), QStringLiteral("$300.00"));
        QCOMPARE(Text(&form, "txtVA"), QString());
        QCOMPARE(Text(&form, "txtOther"), QStringLiteral("$1,250.00"));
        QCOMPARE(Text(&form, "txtGA"), QStringLiteral("$0.00"));
        QCOMPARE(Text(&form, "txtWages"), QStringLiteral("$2,165.00"));
        // 2165 wage - 25 SSDI + 300 SSI + 1250 Other + 0 GA = 3690; the null VA adds nothing.
        QCOMPARE(Text(&form, "txtTotalIncome"), QStringLiteral("$3,690.00"));

        // A current job without a salary gives no wage, and no failure.
        Run(QStringLiteral("UPDATE Employers SET Salary = NULL WHERE EmployerID = 1"));
        // The same Income recordset is shown again, unchanged. The new wage proves that Show reads
        // the job afresh each time and doesn't keep the earlier figure.
        tab->Show(rs.get());
        QCOMPARE(Text(&form, "txtWages"), QStringLiteral("$0.00"));
        // Without the wage: -25 + 300 + 1250 = 1525.
        QCOMPARE(Text(&form, "txtTotalIncome"), QStringLiteral("$1,525.00"));
    }

    void incomeTabOrderGoesRowByRow()
    {
        // The boxes of the Income frame in the order Tab visits them.
        auto* frame = m_form->findChild<QWidget*>(QStringLiteral("fraIncome"));
        QVERIFY(frame);
        QWidget* start = m_form->findChild<QLineEdit*>(QStringLiteral("txtTotalIncome"));
        QStringList visited;
        QWidget* w = start;
        // Qt's focus chain is a ring, so the walk ends when it is back at the start. The test
        // comes after the step because the first box has to be counted too.
        do {
            // The chain runs through the whole window, including labels, frames and the other
            // pages, so whatever isn't a line edit inside the Income frame is passed over.
            if (qobject_cast<QLineEdit*>(w) && frame->isAncestorOf(w))
                visited << w->objectName();
            w = w->nextInFocusChain();
        } while (w && w != start);
        // After the total, each line is one row of the frame: an amount and its duration, then a
        // second amount and its duration. The last row has the description of the other income in
        // place of a second pair.
        const QStringList expected{
            QStringLiteral("txtTotalIncome"),
            QStringLiteral("txtSSDI"), QStringLiteral("txtSSDILong"), QStringLiteral("txtPension"), QStringLiteral("txtPensionLong"),
            QStringLiteral("txtSSI"), QStringLiteral("txtSSILong"), QStringLiteral("txtVA"), QStringLiteral("txtVALong"),
            QStringLiteral("txtADFC"), QStringLiteral("txtADFCLong"), QStringLiteral("txtWComp"), QStringLiteral("txtWCompLong"),
            QStringLiteral("txtWages"), QStringLiteral("txtWagesLong"), QStringLiteral("txtOther"), QStringLiteral("txtOtherLong"),
            QStringLiteral("txtGA"), QStringLiteral("txtGALong"), QStringLiteral("txtOtherDescription"),
        };
        QCOMPARE(visited, expected);
    }

    void employmentChecks_data()
    {
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("hours");
        QTest::addColumn<QString>("salary");
        QTest::addColumn<QString>("message");  // empty: accepted
        // The two blanks after "of" belong to the message. The texts are compared exactly, so they
        // must stay.
        const QString daysRange = QStringLiteral("Days Worked per Week must be in the range of  1 to 7 days");
        const QString hoursRange = QStringLiteral("Hours Worked per Day must be in the range of  1 to 24 hours");
        QTest::newRow("5 x 8") << "5" << "8" << "$1,234.50" << QString();
        // A fraction is told, never rounded into another number of days.
        const QString notWhole = QStringLiteral("'%1' is not a whole number\r\nPlease enter a whole number for the Days Worked per Week");
        // CheckWholeNumber on its own rounds 7.4 to 7 and accepts it; the tab is stricter and
        // refuses any fraction before that can happen.
        QTest::newRow("7.4 days") << "7.4" << "8" << "" << notWhole.arg(QStringLiteral("7.4"));
        QTest::newRow("0 days") << "0" << "8" << "" << daysRange;
        QTest::newRow("8 days") << "8" << "8" << "" << daysRange;
        QTest::newRow("7.5 days") << "7.5" << "8" << "" << notWhole.arg(QStringLiteral("7.5"));
        // A fraction of zero is still a whole number, so 7.0 is accepted.
        QTest::newRow("7.0 days") << "7.0" << "8" << "" << QString();
        QTest::newRow("empty days") << "" << "8" << "" << daysRange;
        // Both boxes are wrong, but the check stops at the first, days before hours, so the user
        // gets one message.
        QTest::newRow("days before hours") << "9" << "25" << "" << daysRange;
        QTest::newRow("25 hours") << "5" << "25" << "" << hoursRange;
        QTest::newRow("days no number") << "abc" << "8" << "" << QStringLiteral("'abc' is not a number\r\nPlease enter a number for the Days Worked per Week");
        QTest::newRow("hours no number") << "5" << "x" << "" << QStringLiteral("'x' is not a number\r\nPlease enter a number for the Hours Worked per Day");
    }

    void employmentChecks()
    {
        QFETCH(QString, days);
        QFETCH(QString, hours);
        QFETCH(QString, salary);
        QFETCH(QString, message);
        IntakeProbe form;
        auto tab = MakeEmploymentTab(form);
        Type(&form, "txtDaysPerWeek", days);
        Type(&form, "txtHoursPerDay", hours);
        Type(&form, "txtSalary", salary);
        // Collects the messages for the comparison below. It must exist before Checks runs, or a
        // refusal would not be caught here.
        ScriptedMessages messages;
        QCOMPARE(tab->Checks(), message.isEmpty());
        // Compares the whole list, so a second message, or a message with an accepted entry, fails
        // as well.
        QCOMPARE(messages.Prompts(), message.isEmpty() ? QStringList() : QStringList{message});
    }

    void employmentShowsAndWrites()
    {
        IntakeProbe form;
        auto tab = MakeEmploymentTab(form);
        // Ten digits for the phone, a null salary and no supervisor phone or hours.
        Run(QStringLiteral("INSERT INTO Employers (EmployerID, SocSecNo, EmployerPhone, Salary, SalaryRate, DaysPerWeek) "
                           "VALUES (7, '123456789', '5551234567', NULL, 2, 5)"));
        auto rs = Open(QStringLiteral("SELECT * FROM Employers WHERE SocSecNo='123456789'"));
        tab->Show(rs.get());  // a job without a salary shows an empty box
        QCOMPARE(Text(&form, "txtEmployerID"), QStringLiteral("7"));
        QCOMPARE(Text(&form, "txtEmployerPhone"), QStringLiteral("(555) 123-4567"));
        QCOMPARE(Text(&form, "txtSalary"), QString());

        // The defaults go into the boxes alone; the recordset isn't touched until Write.
        tab->NewDefaults();  // a new job starts as full time
        QCOMPARE(Text(&form, "txtHoursPerDay"), QStringLiteral("8"));
        QCOMPARE(Text(&form, "txtDaysPerWeek"), QStringLiteral("5"));

        Type(&form, "txtEmployerPhone", QStringLiteral("(555) 987-6543"));
        Type(&form, "txtSupervisorPhone", QString());
        // Write is called without Checks, which would refuse a fraction. This shows what reaches
        // the column then: 6.5 goes to the even 6, and 7.6 to 8.
        Type(&form, "txtDaysPerWeek", QStringLiteral("6.5"));
        Type(&form, "txtHoursPerDay", QStringLiteral("7.6"));
        // False means an existing row is being changed; true goes with a row begun by AddNew.
        // Write sets the fields, and the Update after it stores them.
        tab->Write(*rs, false);
        rs->Update();
        // A second recordset reads the row back from the database, so the test doesn't merely see
        // the values still held by the first.
        auto stored = Open(QStringLiteral("SELECT * FROM Employers WHERE EmployerID = 7"));
        QCOMPARE(stored->Value(QStringLiteral("EmployerPhone")).toString(), QStringLiteral("5559876543"));
        // An emptied phone box is stored as "0", not as null or an empty text. Show turns that "0"
        // back into an empty box, as the medical phones test checks.
        QCOMPARE(stored->Value(QStringLiteral("SupervisorPhone")).toString(), QStringLiteral("0"));
        QCOMPARE(stored->Value(QStringLiteral("DaysPerWeek")).toInt(), 6);
        QCOMPARE(stored->Value(QStringLiteral("HoursPerDay")).toInt(), 8);
    }

    void medicalPhones()
    {
        IntakeProbe form;
        auto tab = MakeMedicalTab(form);
        // One phone without an area code, and one with the "0" that marks an empty phone.
        Run(QStringLiteral("INSERT INTO Intake (SocSecNo, VisDRPhone, MDPhone) VALUES ('123456789', '5551234', '0')"));
        auto rs = Open(QStringLiteral("SELECT * FROM Intake"));
        tab->Show(rs.get());
        // Seven digits are filled up with zeros on the left to ten, 0005551234, before the phone
        // format is applied.
        QCOMPARE(Text(&form, "txtVisDRPhone"), QStringLiteral("(000) 555-1234"));
        QCOMPARE(Text(&form, "txtMDPhone"), QString());
        Type(&form, "txtVisDRPhone", QStringLiteral("(916) 555-0000"));
        Type(&form, "txtMDPhone", QString());
        tab->Write(*rs, false);
        rs->Update();
        auto stored = Open(QStringLiteral("SELECT VisDRPhone, MDPhone FROM Intake"));
        QCOMPARE(stored->Value(QStringLiteral("VisDRPhone")).toString(), QStringLiteral("9165550000"));
        QCOMPARE(stored->Value(QStringLiteral("MDPhone")).toString(), QStringLiteral("0"));
    }

    void technologyLocationIsSaved()
    {
        IntakeProbe form;
        auto tab = MakeTechnologyTab(form);
        auto* location = form.findChild<QComboBox*>(QStringLiteral("cboLocation"));
        // The form hasn't been shown, so its list is empty and the test fills it. The second
        // argument is the number stored in Location: index 0 stores 1, index 1 stores 2.
        location->addItem(QStringLiteral("Home Computer"), 1);
        location->addItem(QStringLiteral("Work Computer"), 2);
        Run(QStringLiteral("INSERT INTO Technology (SocSecNo, Location, [System]) VALUES ('123456789', 1, 'Tower')"));
        // Another client already has a work computer. The change below must still be accepted,
        // because duplicates count within one client.
        Run(QStringLiteral("INSERT INTO Technology (SocSecNo, Location, [System]) VALUES ('987654321', 2, 'Laptop')"));
        auto rs = Open(QStringLiteral("SELECT * FROM Technology WHERE SocSecNo='123456789' ORDER BY Location"));

        // Home becomes work: stored.
        location->setCurrentIndex(1);
        tab->Write(*rs, false);
        rs->Update();
        auto stored = Open(QStringLiteral("SELECT Location FROM Technology WHERE SocSecNo='123456789'"));
        QCOMPARE(stored->Value(QStringLiteral("Location")).toInt(), 2);

        // A second work computer for the client is a duplicate record; the
        // refused change is dropped, so the row shows as stored.
        Run(QStringLiteral("INSERT INTO Technology (SocSecNo, Location) VALUES ('123456789', 1)"));
        // The client now has locations 1 and 2. The order puts 1 first, so the recordset stands on
        // the row whose change to 2 must be refused.
        rs = Open(QStringLiteral("SELECT * FROM Technology WHERE SocSecNo='123456789' ORDER BY Location"));
        QCOMPARE(rs->Value(QStringLiteral("Location")).toInt(), 1);
        location->setCurrentIndex(1);
        tab->Write(*rs, false);
        // Write merely sets the field; the duplicate is found when Update stores the row. If
        // Update succeeds, QFAIL ends the test.
        try {
            rs->Update();
            QFAIL("a second work computer was stored");
        } catch (const DataError& e) {
            QCOMPARE(e.Number(), err::DuplicateKey);
            ScriptedMessages messages;
            // Besides showing one message, this call must drop the pending edit. The two checks
            // after the block confirm it: the field reads 1 again and the recordset is no longer
            // in edit mode.
            ShowDuplicateRecordError(*rs, e);
            QCOMPARE(messages.Shown().size(), 1);
        }
        QCOMPARE(rs->Value(QStringLiteral("Location")).toInt(), 1);
        QCOMPARE(rs->GetEditMode(), int(adEditNone));

        // A new row: the tab writes its key columns, the client the form
        // shows and the location chosen (none here).
        form.SetClientKey(kClient);
        // Index -1 is no choice in the list, which is to be stored as null and not as 0.
        location->setCurrentIndex(-1);
        rs->AddNew();
        tab->Write(*rs, true);
        rs->Update();  // saved without a location, beside the two others
        stored = Open(QStringLiteral("SELECT COUNT(*) AS n FROM Technology WHERE SocSecNo='123456789' AND Location IS NULL"));
        QCOMPARE(stored->Value(QStringLiteral("n")).toInt(), 1);
    }

    void salaryRateLocksDaysAndHours()
    {
        ScriptedMessages messages;  // the form's own loading says the database has no clients
        IntakeProbe form;
        // Making the form visible starts its loading, which fills the lists. The attribute lets
        // that happen without a window appearing on the screen.
        form.setAttribute(Qt::WA_DontShowOnScreen);
        form.setVisible(true);
        auto* rate = form.findChild<QComboBox*>(QStringLiteral("cboSalaryRate"));
        QCOMPARE(rate->count(), 4);  // the form's loading filled the rates
        auto* days = form.findChild<QLineEdit*>(QStringLiteral("txtDaysPerWeek"));
        auto* hours = form.findChild<QLineEdit*>(QStringLiteral("txtHoursPerDay"));
        days->setText(QStringLiteral("4"));
        hours->setText(QStringLiteral("6"));

        // Showing a record (browse) changes nothing.
        gRecordMode[7] = ModeBrowse;
        rate->setCurrentIndex(1);
        // A change of index made by the program isn't a choice by the user, so the test calls the
        // handler itself. In browse mode it must leave the 4 and 6 alone, or merely showing a
        // weekly paid job would alter its days and hours.
        form.FieldChange(rate);  // as the list reports a choice
        QCOMPARE(days->text(), QStringLiteral("4"));
        QCOMPARE(hours->text(), QStringLiteral("6"));

        // Modify opens the fields by their rules; then "Week" is chosen.
        gRecordMode[7] = ModeModify;
        // Locking is undone first, so that the locks checked further down can come only from the
        // choice of rate.
        EnableDisableFormFields(&form, true, 7, false);
        QVERIFY(!IsLocked(days) && !IsLocked(hours));
        // The list still stands on index 1 from the browse step; what differs now is the mode. The
        // handler replaces 4 and 6 with the full-time 5 and 8, then locks both boxes.
        form.FieldChange(rate);  // as the list reports a choice
        QCOMPARE(days->text(), QStringLiteral("5"));
        QCOMPARE(hours->text(), QStringLiteral("8"));
        QVERIFY(IsLocked(days) && IsLocked(hours));
        QCOMPARE(BackColor(days), gLockedColor);

        // Going back to hourly pay unlocks the boxes but doesn't bring back the earlier 4 and 6;
        // the 5 and 8 stay as a starting point.
        rate->setCurrentIndex(0);  // by the hour: open again, values kept
        form.FieldChange(rate);  // as the list reports a choice
        QVERIFY(!IsLocked(days) && !IsLocked(hours));
        QCOMPARE(BackColor(hours), gEditColor[0]);
        QCOMPARE(days->text(), QStringLiteral("5"));
    }
};

// Runs the tests once, over the database files built in initTestCase. The moc include after it is
// needed because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestIntakeTabs)
#include "tst_intake_tabs.moc"
