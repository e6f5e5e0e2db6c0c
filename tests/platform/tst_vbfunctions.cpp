/*
 * Tests Visual Basic style date, text, number and conversion functions in two ways: as SQL
 * functions on an in-memory SQLite database, and as direct C++ calls in the vb namespace. Most
 * tests are tables. A slot ending in _data adds rows of SQL and expected text, Qt Test runs the
 * matching slot once per row, and VerifySql passes the SQL to Evaluate and compares the text that
 * comes back. The SQL tests share one connection, which initTestCase opens and gives its functions
 * before the first of them runs. The direct calls check what SQL text cannot show, such as whether
 * a result is a QDate or a QDateTime.
 */
#include "platform/data/functions/SqliteJetFunctions.h"
#include "platform/data/functions/VbFunctions.h"
#include "platform/system/Clock.h"

#include <QDate>
#include <QDateTime>
#include <QTest>

#include <initializer_list>
#include <sqlite3.h>

namespace vb = platform::vb;

namespace {

// Both pointers refer to string literals in the tables below. AddSqlRows turns them into QString
// values, so the rows do not depend on the list after the call.
struct SqlCase {
    const char* expression;
    const char* expected;
};

// Each row is "SELECT <expression>" and its single value as text. NULL shows
// as NULL; a REAL shows with 15 significant digits, so 12.0 reads 12.
void AddSqlRows(std::initializer_list<SqlCase> cases) {
    // The column names and types must match the QFETCH calls in VerifySql, because Qt Test looks
    // columns up by name and stops on a type mismatch.
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");
    // The expression also serves as the row's name, so a failure report shows directly which SQL
    // call gave the wrong value.
    for (const SqlCase& c : cases)
        QTest::newRow(c.expression) << QStringLiteral("SELECT ") + QString::fromUtf8(c.expression)
                                    << QString::fromUtf8(c.expected);
}

} // namespace

// Qt Test finds the private slots through the meta-object: initTestCase runs first,
// cleanupTestCase last, and a slot named like another plus "_data" supplies its rows. Renaming one
// slot of such a pair without the other leaves the test without its table, and the QFETCH calls
// then fail.
class TestVbFunctions : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void formatDates_data();
    // The body is the same for the SQL tables: the cases live in the _data slot, and VerifySql
    // reads the current row by itself. A new group of SQL cases needs just another such pair.
    void formatDates() { VerifySql(); }
    void formatNumbersAndText_data();
    void formatNumbersAndText() { VerifySql(); }
    void dateArithmetic_data();
    void dateArithmetic() { VerifySql(); }
    void datePartsAndParsing_data();
    void datePartsAndParsing() { VerifySql(); }
    void conversionsAndDecisions_data();
    void conversionsAndDecisions() { VerifySql(); }
    void text_data();
    void text() { VerifySql(); }
    void numbers_data();
    void numbers() { VerifySql(); }
    void nullPropagation_data();
    void nullPropagation() { VerifySql(); }
    void sqliteOwnFormsStillWork_data();
    void sqliteOwnFormsStillWork() { VerifySql(); }

    void storedDatesReadAsTheGeneralReaderReadsThem_data();
    void storedDatesReadAsTheGeneralReaderReadsThem();

    void clockFunctionsGiveToday();
    void onlyClockFunctionsAreNonDeterministic();

    void toDateValue_data();
    void toDateValue();
    void directCallResultTypes_data();
    void directCallResultTypes();

private:
    // Runs one statement and gives the first column of its first row as text. Failures come back
    // as text starting with "ERROR: ", so a comparison shows SQLite's message instead of an empty
    // value.
    QString Evaluate(const QString& sql);
    void VerifySql();

    // Opened in initTestCase and closed in cleanupTestCase. SQLite keeps application-defined
    // functions per connection, so a second connection would not know the ones registered on this
    // one.
    sqlite3* m_db = nullptr;
};

void TestVbFunctions::initTestCase() {
    // The database lives in memory and vanishes with the connection, so a run leaves no file
    // behind. If opening fails, QCOMPARE returns here and nothing is registered on the handle.
    QCOMPARE(sqlite3_open(":memory:", &m_db), SQLITE_OK);
    platform::RegisterJetFunctions(m_db);
}

void TestVbFunctions::cleanupTestCase() {
    // SQLite refuses to close a connection that still has unfinalized statements, which is why
    // Evaluate finalizes each statement it has prepared before it returns.
    sqlite3_close(m_db);
    m_db = nullptr;
}

QString TestVbFunctions::Evaluate(const QString& sql) {
    sqlite3_stmt* statement = nullptr;
    // The converted bytes need a named variable, because the pointer handed to SQLite must stay
    // valid during the prepare call. The length passed along is in bytes, not in characters.
    const QByteArray utf8 = sql.toUtf8();
    // When preparing fails, SQLite sets the statement to null, so this early return has nothing to
    // finalize. An unknown function or a wrong number of arguments ends up here.
    if (sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &statement, nullptr) != SQLITE_OK)
        return QStringLiteral("ERROR: ") + QString::fromUtf8(sqlite3_errmsg(m_db));
    QString result;
    // Errors raised while a function runs arrive at this step, not at the prepare. A statement
    // that yields no row also takes this branch. The message is read before the statement is
    // finalized, while it still belongs to this step.
    if (sqlite3_step(statement) != SQLITE_ROW) {
        result = QStringLiteral("ERROR: ") + QString::fromUtf8(sqlite3_errmsg(m_db));
    } else {
        // The type is asked for before the value is read, since SQLite's column accessors may
        // convert the value and the type is no longer defined after that. The tables rely on this
        // distinction: a Null reads "NULL", while an empty string reads as nothing.
        switch (sqlite3_column_type(statement, 0)) {
        case SQLITE_NULL:
            result = QStringLiteral("NULL");
            break;
        case SQLITE_INTEGER:
            result = QString::number(sqlite3_column_int64(statement, 0));
            break;
        case SQLITE_FLOAT:
            // Fifteen digits hide binary rounding noise: a REAL of 0.1 + 0.2 shows as 0.3, where
            // 17 digits would show 0.30000000000000004.
            result = QString::number(sqlite3_column_double(statement, 0), 'g', 15);
            break;
        default:
            // The text belongs to the statement and is gone once that is finalized, so it is
            // copied into a QString first.
            result = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
            break;
        }
    }
    sqlite3_finalize(statement);
    return result;
}

