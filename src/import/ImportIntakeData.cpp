#include "import/ImportIntakeData.h"

#include "import/ImportLookups.h"
#include "import/ImportRows.h"
#include "platform/data/Command.h"
#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "platform/data/OlderDatabase.h"
#include "platform/data/Recordset.h"
#include "rules/ImportErrors.h"
#include "state/RecordContext.h"
#include "state/SignedInUser.h"

#include <QHash>

#include <algorithm>

using platform::Connection;
using platform::DataError;
using platform::OlderDatabase;
using platform::OlderRow;
using platform::Recordset;

namespace {

// The widths of ErrorTable's SocSecNo and ErrorValue columns.
constexpr int kLoggedNumberWidth = 20;
constexpr int kLoggedValueWidth = 255;

// The log the row builders and converters write through: a long older text
// is logged as far as ErrorTable holds it, so logging never fails the run.
void Log(qint16 code, const QString& field, const QVariant& value)
{
    const bool longText = value.typeId() == QMetaType::QString && value.toString().size() > kLoggedValueWidth;
    LogImportError(code, field, longText ? QVariant(value.toString().left(kLoggedValueWidth)) : value);
}

void SetCurrentClient(const QString& number) { gCurrentSocSecNo = number.left(kLoggedNumberWidth); }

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

// Why the older file cannot be imported as it stands; empty when it can.
QString OlderFileRefusal(const OlderDatabase& older)
{
    if (!older.Tables().contains(QStringLiteral("Intake"), Qt::CaseInsensitive))
        return QStringLiteral("The selected database has no Intake table.");
    const QStringList missing = older.MissingColumns(QStringLiteral("Intake"), OlderColumnsRead());
    if (!missing.isEmpty())
        return QStringLiteral("The Intake table of the selected database lacks the columns: ")
            + missing.join(QStringLiteral(", ")) + u'.';
    return {};
}

// An older client is imported only when its number is nine digits, not all
// zeros, and no other older client has it; the others are logged with the
// client's name (the number is the log's own column) and not imported.
constexpr qint16 kNumberNotNineCharacters = 1;
constexpr qint16 kNumberRepeated = 20;
constexpr qint16 kNumberNotDigits = 21;

QHash<QString, int> CountNumbers(const std::vector<OlderRow>& rows)
{
    QHash<QString, int> counts;
    for (const OlderRow& row : rows)
        ++counts[Text(row.Value(QStringLiteral("SocSecNo")))];
    return counts;
}

// The code why NUMBER is not imported; 0 when it is.
qint16 NumberRefusal(const QString& number, const QHash<QString, int>& counts)
{
    if (number.size() != 9)
        return kNumberNotNineCharacters;
    const bool digits = std::all_of(number.begin(), number.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!digits || number == QLatin1String("000000000"))
        return kNumberNotDigits;
    return counts.value(number) == 1 ? 0 : kNumberRepeated;
}

QString FullName(const OlderRow& row)
{
    return Text(row.Value(QStringLiteral("FirstName"))) + u' ' + Text(row.Value(QStringLiteral("LastName")));
}

// Code 10 for every older client whose first and last name, compared without
// regard to case, another older client has too; in name order.
void LogDuplicateNames(const std::vector<OlderRow>& rows)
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
        SetCurrentClient(Text(row->Value(QStringLiteral("SocSecNo"))));
        Log(10, QStringLiteral("SocSecNo"), FullName(*row));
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
};

// Each column of the new Intake that the older table lacks, logged once.
void LogMissingColumns(const OlderDatabase& older, const ImportTable& intake)
{
    SetCurrentClient(QString());
    for (const QString& column : older.MissingColumns(QStringLiteral("Intake"), IntakeColumnsCopiedByName(intake)))
        Log(kOlderColumnMissing, column, QVariant());
}

void ImportClient(const OlderRow& row, ImportTargets& to)
{
    AddCurrentJob(row, to);
    AddPreviousJob(row, to);
    AddTechnology(row, to, 1);
    AddTechnology(row, to, 2);
    AddIncome(row, to);
    AddIntake(row, to);
}

void Walk(Connection& data, const std::vector<OlderRow>& rows, RunTables& tables, const ImportStatus& status)
{
    const QHash<QString, int> numbers = CountNumbers(rows);
    ImportLookups lookups(data, Log);
    ImportTargets to{tables.intake, tables.employers, tables.technology, tables.income, lookups, Log};
    for (const OlderRow& row : rows) {
        if (status)
            status(QStringLiteral("Importing Data for '") + FullName(row) + QStringLiteral("'..."));
        const QString number = Text(row.Value(QStringLiteral("SocSecNo")));
        SetCurrentClient(number);
        if (const qint16 refusal = NumberRefusal(number, numbers); refusal != 0) {
            Log(refusal, QStringLiteral("SocSecNo"), FullName(row));
            continue;
        }
        ImportClient(row, to);
    }
}

void Import(Connection& data, const OlderDatabase& older, const std::vector<OlderRow>& rows, const ImportStatus& status)
{
    EmptyTables(data);
    RunTables tables(data);
    LogMissingColumns(older, tables.intake);
    LogDuplicateNames(rows);
    Walk(data, rows, tables, status);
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
        Import(data, older, rows, status);
        data.CommitTrans();
    } catch (...) {
        data.RollbackTrans();
        // The error log holds rows that are no longer there.
        gImportErrorRecordset.Close();
        throw;
    }
    return {};
}
