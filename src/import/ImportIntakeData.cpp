#include "import/ImportIntakeData.h"

#include "import/ImportLookups.h"
#include "import/ImportRows.h"
#include "platform/data/recordset/Command.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "platform/data/older/OlderDatabase.h"
#include "platform/data/recordset/Recordset.h"
#include "rules/ImportErrors.h"
#include "state/RecordContext.h"
#include "state/SignedInUser.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>

using platform::Connection;
using platform::DataError;
using platform::OlderDatabase;
using platform::OlderRow;
using platform::Recordset;

namespace {

// The widths of ErrorTable's SocSecNo and ErrorValue columns.
constexpr int kLoggedNumberWidth = 20;
constexpr int kLoggedValueWidth = 255;

// The run's error log: each row under the number of the older client being
// imported, passed by the run (the program's current client is not used to
// carry it); a long older text is logged as far as ErrorTable holds it, so
// logging never fails the run. The rows go in as the run's other rows do,
// by a statement prepared once, or a few hundred a statement on a server:
// thousands of them in a large run.
class RunLog {
public:
    explicit RunLog(Connection& data) : m_errors(data, QStringLiteral("ErrorTable")) {}
    void SetClient(const QString& number) { m_number = number.left(kLoggedNumberWidth); }
    void operator()(qint16 code, const QString& field, const QVariant& value)
    {
        const bool longText = value.typeId() == QMetaType::QString && value.toString().size() > kLoggedValueWidth;
        m_errors.AddNew();
        m_errors.SetValue(QStringLiteral("SocSecNo"), m_number);
        m_errors.SetValue(QStringLiteral("ErrorCode"), code);
        m_errors.SetValue(QStringLiteral("ErrorField"), field);
        m_errors.SetValue(QStringLiteral("ErrorValue"), longText ? QVariant(value.toString().left(kLoggedValueWidth)) : value);
        m_errors.Update();
    }
    // Sends the log rows still waiting.
    void Flush() { m_errors.Flush(); }
    ImportErrorLog Log()
    {
        return [this](qint16 code, const QString& field, const QVariant& value) { (*this)(code, field, value); };
    }

private:
    ImportTable m_errors;
    QString m_number;
};

QString Text(const QVariant& value) { return value.isValid() && !value.isNull() ? value.toString() : QString(); }

long long CountOf(Connection& data, const QString& table, const QString& sql, const QVariantList& parameters = {})
{
    Recordset rs;
    rs.Open(data.LockingRead(table, sql), data, platform::adOpenStatic, platform::adLockReadOnly, parameters);
    return rs.Eof() ? 0 : rs.Value(0).toLongLong();
}

bool StoredAsAdministrator(Connection& data)
{
    Recordset rs;
    rs.Open(data.LockingRead(QStringLiteral("UserNames"), QStringLiteral("SELECT UserType FROM UserNames WHERE ID = ?")),
            data, platform::adOpenStatic, platform::adLockReadOnly, {qlonglong(gUserID)});
    return !rs.Eof() && UserTypeOf(rs.Value(0).toInt()) == UserType::Administrator;
}

// Tables of this program's own data database beside Intake: its users,
// its settings row and the import's own error log.
constexpr std::array<const char*, 3> kOwnTables = {"UserNames", "INIFile", "ErrorTable"};

// Why the older file cannot be imported as it stands; empty when it can.
QString OlderFileRefusal(const OlderDatabase& older)
{
    if (!older.Tables().contains(QStringLiteral("Intake"), Qt::CaseInsensitive))
        return QStringLiteral("The selected database has no Intake table.");
    const QStringList missing = older.MissingColumns(QStringLiteral("Intake"), OlderColumnsRead());
    // This program's own data database (its users beside today's clients)
    // is no older client database: it is said so, not its columns listed.
    const QStringList tables = older.Tables();
    const bool ownDatabase = std::all_of(kOwnTables.begin(), kOwnTables.end(), [&](const char* table) {
        return tables.contains(QLatin1String(table), Qt::CaseInsensitive);
    });
    if (!missing.isEmpty() && ownDatabase)
        return QStringLiteral("The selected database is already this program's own data database, not an older client "
                              "database.  Choose the older program's database.");
    if (!missing.isEmpty())
        return QStringLiteral("The Intake table of the selected database lacks the columns: ")
            + missing.join(QStringLiteral(", ")) + u'.';
    return {};
}

// An older client is imported when its number is up to nine digits, not all
// zeros, and no other older client has it, and when it has a first and a last
// name; the others are logged with the client's name (the number is the
// log's own column) and not imported.
constexpr qint16 kNumberNotNineCharacters = 1;
constexpr qint16 kNumberRepeated = 20;
constexpr qint16 kNumberNotDigits = 21;
constexpr qint16 kNameMissing = 25;

bool AllDigits(const QString& text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// An older client's Social Security number as it is imported. The program
// keys clients by the nine-digit number, so a shorter number of digits gets
// its leading zeros back: a numeric column lost them (12345678 is
// 012-34-5678), and a text column may have been filled from one. A number
// kept as an older form's input mask wrote it ("123-45-6789", or with
// blanks) is its nine digits. Anything else is taken as its text.
struct ImportNumber {
    QString number;
    bool rewritten = false;  // a text given its zeros or stripped of its dashes (logged, code 1)
};

ImportNumber NumberOf(const QVariant& older)
{
    const bool numeric = older.isValid() && !older.isNull() && older.typeId() != QMetaType::QString
        && older.typeId() != QMetaType::QByteArray && older.canConvert<qlonglong>();
    if (numeric) {
        bool read = false;
        const double value = older.toDouble(&read);
        if (read && value >= 0 && value < 1e9 && value == std::floor(value))
            return {QStringLiteral("%1").arg(qlonglong(value), 9, 10, QLatin1Char('0')), false};
    }
    const QString text = Text(older);
    if (text.size() < 9 && AllDigits(text))
        return {text.rightJustified(9, u'0'), true};
    static const QRegularExpression masked(QStringLiteral("^\\s*(\\d{3})[- ](\\d{2})[- ](\\d{4})\\s*$"));
    if (const QRegularExpressionMatch match = masked.match(text); match.hasMatch())
        return {match.captured(1) + match.captured(2) + match.captured(3), true};
    return {text, false};
}

QHash<QString, int> CountNumbers(const std::vector<OlderRow>& rows)
{
    QHash<QString, int> counts;
    for (const OlderRow& row : rows)
        ++counts[NumberOf(row.Value(QStringLiteral("SocSecNo"))).number];
    return counts;
}

bool Named(const OlderRow& row, const char* column)
{
    return !Text(row.Value(QLatin1String(column))).trimmed().isEmpty();
}

// The code why the client NUMBER of ROW is not imported; 0 when it is. The
// client lists show "Last, First": a client without both could not be opened.
qint16 Refusal(const OlderRow& row, const QString& number, const QHash<QString, int>& counts)
{
    if (!AllDigits(number) || number.size() > 9 || number == QLatin1String("000000000"))
        return kNumberNotDigits;
    if (counts.value(number) != 1)
        return kNumberRepeated;
    if (!Named(row, "FirstName") || !Named(row, "LastName"))
        return kNameMissing;
    return 0;
}

QString FullName(const OlderRow& row)
{
    return Text(row.Value(QStringLiteral("FirstName"))) + u' ' + Text(row.Value(QStringLiteral("LastName")));
}

// Code 10 for every older client whose first and last name, compared without
// regard to case, another older client has too; in name order.
void LogDuplicateNames(const std::vector<OlderRow>& rows, RunLog& log)
{
    std::vector<std::pair<QString, const OlderRow*>> named;  // folded "first<US>last", row
    QHash<QString, int> counts;
    for (const OlderRow& row : rows) {
        const QVariant first = row.Value(QStringLiteral("FirstName"));
        const QVariant last = row.Value(QStringLiteral("LastName"));
        if (!first.isValid() || !last.isValid())
            continue;  // a missing name matches no other
        const QString key = first.toString().toCaseFolded() + u'\x1f' + last.toString().toCaseFolded();
        ++counts[key];
        named.emplace_back(key, &row);
    }
    std::stable_sort(named.begin(), named.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [key, row] : named) {
        if (counts.value(key) < 2)
            continue;
        log.SetClient(NumberOf(row->Value(QStringLiteral("SocSecNo"))).number);
        log(10, QStringLiteral("SocSecNo"), FullName(*row));
    }
}

void EmptyTables(Connection& data)
{
    for (const char* table : {"Intake", "Employers", "Technology", "ErrorTable", "Income"})
        data.Execute(QStringLiteral("DELETE FROM ") + QLatin1String(table));
}

// The run's tables, opened once they are emptied, and its error log.
struct RunTables {
    explicit RunTables(Connection& data)
        : intake(data, QStringLiteral("Intake")), employers(data, QStringLiteral("Employers")),
          technology(data, QStringLiteral("Technology")), income(data, QStringLiteral("Income"))
    {
        gImportErrorRecordset.Close();
        gImportErrorRecordset.Open(QStringLiteral("ErrorTable"), data, platform::adOpenDynamic, platform::adLockPessimistic);
    }
    ImportTable intake, employers, technology, income;

    // Sends the rows still waiting, before the run commits.
    void Flush()
    {
        for (ImportTable* table : {&intake, &employers, &technology, &income})
            table->Flush();
    }
};

// Each column of the new Intake that the older table lacks, logged once.
void LogMissingColumns(const OlderDatabase& older, const ImportTable& intake, RunLog& log)
{
    log.SetClient(QString());
    for (const QString& column : older.MissingColumns(QStringLiteral("Intake"), IntakeColumnsCopiedByName(intake)))
        log(kOlderColumnMissing, column, QVariant());
}

void ImportClient(const OlderRow& row, const QString& number, ImportTargets& to)
{
    AddCurrentJob(row, number, to);
    AddPreviousJob(row, number, to);
    AddTechnology(row, number, to, 1);
    AddTechnology(row, number, to, 2);
    AddIncome(row, number, to);
    AddIntake(row, number, to);
}

// Walks the older clients; returns the number of the last client imported
// (empty when none was).
QString Walk(Connection& data, const std::vector<OlderRow>& rows, RunTables& tables, RunLog& log,
             const ImportStatus& status)
{
    const QHash<QString, int> numbers = CountNumbers(rows);
    ImportLookups lookups(data, log.Log());
    ImportTargets to{tables.intake, tables.employers, tables.technology, tables.income, lookups, log.Log()};
    QString lastImported;
    for (const OlderRow& row : rows) {
        if (status)
            status(QStringLiteral("Importing Data for '") + FullName(row) + QStringLiteral("'..."));
        const QVariant older = row.Value(QStringLiteral("SocSecNo"));
        const ImportNumber number = NumberOf(older);
        log.SetClient(number.number);
        if (const qint16 refusal = Refusal(row, number.number, numbers); refusal != 0) {
            log(refusal, QStringLiteral("SocSecNo"), FullName(row));
            continue;
        }
        if (number.rewritten)
            log(kNumberNotNineCharacters, QStringLiteral("SocSecNo"), older);
        ImportClient(row, number.number, to);
        lastImported = number.number;
    }
    return lastImported;
}

QString Import(Connection& data, const OlderDatabase& older, const std::vector<OlderRow>& rows,
               const ImportStatus& status)
{
    EmptyTables(data);
    RunTables tables(data);
    RunLog log(data);
    LogMissingColumns(older, tables.intake, log);
    LogDuplicateNames(rows, log);
    const QString lastImported = Walk(data, rows, tables, log, status);
    tables.Flush();
    log.Flush();
    return lastImported;
}

} // namespace
QString OlderClientDatabaseName() { return QStringLiteral("IntakeDB.mdb"); }

QString ImportNotAllowed(Connection& data)
{
    if (SignedInUserType() != UserType::Administrator || !StoredAsAdministrator(data))
        return QStringLiteral("Only an administrator can import client records.");
    if (CountOf(data, QStringLiteral("Intake"), QStringLiteral("SELECT COUNT(SocSecNo) AS RCnt FROM Intake")) != 0)
        return QStringLiteral("The database already holds client records: records are imported into an empty "
                              "database only.");
    return {};
}

QString ImportOlderClients(Connection& data, const OlderDatabase& older, const ImportStatus& status)
{
    if (QString refusal = OlderFileRefusal(older); !refusal.isEmpty())
        return refusal;
    const std::vector<OlderRow> rows = older.Rows(QStringLiteral("Intake"), {QStringLiteral("SocSecNo")});
    data.BeginTrans();
    try {
        // Another workstation may have added clients, or changed this user,
        // since the command was offered.
        if (QString refusal = ImportNotAllowed(data); !refusal.isEmpty()) {
            data.RollbackTrans();
            return refusal;
        }
        const QString lastImported = Import(data, older, rows, status);
        data.CommitTrans();
        // The clients before the run are gone: the current client is the
        // last one imported.
        gCurrentSocSecNo = lastImported;
    } catch (...) {
        data.RollbackTrans();
        // The error log holds rows that are no longer there.
        gImportErrorRecordset.Close();
        throw;
    }
    return {};
}