void TestVbFunctions::VerifySql() {
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    // The comparison is on text, so an INTEGER 12 and a REAL 12.0 both match "12". Where the
    // storage type matters, a row asks for it with typeof(...).
    QCOMPARE(Evaluate(sql), expected);
}

// Dates in their stored form are read digit by digit, everything else by the
// general reader; a text with a blank before it always goes the general way,
// so each form must give the same parts both ways, through the registered
// functions and through ReadStoredDate.
void TestVbFunctions::storedDatesReadAsTheGeneralReaderReadsThem_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");  // CDate of it
    // The first rows are in the stored form, with leap years, month lengths and the limits of
    // hour, minute and second. For instance, 2000-02-29 exists but 1900-02-29 does not, as a
    // century year is a leap year only when divisible by 400. The later rows are near misses, such
    // as an unpadded month, a T, a fraction or a trailing character, which must not be taken for
    // the stored form.
    const std::initializer_list<std::pair<const char*, const char*>> forms = {
        {"2024-03-07", "2024-03-07"},
        {"2024-03-07 13:45:09", "2024-03-07 13:45:09"},
        {"2024-03-07 00:00:00", "2024-03-07"},
        {"9999-12-31 23:59:59", "9999-12-31 23:59:59"},
        {"2024-02-29", "2024-02-29"},
        {"0100-01-01", "0100-01-01"},
        {"0099-12-31", "NULL"},  // before the first date
        {"2023-02-29", "NULL"},
        {"2000-02-29", "2000-02-29"},
        {"1900-02-29", "NULL"},
        {"2024-12-31", "2024-12-31"},
        {"2024-11-31", "NULL"},
        {"2024-13-01", "NULL"},
        {"2024-00-10", "NULL"},
        {"2024-04-31", "NULL"},
        {"2024-04-00", "NULL"},
        {"2024-03-07 24:00:00", "NULL"},
        {"2024-03-07 23:60:00", "NULL"},
        {"2024-03-07 23:59:60", "NULL"},
        {"2024-3-7", "2024-03-07"},
        {"2024-03-07T13:45:09", "2024-03-07 13:45:09"},
        {"2024-03-07 1:45 PM", "2024-03-07 13:45:00"},
        {"2024-03-07  13:45", "2024-03-07 13:45:00"},
        {"2024-03-07 13:45:09.5", "2024-03-07 13:45:09"},
        {"3/7/2024", "2024-03-07"},
        {"03/07/2024 13:45:09", "2024-03-07 13:45:09"},
        {"7-Mar-24", "2024-03-07"},
        {"#2024-03-07#", "2024-03-07"},
        {"2024-03-07 ", "2024-03-07"},
        {"2024-03-07x", "NULL"},
        {"2024/03/07", "NULL"},
        {"2024-03-07 13:45:0x", "NULL"},
        {"20240307", "NULL"},
        {"abc", "NULL"},
        {"", "NULL"},
    };
    for (const auto& [text, expected] : forms)
        QTest::newRow(text) << QString::fromUtf8(text) << QString::fromUtf8(expected);
}

void TestVbFunctions::storedDatesReadAsTheGeneralReaderReadsThem() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // The text is put between SQL quotes as it stands, so a form added to the table must not
    // contain a single quote.
    QCOMPARE(Evaluate(QStringLiteral("SELECT CDate('%1')").arg(text)), expected);
    // These calls have no expected values of their own. Each is run on the text as it is and on
    // the same text with a blank before it, and the two answers must agree, including NULL for a
    // text that is no date.
    for (const char* call : {"Year(%1)", "Month(%1)", "Day(%1)", "Hour(%1)", "Minute(%1)", "Second(%1)",
                             "Weekday(%1)", "DateValue(%1)", "DateDiff('s', '2000-01-01', %1)",
                             "DateAdd('m', 1, %1)", "Format(%1, 'mm/dd/yyyy hh:nn:ss')", "Int(%1)"}) {
        // Format gives back a text that is no date as it is, blank and all.
        if (expected == QLatin1String("NULL") && QLatin1String(call).startsWith(QLatin1String("Format")))
            continue;
        const QString stored = QString::fromLatin1(call).arg(QStringLiteral("'%1'").arg(text));
        // The blank inside the quotes is what sends the text to the general reader; without it
        // both sides would take the same path and the comparison would prove nothing.
        const QString general = QString::fromLatin1(call).arg(QStringLiteral("' %1'").arg(text));
        QCOMPARE(Evaluate(QStringLiteral("SELECT ") + stored), Evaluate(QStringLiteral("SELECT ") + general));
    }
    QCOMPARE(Evaluate(QStringLiteral("SELECT Year(NULL), Month(NULL), Day(NULL)")), QStringLiteral("NULL"));
    // Only the stored form of a real date is read digit by digit.
    const auto parts = vb::ReadStoredDate(text.toStdString());
    // The stored form is recognised by comparing the text with its own CDate result. "2024-03-07
    // 13:45:09" comes back unchanged and must have parts; "2024-3-7" comes back padded and must
    // not. CDate drops a midnight time, so "2024-03-07 00:00:00" needs the second comparison. For
    // an invalid date the expected text is "NULL", which matches neither.
    QCOMPARE(parts.has_value(), text == expected || text == expected + QStringLiteral(" 00:00:00"));
    if (parts) {
        const QVariant general = vb::ToDateValue(u' ' + text);
        // ToDateValue gives a QDate when the time is midnight and a QDateTime otherwise, so the
        // type decides which conversion to use and whether seconds are expected at all.
        const bool hasTime = general.typeId() == QMetaType::QDateTime;
        QCOMPARE(QDate(parts->year, parts->month, parts->day), hasTime ? general.toDateTime().date() : general.toDate());
        // The parts hold the time as seconds since midnight: 13:45:09 is 13 * 3600 + 45 * 60 + 9 =
        // 49509. A date without a time must give 0.
        QCOMPARE(parts->secs, hasTime ? general.toDateTime().time().msecsSinceStartOfDay() / 1000 : 0);
    }
}

