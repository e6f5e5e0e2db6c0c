#include "import/ImportIntakeData.h"

#include "import/ImportLookups.h"
#include "import/ImportRows.h"
#include "platform/data/recordset/Command.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "platform/data/older/OlderDatabase.h"
#include "platform/data/recordset/Recordset.h"
#include "rules/Formatting.h"
#include "rules/ImportErrors.h"
#include "state/Session.h"

#include <QHash>
#include <QSet>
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

// The widths of ErrorTable's SocSecNo, ErrorField and ErrorValue columns.
constexpr int kLoggedNumberWidth = 20;
constexpr int kLoggedFieldWidth = 50;
constexpr int kLoggedValueWidth = 255;
// Older rows read at a time: only these are held, whatever the size of the
// older table.
constexpr std::size_t kBatch = 256;

// The run's error log: each row under the number of the older client being
// imported, passed by the run (the program's current client is not used to
// carry it). A text longer than ErrorTable's value column goes in as rows of
// its consecutive pieces, so the log holds it whole and logging never fails
// the run. The rows go in as the run's other rows do, by a statement
// prepared once, or a few hundred a statement on a server: thousands of
// them in a large run.
class RunLog {
public:
    explicit RunLog(Connection& data) : m_errors(data, QStringLiteral("ErrorTable")) {}
    void SetClient(const QString& number) { m_number = number.left(kLoggedNumberWidth); }
    void operator()(qint16 code, const QString& field, const QVariant& value)
    {
        if (value.typeId() != QMetaType::QString || value.toString().size() <= kLoggedValueWidth) {
            Add(code, field, value);
            return;
        }
        const QString text = value.toString();
        for (qsizetype at = 0; at < text.size(); at += kLoggedValueWidth)
            Add(code, field, text.mid(at, kLoggedValueWidth));
    }
    // Sends the log rows still waiting.
    void Flush() { m_errors.Flush(); }
    ImportErrorLog Log()
    {
        return [this](qint16 code, const QString& field, const QVariant& value) { (*this)(code, field, value); };
    }

private:
    void Add(qint16 code, const QString& field, const QVariant& value)
    {
        m_errors.AddNew();
        m_errors.SetValue(QStringLiteral("SocSecNo"), m_number);
        m_errors.SetValue(QStringLiteral("ErrorCode"), code);
        m_errors.SetValue(QStringLiteral("ErrorField"), field.left(kLoggedFieldWidth));
        m_errors.SetValue(QStringLiteral("ErrorValue"), value);
        m_errors.Update();
    }

    ImportTable m_errors;
    QString m_number;
};

QString Text(const QVariant& value) { return value.isValid() && !value.isNull() ? value.toString() : QString(); }

// Whether Intake holds a client: the lowest number, read from the key's
// index, rather than a count of every client (locked on a server inside the
// import's transaction, so that none is added before it ends).
bool HoldsClients(Connection& data)
{
    Recordset rs;
    rs.Open(data.LockingRead(QStringLiteral("Intake"), QStringLiteral("SELECT MIN(SocSecNo) AS Lowest FROM Intake")), data,
            platform::adOpenStatic, platform::adLockReadOnly);
    return !rs.Eof() && !rs.Value(0).isNull();
}