// Week and day numbers count from Sunday. 2021-01-01 was a Friday, so week 1 is just that Friday
// and Saturday, and Tuesday January 5 falls in week 2 as weekday 3. Quoted text and characters
// after a backslash are copied as they are, otherwise the d, a and y of "day" would be read as
// format codes. A text that is no date comes back unchanged, even under a named format.
void TestVbFunctions::formatDates_data() {
    AddSqlRows({
        {"Format('2021-01-05', 'mm/dd/yyyy')", "01/05/2021"},
        {"Format('2021-03-09', 'd/m/yy')", "9/3/21"},
        {"Format('2021-03-09', 'ddd dddd mmm mmmm')", "Tue Tuesday Mar March"},
        {"Format('2021-08-15', '\"Q\"q yyyy')", "Q3 2021"},
        {"Format('2021-01-05', '\"Week\" ww, \\d\\a\\y y, w')", "Week 2, day 5, 3"},
        // m and mm right after an hour are minutes; elsewhere months.
        {"Format('2021-01-05 14:07:09', 'hh:mm:ss')", "14:07:09"},
        {"Format('2021-01-05 14:07:09', 'yyyy-mm-dd hh:mm')", "2021-01-05 14:07"},
        {"Format('2021-01-05 14:07:09', 'h:nn:ss AM/PM')", "2:07:09 PM"},
        {"Format('2021-01-05 00:30:00', 'h:nn am/pm')", "12:30 am"},
        {"Format('2021-01-05 12:00:00', 'hh A/P')", "12 P"},
        // Named formats.
        {"Format('2021-01-05', 'Short Date')", "01/05/2021"},
        {"Format('2021-01-05', 'long date')", "Tuesday, January 05, 2021"},
        {"Format('2021-01-05', 'Medium Date')", "05-Jan-21"},
        {"Format('2021-01-05 14:07:09', 'Long Time')", "2:07:09 PM"},
        {"Format('2021-01-05 09:07:09', 'Medium Time')", "09:07 AM"},
        {"Format('2021-01-05 14:07:09', 'Short Time')", "14:07"},
        {"Format('2021-01-05 14:07:09', 'General Date')", "01/05/2021 2:07:09 PM"},
        {"Format('2021-01-05', 'General Date')", "01/05/2021"},
        // Dates given as US text, as serials, and text that is no date.
        {"Format('1/5/2021 3:04 PM', 'yyyy-mm-dd hh:nn:ss')", "2021-01-05 15:04:00"},
        {"Format('12/31/99', 'yyyy')", "1999"},
        {"Format(44201, 'mm/dd/yyyy')", "01/05/2021"},
        {"Format('hello', 'mm/dd/yyyy')", "hello"},
        {"Format('hello', 'Short Date')", "hello"},
    });
}

// An empty negative section falls back to the first one with a minus sign, so -5 under
// '0.00;;"Zero"' gives -5.00. A comma after the last digit placeholder divides by a thousand:
// 1234567 becomes 1234.567 and shows as 1,235. The 1.005 row guards the decimal rounding: the
// nearest double lies slightly below 1.005, so rounding the binary value would give 1.00 instead
// of 1.01.
void TestVbFunctions::formatNumbersAndText_data() {
    AddSqlRows({
        // Sections: the negative one carries its own sign, the zero one replaces the number.
        {"Format(-1234.5, '$#,##0.00;($#,##0.00)')", "($1,234.50)"},
        {"Format(1234.5, '$#,##0.00;($#,##0.00)')", "$1,234.50"},
        {"Format(0, '0.00;(0.00);\"Zero\"')", "Zero"},
        {"Format(-5, '0.00;;\"Zero\"')", "-5.00"},
        {"Format(-0.5, '0.0;\\m\\i\\n\\u\\s 0.0')", "minus 0.5"},
        // Rounding is half away from zero, on the decimal value.
        {"Format(2.5, '0')", "3"},
        {"Format(-2.5, '0')", "-3"},
        {"Format(0.125, '0.00')", "0.13"},
        {"Format(1.005, '0.00')", "1.01"},
        {"Format(9.999, '0.00')", "10.00"},
        // Placeholders, grouping, scaling, percent, literals, exponent.
        {"Format(5, '000')", "005"},
        {"Format(0.5, '#.##')", ".5"},
        {"Format(0.5, '0.0#')", "0.5"},
        {"Format(1234567, '#,##0')", "1,234,567"},
        {"Format(123, '#,##0')", "123"},
        {"Format(1234567, '#,##0,')", "1,235"},
        {"Format(5551234, '000-0000')", "555-1234"},
        {"Format(0.256, '0.0%')", "25.6%"},
        {"Format(12, '0 \"items\"')", "12 items"},
        {"Format(1234.5, '0.00E+00')", "1.23E+03"},
        {"Format(0.00012, '0.0E-0')", "1.2E-4"},
        // Named number formats.
        {"Format(-1234.5, 'Currency')", "($1,234.50)"},
        {"Format(1234567.891, 'Standard')", "1,234,567.89"},
        {"Format(-3.14159, 'Fixed')", "-3.14"},
        {"Format(0.1234, 'Percent')", "12.34%"},
        {"Format(1234.5, 'General Number')", "1234.5"},
        {"Format(-1, 'Yes/No')", "Yes"},
        {"Format(0, 'Yes/No')", "No"},
        {"Format(-1, 'True/False')", "True"},
        {"Format(0, 'On/Off')", "Off"},
        // Text: numeric text is a number, other text stays as it is.
        {"Format('12.5', '0.00')", "12.50"},
        {"Format('abc', '0.00')", "abc"},
        {"Format('abc', 'Currency')", "abc"},
        {"Format('Smith', '>')", "SMITH"},
        {"Format('ab', '@@@@')", "  ab"},
        {"Format(1234.5)", "1234.5"},
        {"Format(1234.5, '')", "1234.5"},
    });
}

// In DateDiff, "ww" counts the Sundays crossed, so Saturday January 2 to Sunday January 3 is 1,
// while "w" needs seven full days. DateSerial widens a two-digit year before it carries: (99, 13,
// 1) becomes 1999 and then January 2000. In (2021, -1, -1), month -1 is November 2020, its day 0
// is October 31 and day -1 is October 30. Results past year 9999 are NULL.
void TestVbFunctions::dateArithmetic_data() {
    AddSqlRows({
        // Adding months keeps the day when the month has it, else its last day.
        {"DateAdd('m', 1, '2021-01-31')", "2021-02-28"},
        {"DateAdd('m', 1, '2020-01-31')", "2020-02-29"},
        {"DateAdd('m', -13, '2021-03-31')", "2020-02-29"},
        {"DateAdd('yyyy', 1, '2020-02-29')", "2021-02-28"},
        {"DateAdd('q', -1, '2021-05-31')", "2021-02-28"},
        {"DateAdd('d', 1, '12/31/2021')", "2022-01-01"},
        {"DateAdd('ww', 2, '2021-01-05')", "2021-01-19"},
        {"DateAdd('d', 2.5, '2021-01-05')", "2021-01-07"},
        {"DateAdd('h', 25, '2021-01-05 23:30:00')", "2021-01-07 00:30:00"},
        {"DateAdd('n', -30, '2021-01-05 00:15:00')", "2021-01-04 23:45:00"},
        {"DateAdd('s', 86400, '2021-01-05')", "2021-01-06"},
        {"DateAdd('M', 1, '2021-01-05')", "2021-02-05"},
        {"DateAdd('x', 1, '2021-01-05')", "NULL"},
        {"DateAdd('yyyy', 8000, '2021-01-05')", "NULL"},
        // DateDiff counts boundaries crossed, "w" whole weeks.
        {"DateDiff('yyyy', '2020-12-31', '2021-01-01')", "1"},
        {"DateDiff('yyyy', '2021-01-01', '2021-12-31')", "0"},
        {"DateDiff('q', '2021-03-31', '2021-04-01')", "1"},
        {"DateDiff('m', '2021-01-31', '2021-02-01')", "1"},
        {"DateDiff('m', '2021-03-15', '2020-12-15')", "-3"},
        {"DateDiff('d', '2021-01-01 23:00:00', '2021-01-02 01:00:00')", "1"},
        {"DateDiff('d', '2021-03-01', '2021-02-01')", "-28"},
        {"DateDiff('y', '1/5/2021', '2021-01-10')", "5"},
        {"DateDiff('ww', '2021-01-02', '2021-01-03')", "1"},
        {"DateDiff('ww', '2021-01-03', '2021-01-09')", "0"},
        {"DateDiff('w', '2021-01-02', '2021-01-08')", "0"},
        {"DateDiff('w', '2021-01-02', '2021-01-16')", "2"},
        {"DateDiff('h', '2021-01-05 10:59:00', '2021-01-05 11:01:00')", "1"},
        {"DateDiff('n', '2021-01-05 10:00:59', '2021-01-05 10:01:00')", "1"},
        {"DateDiff('s', '2021-01-05', '2021-01-06')", "86400"},
        // DateSerial carries months and days over, and widens two-digit years.
        {"DateSerial(2021, 13, 1)", "2022-01-01"},
        {"DateSerial(2021, 0, 1)", "2020-12-01"},
        {"DateSerial(2021, 3, 0)", "2021-02-28"},
        {"DateSerial(2020, 3, 0)", "2020-02-29"},
        {"DateSerial(2021, -1, -1)", "2020-10-30"},
        {"DateSerial(2021, 1, 400)", "2022-02-04"},
        {"DateSerial(21, 1, 5)", "2021-01-05"},
        {"DateSerial(29, 12, 31)", "2029-12-31"},
        {"DateSerial(30, 1, 1)", "1930-01-01"},
        {"DateSerial(99, 13, 1)", "2000-01-01"},
        {"DateSerial(2021, 40000, 1)", "NULL"},
    });
}