bool StoredAsAdministrator(Connection& data, long userId)
{
    Recordset rs;
    rs.Open(data.LockingRead(QStringLiteral("UserNames"), QStringLiteral("SELECT UserType FROM UserNames WHERE ID = ?")),
            data, platform::adOpenStatic, platform::adLockReadOnly, {qlonglong(userId)});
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
// zeros, and no client imported before it has it, and when it has a first and
// a last name; the others are logged with the client's name (the number is
// the log's own column) and not imported, the second of a number with every
// value it holds.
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

bool Named(const OlderRow& row, const char* column)
{
    return !Text(row.Value(QLatin1String(column))).trimmed().isEmpty();
}

// The code why the client NUMBER of ROW is not imported; 0 when it is. A
// number is the first client's that the walk imports under it (TAKEN holds
// them). The client lists show "Last, First": a client without both could
// not be opened.
qint16 Refusal(const OlderRow& row, const QString& number, const QSet<quint32>& taken)
{
    if (!AllDigits(number) || number.size() > 9 || number == QLatin1String("000000000"))
        return kNumberNotDigits;
    if (taken.contains(number.toUInt()))
        return kNumberRepeated;
    if (!Named(row, "FirstName") || !Named(row, "LastName"))
        return kNameMissing;
    return 0;
}

QString FullName(const OlderRow& row)
{
    return Text(row.Value(QStringLiteral("FirstName"))) + u' ' + Text(row.Value(QStringLiteral("LastName")));
}

// The key two older clients of the same name share: first and last name
// compared without regard to case. False for a row with a missing name,
// which matches no other.
bool NameKey(const OlderRow& row, QString* key)
{
    const QVariant first = row.Value(QStringLiteral("FirstName"));
    const QVariant last = row.Value(QStringLiteral("LastName"));
    if (!first.isValid() || !last.isValid())
        return false;
    *key = first.toString().toCaseFolded() + u'\x1f' + last.toString().toCaseFolded();
    return true;
}

// Calls EACH for every row of the older Intake, in stored order, with the
// columns named; a batch at a time.
template <typename Each>
void ForEachOlderRow(const OlderDatabase& older, const QStringList& columns, Each each)
{
    const std::unique_ptr<platform::OlderRowReader> reader = older.Read(QStringLiteral("Intake"), {}, columns);
    for (std::vector<OlderRow> rows = reader->Next(kBatch); !rows.empty(); rows = reader->Next(kBatch))
        for (const OlderRow& row : rows)
            each(row);
}

// Code 10 for every older client whose first and last name, compared without
// regard to case, another older client has too; in name order. A first walk
// over the names keeps only a number for each; a second keeps the rows whose
// number another row has, and counts their names exactly.
void LogDuplicateNames(const OlderDatabase& older, RunLog& log)
{
    const QStringList columns = {QStringLiteral("SocSecNo"), QStringLiteral("FirstName"), QStringLiteral("LastName")};
    std::vector<std::size_t> hashes;
    QString key;
    ForEachOlderRow(older, columns, [&](const OlderRow& row) {
        if (NameKey(row, &key))
            hashes.push_back(qHash(key, 0));
    });
    std::sort(hashes.begin(), hashes.end());
    QSet<std::size_t> shared;
    for (std::size_t i = 1; i < hashes.size(); ++i)
        if (hashes[i] == hashes[i - 1])
            shared.insert(hashes[i]);
    hashes = {};
    if (shared.isEmpty())
        return;
    struct Named {
        QString key, number, name, older;
    };
    std::vector<Named> named;
    QHash<QString, int> counts;
    ForEachOlderRow(older, columns, [&](const OlderRow& row) {
        if (!NameKey(row, &key) || !shared.contains(qHash(key, 0)))
            return;
        const QVariant number = row.Value(QStringLiteral("SocSecNo"));
        ++counts[key];
        named.push_back({key, NumberOf(number).number, FullName(row), Text(number)});
    });
    std::stable_sort(named.begin(), named.end(), [](const Named& a, const Named& b) {
        if (a.key != b.key)
            return a.key < b.key;
        return a.older.compare(b.older, Qt::CaseInsensitive) < 0;
    });
    for (const Named& row : named) {
        if (counts.value(row.key) < 2)
            continue;
        log.SetClient(row.number);
        log(10, QStringLiteral("SocSecNo"), row.name);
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

// Each column of the new Intake that the older table lacks, logged once;
// and what the older database holds that has no place in the new one: each
// column of its Intake that no record reads, and each table but Intake.
void LogMissingColumns(const OlderDatabase& older, const ImportTable& intake, RunLog& log)
{
    log.SetClient(QString());
    const QStringList copied = IntakeColumnsCopiedByName(intake);
    for (const QString& column : older.MissingColumns(QStringLiteral("Intake"), copied))
        log(kOlderColumnMissing, column, QVariant());
    QSet<QString> placed;
    for (const QStringList& names : {copied, OlderColumnsRead()})
        for (const QString& name : names)
            placed.insert(name.toCaseFolded());
    for (const QString& column : older.Columns(QStringLiteral("Intake")))
        if (!placed.contains(column.toCaseFolded()))
            log(kOlderColumnLeftBehind, column, QStringLiteral("Intake"));
    for (const QString& table : older.Tables())
        if (table.compare(QLatin1String("Intake"), Qt::CaseInsensitive) != 0)
            log(kOlderTableLeftBehind, table, QVariant());
}

// An older value as the log shows it: a day as MM/DD/YYYY, yes or no as
// Yes or No, bytes in hexadecimal, anything else as its text.
QVariant LoggedValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QDate: return UsDateText(value.toDate());
    case QMetaType::QDateTime:
        return UsDateText(value.toDateTime().date()) + u' ' + value.toDateTime().time().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("Yes") : QStringLiteral("No");
    case QMetaType::QByteArray: return QString::fromLatin1(value.toByteArray().toHex());
    default: return value.toString();
    }
}

// An older client not imported because an earlier one has its number: every
// value it holds, each under its older column, so that the log keeps what
// the data database does not.
void LogValues(const OlderRow& row, RunLog& log)
{
    const QStringList& columns = row.ColumnNames();
    for (int i = 0; i < columns.size(); ++i) {
        const QVariant& value = row.At(i);
        if (!value.isValid() || value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty()))
            continue;
        log(kNumberRepeated, columns[i], LoggedValue(value));
    }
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

// Walks the older clients in number order, a batch at a time; returns the
// number of the last client imported (empty when none was).
QString Walk(Connection& data, const OlderDatabase& older, RunTables& tables, RunLog& log, const ImportStatus& status)
{
    QSet<quint32> taken;  // the numbers imported
    ImportLookups lookups(data, log.Log());
    ImportTargets to{tables.intake, tables.employers, tables.technology, tables.income, lookups, log.Log()};
    QString lastImported;
    const std::unique_ptr<platform::OlderRowReader> reader =
        older.Read(QStringLiteral("Intake"), {QStringLiteral("SocSecNo")});
    for (std::vector<OlderRow> rows = reader->Next(kBatch); !rows.empty(); rows = reader->Next(kBatch)) {
        for (const OlderRow& row : rows) {
            if (status)
                status(QStringLiteral("Importing Data for '") + FullName(row) + QStringLiteral("'..."));
            const QVariant number = row.Value(QStringLiteral("SocSecNo"));
            const ImportNumber imported = NumberOf(number);
            log.SetClient(imported.number);
            if (const qint16 refusal = Refusal(row, imported.number, taken); refusal != 0) {
                log(refusal, QStringLiteral("SocSecNo"), FullName(row));
                if (refusal == kNumberRepeated)
                    LogValues(row, log);
                continue;
            }
            if (imported.rewritten)
                log(kNumberNotNineCharacters, QStringLiteral("SocSecNo"), number);
            ImportClient(row, imported.number, to);
            taken.insert(imported.number.toUInt());
            lastImported = imported.number;
        }
    }
    return lastImported;
}

QString Import(Connection& data, const OlderDatabase& older, const ImportStatus& status)
{
    EmptyTables(data);
    RunTables tables(data);
    RunLog log(data);
    LogMissingColumns(older, tables.intake, log);
    LogDuplicateNames(older, log);
    const QString lastImported = Walk(data, older, tables, log, status);
    tables.Flush();
    log.Flush();
    return lastImported;
}

} // namespace
QString OlderClientDatabaseName() { return QStringLiteral("IntakeDB.mdb"); }

QString ImportNotAllowed(Connection& data, long userId, UserType type)
{
    if (type != UserType::Administrator || !StoredAsAdministrator(data, userId))
        return QStringLiteral("Only an administrator can import client records.");
    if (HoldsClients(data))
        return QStringLiteral("The database already holds client records: records are imported into an empty "
                              "database only.");
    return {};
}

QString ImportOlderClients(Session& session, Connection& data, const OlderDatabase& older, const ImportStatus& status)
{
    if (QString refusal = OlderFileRefusal(older); !refusal.isEmpty())
        return refusal;
    data.BeginTrans();
    try {
        // Another workstation may have added clients, or changed this user,
        // since the command was offered.
        if (QString refusal = ImportNotAllowed(data, session.gUserID, session.SignedInUserType()); !refusal.isEmpty()) {
            data.RollbackTrans();
            return refusal;
        }
        const QString lastImported = Import(data, older, status);
        data.CommitTrans();
        // The clients before the run are gone: the current client is the
        // last one imported.
        session.gCurrentSocSecNo = lastImported;
    } catch (...) {
        data.RollbackTrans();
        // The error log holds rows that are no longer there.
        gImportErrorRecordset.Close();
        throw;
    }
    return {};
}