// Two-digit years up to 29 belong to the 2000s and from 30 on to the 1900s. Day 60 for March 1,
// 2021 is 31 + 28 + 1. In the row built with Str, the blank kept for the sign makes the text "
// 3/01/ 2015", so the reader must accept blanks before the month and after a slash.
void TestVbFunctions::datePartsAndParsing_data() {
    AddSqlRows({
        {"Year('1/5/29')", "2029"},
        {"Year('1/5/30')", "1930"},
        {"Month('2021-03-09')", "3"},
        {"Day('3/9/2021')", "9"},
        {"Hour('2021-01-05 14:07:09')", "14"},
        {"Minute('2021-01-05 14:07:09')", "7"},
        {"Second('2021-01-05 14:07:09')", "9"},
        {"Hour('1/5/2021 12:30 AM')", "0"},
        {"Weekday('2021-01-03')", "1"},
        {"Weekday('2021-01-09')", "7"},
        {"DatePart('yyyy', '2021-08-15')", "2021"},
        {"DatePart('q', '2021-08-15')", "3"},
        {"DatePart('y', '2021-03-01')", "60"},
        {"DatePart('w', '2021-01-05')", "3"},
        {"DatePart('ww', '2021-01-02')", "1"},
        {"DatePart('ww', '2021-01-03')", "2"},
        {"DatePart('n', '2021-01-05 14:07:09')", "7"},
        {"DateValue('1/5/2021 10:30 AM')", "2021-01-05"},
        {"CDate('1/5/2021 10:30 PM')", "2021-01-05 22:30:00"},
        {"CDate('2021-01-05T08:09:10')", "2021-01-05 08:09:10"},
        {"CDate(Str(Month('2015-03-07')) || '/01/' || Str(Year('2015-03-07')))", "2015-03-01"},  // blanks from Str
        {"CDate('05-Jan-21')", "2021-01-05"},
        {"CDate('Tuesday, January 05, 2021')", "2021-01-05"},
        {"CDate(44201.5)", "2021-01-05 12:00:00"},
        {"CDate('2/30/2021')", "NULL"},
        {"CDate('Smith')", "NULL"},
        {"Year('Smith')", "NULL"},
        {"Int('2021-01-05 10:30:00')", "2021-01-05"},
    });
}

// The range check comes after the rounding: 32767.5 rounds to the even 32768, which no longer fits
// CInt, while 2147483647.4 rounds down and still fits CLng. '&HFFFF' is read as a signed 16-bit
// number, hence -1. True is -1 here, as JetIsNull(NULL) shows, yet IIf takes any nonzero number as
// true. ISNULL is an operator keyword in SQLite, so the rows call JetIsNull instead.
void TestVbFunctions::conversionsAndDecisions_data() {
    AddSqlRows({
        {"CStr(12.5)", "12.5"},
        {"CStr(-1)", "-1"},
        {"CStr(0.1 + 0.2)", "0.3"},
        {"CStr(1e20)", "1E+20"},
        // CInt and CLng round half to even and refuse what does not fit.
        {"CInt(2.5)", "2"},
        {"CInt(3.5)", "4"},
        {"CInt(-2.5)", "-2"},
        {"CInt('12.5')", "12"},
        {"CInt(32767.5)", "NULL"},
        {"CInt('abc')", "NULL"},
        {"CLng(2147483647.4)", "2147483647"},
        {"CLng(2147483648)", "NULL"},
        {"typeof(CInt(2.5))", "integer"},
        {"CDbl('1,234.5')", "1234.5"},
        {"typeof(CDbl(2))", "real"},
        {"CDbl('2021-01-05')", "44201"},
        {"CDbl('abc')", "NULL"},
        // Val reads the leading number and ignores blanks anywhere.
        {"Val('12abc')", "12"},
        {"Val('abc')", "0"},
        {"Val(' 1 2 3')", "123"},
        {"Val('-1.5e2x')", "-150"},
        {"Val('.5.5')", "0.5"},
        {"Val('&HFF')", "255"},
        {"Val('&HFFFF')", "-1"},
        {"typeof(Val('12'))", "real"},
        {"'[' || Str(5) || ']'", "[ 5]"},
        {"'[' || Str(-5) || ']'", "[-5]"},
        // IIf, Nz and IsNull.
        {"IIf(1, 'yes', 'no')", "yes"},
        {"IIf(-1, 'yes', 'no')", "yes"},
        {"IIf(0, 'yes', 'no')", "no"},
        {"IIf(NULL, 'yes', 'no')", "no"},
        {"IIf('True', 'yes', 'no')", "yes"},
        {"IIf('2', 'yes', 'no')", "yes"},
        {"IIf('0', 'yes', 'no')", "no"},
        {"IIf('abc', 'yes', 'no')", "no"},
        {"IIf(JetIsNull(NULL), 'empty', 'value')", "empty"},
        {"IIf(JetIsNull(''), 'empty', 'value')", "value"},
        {"JetIsNull(NULL)", "-1"},
        {"JetIsNull(0)", "0"},
        {"Nz(NULL)", ""},
        {"typeof(Nz(NULL))", "text"},
        {"Nz(NULL, 0)", "0"},
        {"Nz(5, 0)", "5"},
    });
}

// Positions start at 1, and InStr counts from the start of the text even when the search begins
// later: searching 'abcabcabc' from 5 finds 7. Replace returns the text from its start position
// onward, so 'aaa' from 2 gives "bb", not "abb". The arguments after that are the count, with -1
// for no limit, and the comparison, with 0 for case-sensitive. Trim removes blanks but keeps a
// tab, which is why that length is 2.
void TestVbFunctions::text_data() {
    AddSqlRows({
        // LEFT and RIGHT are join keywords to SQLite and must be quoted.
        {"\"Left\"('abcdef', 2)", "ab"},
        {"\"Right\"('abcdef', 2)", "ef"},
        {"\"Left\"('ab', 5)", "ab"},
        {"\"Left\"(12345, 2)", "12"},
        {"\"Left\"('ab', -1)", "NULL"},
        {"Mid('abcdef', 2, 3)", "bcd"},
        {"Mid('abcdef', 3)", "cdef"},
        {"Mid('abc', 5)", ""},
        {"Mid('abc', 0)", "NULL"},
        {"Len('abc')", "3"},
        {"Len(12345)", "5"},
        {"'[' || Trim('  a b  ') || ']'", "[a b]"},
        {"'[' || LTrim('  a b  ') || ']'", "[a b  ]"},
        {"'[' || RTrim('  a b  ') || ']'", "[  a b]"},
        {"Len(Trim(char(9) || 'a '))", "2"},
        {"UCase('abc')", "ABC"},
        {"LCase('AbC')", "abc"},
        // InStr and Replace compare text case-insensitively unless told otherwise.
        {"InStr('Hello World', 'WORLD')", "7"},
        {"InStr(5, 'abcabcabc', 'ABC')", "7"},
        {"InStr('abc', 'x')", "0"},
        {"InStr('abc', '')", "1"},
        {"InStr('', 'a')", "0"},
        {"InStr(1, 'abc', 'B', 0)", "0"},
        {"InStr(1, 'abc', 'b', 0)", "2"},
        {"InStr(0, 'abc', 'b')", "NULL"},
        {"'[' || Space(3) || ']'", "[   ]"},
        {"String(3, 'xyz')", "xxx"},
        {"String(3, 65)", "AAA"},
        {"Replace('Hello hello HELLO', 'hello', 'bye')", "bye bye bye"},
        {"Replace('aaa', 'a', 'b', 2)", "bb"},
        {"Replace('aaa', 'a', 'b', 1, 2)", "bba"},
        {"Replace('aAa', 'a', 'b', 1, -1, 0)", "bAb"},
        {"Replace('abc', '', 'x')", "abc"},
        // The $ forms give an empty string where the plain ones give Null.
        {"Format$(NULL, '0.00')", ""},
        {"Mid$(NULL, 1)", ""},
        {"UCase$('abc')", "ABC"},
    });
}

// Int goes down to the next lower whole number and Fix cuts toward zero, so they differ only for
// negative fractions: -2.5 gives -3 and -2. Round takes ties to the even digit, unlike Format:
// 0.125 to two places is 0.12 here and 0.13 there. Both 0.125 and 0.375 are exact in binary, so
// these rows are true ties.
void TestVbFunctions::numbers_data() {
    AddSqlRows({
        {"Abs(-3.5)", "3.5"},
        {"Abs('-7')", "7"},
        {"Int(-2.5)", "-3"},
        {"Fix(-2.5)", "-2"},
        {"Int(2.7)", "2"},
        {"Fix('3.9')", "3"},
        {"Int(-7)", "-7"},
        // Round is banker's rounding.
        {"Round(2.5)", "2"},
        {"Round(3.5)", "4"},
        {"Round(-2.5)", "-2"},
        {"Round(2.51)", "3"},
        {"Round(0.125, 2)", "0.12"},
        {"Round(0.375, 2)", "0.38"},
        {"Round(12.5, -1)", "NULL"},
        {"Sgn(-4)", "-1"},
        {"Sgn(0)", "0"},
        {"Sgn(0.1)", "1"},
        {"Sgn('x')", "NULL"},
    });
}

// A Null argument makes the result Null instead of raising an error or counting as 0 or an empty
// text. The exception in this table is Format with a fourth section, which supplies the text for
// Null. The IIf and Nz rows check that a Null chosen as the result is passed on as it is.
void TestVbFunctions::nullPropagation_data() {
    AddSqlRows({
        {"Format(NULL, '0.00')", "NULL"},
        {"Format(NULL, 'Short Date')", "NULL"},
        {"Format(NULL, '0;0;0;\"none\"')", "none"},
        {"DateAdd('d', 1, NULL)", "NULL"},
        {"DateAdd('d', NULL, '2021-01-05')", "NULL"},
        {"DateDiff('d', NULL, '2021-01-05')", "NULL"},
        {"DatePart('d', NULL)", "NULL"},
        {"DateSerial(NULL, 1, 1)", "NULL"},
        {"DateValue(NULL)", "NULL"},
        {"Year(NULL)", "NULL"},
        {"CStr(NULL)", "NULL"},
        {"CInt(NULL)", "NULL"},
        {"CDbl(NULL)", "NULL"},
        {"Val(NULL)", "NULL"},
        {"Str(NULL)", "NULL"},
        {"Mid(NULL, 1)", "NULL"},
        {"\"Left\"(NULL, 1)", "NULL"},
        {"Len(NULL)", "NULL"},
        {"Trim(NULL)", "NULL"},
        {"UCase(NULL)", "NULL"},
        {"InStr(NULL, 'a')", "NULL"},
        {"InStr('a', NULL)", "NULL"},
        {"Replace(NULL, 'a', 'b')", "NULL"},
        {"Abs(NULL)", "NULL"},
        {"Int(NULL)", "NULL"},
        {"Round(NULL)", "NULL"},
        {"Sgn(NULL)", "NULL"},
        {"IIf(1, NULL, 'x')", "NULL"},
        {"Nz(NULL, NULL)", "NULL"},
    });
}

// SQLite looks functions up by name without regard to case, together with the number of arguments.
// Date and date, or Trim and trim, are therefore the same name, and registering one with too broad
// an argument count would replace SQLite's own form. These rows call the built-in forms with
// modifiers or a set of characters to trim.
void TestVbFunctions::sqliteOwnFormsStillWork_data() {
    AddSqlRows({
        {"date('2021-01-05', '+1 day')", "2021-01-06"},
        {"date('2021-01-31', 'start of month')", "2021-01-01"},
        {"trim('xxhixx', 'x')", "hi"},
        {"ltrim('xxhi', 'x')", "hi"},
        {"abs(-3)", "3"},
    });
}

void TestVbFunctions::clockFunctionsGiveToday() {
    // Statements read the system's clock as a server database does, whatever
    // the program's clock is set to.
    const platform::ScopedClock programClock(QDateTime(QDate(2001, 1, 1), QTime(12, 0)));
    // The day is read before and after the queries, because midnight may pass in between; either
    // day is then a correct answer.
    const QString before = QDate::currentDate().toString(Qt::ISODate);
    const QString today = Evaluate(QStringLiteral("SELECT Date()"));
    const QString now = Evaluate(QStringLiteral("SELECT Now()"));
    const QString after = QDate::currentDate().toString(Qt::ISODate);

    QVERIFY2(today == before || today == after, qPrintable(today));
    // The time of Now() cannot be predicted, so its text is parsed back and only the day is
    // compared, with DateValue dropping the time.
    const QVariant parsedNow = vb::ToDateValue(now);
    QVERIFY2(!vb::IsNull(parsedNow), qPrintable(now));
    const QString nowDay = vb::ToIsoText(vb::DateValue(parsedNow));
    QVERIFY2(nowDay == before || nowDay == after, qPrintable(now));
}

void TestVbFunctions::onlyClockFunctionsAreNonDeterministic() {
    // SQLite refuses non-deterministic functions in index expressions.
    QCOMPARE(Evaluate(QStringLiteral("SELECT 1")), QStringLiteral("1"));
    // sqlite3_exec stores an allocated message here on failure, and the caller must release it
    // with sqlite3_free.
    char* error = nullptr;
    QCOMPARE(sqlite3_exec(m_db, "CREATE TABLE clients (name TEXT, born TEXT)", nullptr, nullptr, &error),
             SQLITE_OK);
    // Both functions must be registered as deterministic for this index to be created, so losing
    // that flag on either one fails here.
    QCOMPARE(sqlite3_exec(m_db, "CREATE INDEX by_name ON clients (UCase(name), Year(born))", nullptr,
                          nullptr, &error),
             SQLITE_OK);
    // Now() is nested inside DateDiff, which is itself deterministic; one non-deterministic call
    // anywhere in the expression is enough for SQLite to refuse the index.
    QVERIFY(sqlite3_exec(m_db, "CREATE INDEX by_age ON clients (DateDiff('yyyy', born, Now()))",
                         nullptr, nullptr, &error)
            != SQLITE_OK);
    sqlite3_free(error);
    // Cleared after the release so that the pointer does not refer to freed memory before the next
    // call sets it.
    error = nullptr;
    QVERIFY(sqlite3_exec(m_db, "CREATE INDEX by_today ON clients (Date())", nullptr, nullptr, &error)
            != SQLITE_OK);
    sqlite3_free(error);
    // The connection is shared with the other tests, so the table is removed again; its index goes
    // with it.
    QCOMPARE(sqlite3_exec(m_db, "DROP TABLE clients", nullptr, nullptr, nullptr), SQLITE_OK);
}

// Numbers are serials, counted in days from 1899-12-30, but text holding just a number, such as
// "12", is no date. A time alone gets day 0. For a negative serial the fraction still counts
// forward within the day: -1.25 is December 29 at 06:00, not December 28 at 18:00. "13/1/2021" is
// refused rather than read with day and month swapped, and 3e6 days lies beyond year 9999.
void TestVbFunctions::toDateValue_data() {
    QTest::addColumn<QVariant>("input");
    QTest::addColumn<QString>("expected");  // storage text; empty when not a date

    QTest::newRow("QDate") << QVariant(QDate(2021, 1, 5)) << "2021-01-05";
    QTest::newRow("QDateTime")
        << QVariant(QDateTime(QDate(2021, 1, 5), QTime(10, 30))) << "2021-01-05 10:30:00";
    QTest::newRow("QDateTime at midnight")
        << QVariant(QDateTime(QDate(2021, 1, 5), QTime(0, 0))) << "2021-01-05";
    QTest::newRow("ISO") << QVariant("2021-01-05") << "2021-01-05";
    QTest::newRow("ISO unpadded") << QVariant("2021-1-5") << "2021-01-05";
    QTest::newRow("ISO with T") << QVariant("2021-01-05T10:30:15") << "2021-01-05 10:30:15";
    QTest::newRow("ISO without seconds") << QVariant("2021-01-05 10:30") << "2021-01-05 10:30:00";
    QTest::newRow("US") << QVariant("1/5/2021") << "2021-01-05";
    QTest::newRow("US PM") << QVariant("01/05/2021 10:30 PM") << "2021-01-05 22:30:00";
    QTest::newRow("US 12 AM") << QVariant("1/5/2021 12:15 am") << "2021-01-05 00:15:00";
    QTest::newRow("US 12 PM") << QVariant("1/5/2021 12:15:30 PM") << "2021-01-05 12:15:30";
    QTest::newRow("US 24-hour") << QVariant("1/5/2021 17:45") << "2021-01-05 17:45:00";
    QTest::newRow("year 29") << QVariant("1/5/29") << "2029-01-05";
    QTest::newRow("year 30") << QVariant("1/5/30") << "1930-01-05";
    QTest::newRow("year 00") << QVariant("2/29/00") << "2000-02-29";
    QTest::newRow("year 99") << QVariant("12/31/99") << "1999-12-31";
    QTest::newRow("literal") << QVariant("#1/5/2021#") << "2021-01-05";
    QTest::newRow("medium date") << QVariant("05-Jan-21") << "2021-01-05";
    QTest::newRow("long date") << QVariant("Tuesday, January 05, 2021") << "2021-01-05";
    QTest::newRow("time alone") << QVariant("10:30:00") << "1899-12-30 10:30:00";
    QTest::newRow("serial 0") << QVariant(0.0) << "1899-12-30";
    QTest::newRow("serial int") << QVariant(qlonglong(44201)) << "2021-01-05";
    QTest::newRow("serial time") << QVariant(44201.75) << "2021-01-05 18:00:00";
    QTest::newRow("serial negative") << QVariant(-1.25) << "1899-12-29 06:00:00";
    QTest::newRow("Feb 30") << QVariant("2/30/2021") << "";
    QTest::newRow("month 13") << QVariant("13/1/2021") << "";
    QTest::newRow("ISO month 13") << QVariant("2021-13-01") << "";
    QTest::newRow("hour 25") << QVariant("1/5/2021 25:00") << "";
    QTest::newRow("13 PM") << QVariant("1/5/2021 13:00 PM") << "";
    QTest::newRow("trailing junk") << QVariant("1/5/2021 x") << "";
    QTest::newRow("word") << QVariant("abc") << "";
    QTest::newRow("number text") << QVariant("12") << "";
    QTest::newRow("empty") << QVariant("") << "";
    QTest::newRow("null") << QVariant() << "";
    QTest::newRow("serial too large") << QVariant(3e6) << "";
}

void TestVbFunctions::toDateValue() {
    QFETCH(QVariant, input);
    QFETCH(QString, expected);

    const QVariant value = vb::ToDateValue(input);
    // ToIsoText gets the raw input here, so it must do the same conversion as ToDateValue by
    // itself and give an empty text for what is no date.
    QCOMPARE(vb::ToIsoText(input), expected.isEmpty() ? QString() : expected);
    if (expected.isEmpty()) {
        QVERIFY(vb::IsNull(value));
        return;
    }
    // A date at midnight is a QDate, anything with a time a QDateTime.
    const bool hasTime = expected.contains(QLatin1Char(' '));
    // The blank between date and time in the expected text tells which type is due, so a new row
    // needs no extra column for it.
    QCOMPARE(value.typeId(), hasTime ? QMetaType::QDateTime : QMetaType::QDate);
    // Converting the already converted value must give the same text as the raw input did.
    QCOMPARE(vb::ToIsoText(value), expected);
}

// The functions are called while the rows are being built, so a crash in one of them shows up in
// this slot and not under the row's name.
void TestVbFunctions::directCallResultTypes_data() {
    QTest::addColumn<QVariant>("actual");
    QTest::addColumn<QVariant>("expected");

    const QDate jan5(2021, 1, 5);
    QTest::newRow("DateAdd months gives a QDate")
        << vb::DateAdd("m", 1, QDate(2021, 1, 31)) << QVariant(QDate(2021, 2, 28));
    // The expected value is in UTC because QDateTime compares moments in time: a local 01:00 would
    // differ from the result on a machine in another time zone.
    QTest::newRow("DateAdd hours gives a QDateTime")
        << vb::DateAdd("h", 1, jan5) << QVariant(QDateTime(jan5, QTime(1, 0), Qt::UTC));
    QTest::newRow("DateSerial") << vb::DateSerial(2021, 13, 1) << QVariant(QDate(2022, 1, 1));
    QTest::newRow("DateValue drops the time")
        << vb::DateValue(QDateTime(jan5, QTime(10, 30))) << QVariant(jan5);
    QTest::newRow("CStr date") << vb::CStr(jan5) << QVariant("1/5/2021");
    QTest::newRow("CStr date and time")
        << vb::CStr(QDateTime(jan5, QTime(10, 30))) << QVariant("1/5/2021 10:30:00 AM");
    QTest::newRow("CStr time alone") << vb::CStr(QTime(22, 5)) << QVariant("10:05:00 PM");
    QTest::newRow("CStr bool") << vb::CStr(true) << QVariant("True");
    QTest::newRow("Format QDate") << vb::Format(jan5, "Medium Date") << QVariant("05-Jan-21");
    // Under a number format a date stands for its serial, so January 5, 2021 shows as 44201.00
    // rather than as a date.
    QTest::newRow("Format date as number") << vb::Format(jan5, "0.00") << QVariant("44201.00");
    QTest::newRow("CInt") << vb::CInt(2.5) << QVariant(2);
    QTest::newRow("CLng of a date") << vb::CLng(jan5) << QVariant(44201);
    QTest::newRow("IsNullJet") << vb::IsNullJet(QVariant()) << QVariant(true);
    QTest::newRow("Nz without default") << vb::Nz(QVariant()) << QVariant(QString(""));
    QTest::newRow("Int of a date and time")
        << vb::Int(QDateTime(jan5, QTime(23, 59))) << QVariant(jan5);
    // 18:00 is three quarters of a day, so the serial is 44201.75. That fraction is exact in
    // binary, and the way back gives the same second without rounding.
    QTest::newRow("serial round trip")
        << vb::FromDateSerial(vb::ToDateSerial(jan5, QTime(18, 0)))
        << QVariant(QDateTime(jan5, QTime(18, 0), Qt::UTC));
}

void TestVbFunctions::directCallResultTypes() {
    QFETCH(QVariant, actual);
    QFETCH(QVariant, expected);
    // The type is compared separately because QVariant holds numbers of different types equal,
    // such as an int 2 and a double 2.0; the values alone would not reveal a wrong result type.
    QCOMPARE(actual.typeId(), expected.typeId());
    QCOMPARE(actual, expected);
}

// The tests need no windows, so this main creates a QCoreApplication and runs without a display.
// The moc file is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_GUILESS_MAIN(TestVbFunctions)
#include "tst_vbfunctions.moc"
