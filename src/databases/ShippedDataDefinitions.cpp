#include "databases/ShippedDataDefinitions.h"

#include "databases/ColumnLineClauses.h"
#include "databases/EarlierErrorHeadings.h"
#include "databases/SiteObjects.h"

#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "platform/data/types/TableSchema.h"
#include "services/RunLog.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>

using platform::Connection;
using platform::DataError;

namespace {

// Look-up tables a later release added whose rows are the program's own:
// made whole where an older database lacks them. Any other missing table is
// made only when the shipped database holds no rows in it.
const QStringList kAddedTables{QStringLiteral("ErrorCodes"), QStringLiteral("ZipCodes"), QStringLiteral("ChangeCounters")};
struct AddedIndex {
    const char* table;
    const char* index;
};
constexpr AddedIndex kAddedIndexes[] = {{"Intake", "IX_Intake_Name"}, {"CaseNotes", "IX_CaseNotes_Date"}};

// The table a statement makes, fills or indexes; empty for any other statement.
QString TableOf(const QString& statement)
{
    static const QRegularExpression create(QStringLiteral("^CREATE\\s+TABLE\\s+\\[?(\\w+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression insert(QStringLiteral("^INSERT\\s+INTO\\s+\\[?(\\w+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression index(QStringLiteral("^CREATE\\s+(?:UNIQUE\\s+)?INDEX\\s+\\w+\\s+ON\\s+\\[?(\\w+)"),
                                          QRegularExpression::CaseInsensitiveOption);
    for (const QRegularExpression* pattern : {&create, &insert, &index}) {
        const QRegularExpressionMatch match = pattern->match(statement);
        if (match.hasMatch())
            return match.captured(1);
    }
    return {};
}

// The columns a CREATE INDEX statement names, in its order.
QStringList IndexedColumns(const QString& statement)
{
    const qsizetype open = statement.indexOf(u'(');
    const qsizetype close = statement.lastIndexOf(u')');
    QStringList columns;
    if (open < 0 || close < open)
        return columns;
    for (QString column : statement.mid(open + 1, close - open - 1).split(u',')) {
        column = column.trimmed().section(u' ', 0, 0);
        columns << column.remove(u'[').remove(u']').remove(u'`');
    }
    return columns;
}

bool SameColumns(const QStringList& columns, const QStringList& wanted)
{
    if (columns.size() != wanted.size())
        return false;
    for (qsizetype i = 0; i < columns.size(); ++i)
        if (columns.at(i).compare(wanted.at(i), Qt::CaseInsensitive) != 0)
            return false;
    return true;
}

// The engine's own statement that makes TABLE's index INDEX as it is now.
QString IndexDefinition(Connection& db, const QString& table, const QString& index)
{
    for (const platform::SchemaObject& object : db.Engine().ObjectsOnTable(db, table))
        if (object.kind == platform::SchemaObject::Kind::Index && object.name.compare(index, Qt::CaseInsensitive) == 0)
            return object.definition;
    return {};
}

QString IndexOf(const QString& statement)
{
    static const QRegularExpression index(QStringLiteral("^CREATE\\s+(?:UNIQUE\\s+)?INDEX\\s+(\\w+)"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = index.match(statement);
    return match.hasMatch() ? match.captured(1) : QString();
}

void DropQuietly(Connection& db, const QString& table)
{
    try {
        db.RunNative(QStringLiteral("DROP TABLE IF EXISTS ") + db.QuoteName(table), {}, true);
    } catch (const DataError&) {
    }
}

// Takes back the open piece of work after a failure, which the caller reports.
void RollbackQuietly(Connection& db)
{
    try {
        db.RollbackTrans();
    } catch (const DataError&) {
    }
}

// Runs the statements that make TABLE as one piece of work: a failure takes
// back what it made (a server commits a CREATE TABLE at once, so the table
// is dropped again).
void AddTable(Connection& db, const QString& table, const QStringList& statements)
{
    db.BeginTrans();
    try {
        for (const QString& statement : statements)
            db.Execute(statement);
        db.CommitTrans();
    } catch (const DataError&) {
        RollbackQuietly(db);
        if (!db.Engine().DefinitionsInTransactions())
            DropQuietly(db, table);
        throw;
    }
}

bool Restorable(const QString& table, const QStringList& statements)
{
    if (kAddedTables.contains(table, Qt::CaseInsensitive))
        return true;
    for (const QString& statement : statements)
        if (statement.startsWith(QLatin1String("INSERT"), Qt::CaseInsensitive))
            return false;
    return true;
}

// Whether a column of the older table keeps what the shipped one holds: a
// missing column, another kind, a narrower text or a missing counter does not.
bool Keeps(const platform::ColumnInfo* older, const platform::ColumnInfo& shipped)
{
    if (!older || older->kind != shipped.kind || older->autoNumber != shipped.autoNumber)
        return false;
    return shipped.kind != platform::ColumnKind::Text || older->size >= shipped.size;
}

// The file-database dialect's type of a column, for a column the older table
// has beyond the shipped ones.
QString TypeOf(const platform::ColumnInfo& column)
{
    using platform::ColumnKind;
    switch (column.kind) {
    case ColumnKind::Text: return QStringLiteral("TEXT(%1)").arg(column.size > 0 ? column.size : 255);
    case ColumnKind::Byte: return QStringLiteral("BYTE");
    case ColumnKind::Integer: return QStringLiteral("SHORT");
    case ColumnKind::Long: return QStringLiteral("LONG");
    case ColumnKind::YesNo: return QStringLiteral("YESNO");
    case ColumnKind::DateTime: return QStringLiteral("DATETIME");
    case ColumnKind::Currency: return QStringLiteral("CURRENCY");
    case ColumnKind::Double: return QStringLiteral("DOUBLE");
    case ColumnKind::Single: return QStringLiteral("SINGLE");
    case ColumnKind::Memo:
    case ColumnKind::Other: break;
    }
    return QStringLiteral("MEMO");
}

// The shipped rows a table lacks, by key: the error codes a later release
// logs. Rows the database already has, changed or not, stay as they are.
bool AddMissingRows(Connection& db, const QStringList& statements)
{
    bool added = false;
    for (const QString& statement : statements) {
        if (!statement.startsWith(QLatin1String("INSERT"), Qt::CaseInsensitive))
            continue;
        try {
            db.Execute(statement);
            added = true;
        } catch (const DataError& e) {
            if (e.Number() != platform::err::DuplicateKey)
                throw;
        }
    }
    return added;
}

// The definition of a column named NAME of the file-database dialect's type
// TYPE, as the engine takes it in ALTER TABLE: the name quoted for the engine
// whatever it holds (a blank, a point, a bracket), the type translated.
QString ColumnDefinition(const Connection& db, const QString& name, const QString& type)
{
    const QString head = QStringLiteral("ALTER TABLE T ADD COLUMN C ");
    const QString translated = db.Translate(head + type);
    if (!translated.startsWith(head))
        throw DataError(platform::err::SyntaxError, QStringLiteral("The column type '") + type
                                                     + QStringLiteral("' cannot be written for this database"));
    return db.QuoteName(name) + u' ' + translated.mid(head.size());
}

// The shipped index statements of a table, to run on the table named TARGET.
QStringList IndexStatements(const QStringList& statements, const QString& target)
{
    static const QRegularExpression on(QStringLiteral("(\\s+ON\\s+)\\[?\\w+\\]?"),
                                       QRegularExpression::CaseInsensitiveOption);
    QStringList indexes;
    for (const QString& statement : statements)
        if (statement.startsWith(QLatin1String("CREATE"), Qt::CaseInsensitive) && !IndexOf(statement).isEmpty())
            indexes << QString(statement).replace(on, QStringLiteral("\\1[") + target + u']');
    return indexes;
}

// The names of the shipped indexes among STATEMENTS.
QStringList IndexNames(const QStringList& statements)
{
    QStringList names;
    for (const QString& statement : statements)
        if (const QString index = IndexOf(statement); !index.isEmpty())
            names << index;
    return names;
}

// Fills the work table WORK from TABLE and lets it take the table's name and
// indexes; the site's own views, triggers and indexes (SITE) are made again
// on it. The file database does it in one transaction; a server, whose
// every definition is committed at once, indexes the work table first and
// swaps both names in one statement, so the table is never missing.
void SwapIn(Connection& db, const QString& table, const QString& work, const QString& columns,
            const QStringList& statements, SiteObjects& site)
{
    const QString copy = QStringLiteral("INSERT INTO ") + db.QuoteName(work) + QStringLiteral(" (") + columns
        + QStringLiteral(") SELECT ") + columns + QStringLiteral(" FROM ") + db.QuoteName(table);
    if (!db.Engine().DefinitionsInTransactions()) {
        db.RunNative(copy, {}, true);
        db.Engine().KeepCounter(db, table, work);
        for (const QString& statement : IndexStatements(statements, work))
            db.Execute(statement);
        ReplaceTable(db, table, work, site);
        return;
    }
    db.BeginTrans();
    try {
        db.RunNative(copy, {}, true);
        db.Engine().KeepCounter(db, table, work);
        site.DropBeforeRebuild();
        db.RunNative(QStringLiteral("DROP TABLE ") + db.QuoteName(table), {}, true);
        db.Engine().RenameTable(db, work, table);
        for (const QString& statement : IndexStatements(statements, table))
            db.Execute(statement);
        site.MakeKeysAgain();
        site.MakeAgain();
        db.CommitTrans();
    } catch (const DataError&) {
        RollbackQuietly(db);
        throw;
    }
}

// The element a part of a CREATE TABLE body begins with is a table
// constraint, not a column.
bool IsTableConstraint(const QString& part)
{
    static const QRegularExpression constraint(QStringLiteral("^(?:CONSTRAINT|PRIMARY|UNIQUE|FOREIGN|CHECK|INDEX|KEY)\\b"),
                                               QRegularExpression::CaseInsensitiveOption);
    return constraint.match(part).hasMatch();
}

// STATEMENT (a CREATE TABLE in the engine's own words) with COLUMNS after
// its columns and CONSTRAINTS after its own constraints, each constraint it
// already has (written alike) once.
QString WithSiteDefinitions(const QString& statement, const QStringList& columns, const QStringList& constraints)
{
    const qsizetype open = statement.indexOf(u'(');
    const qsizetype close = statement.lastIndexOf(u')');
    if (open < 0 || close <= open)
        throw DataError(platform::err::SyntaxError, QStringLiteral("The statement of a shipped table cannot be read: ") + statement);
    QStringList parts = platform::TopLevelParts(statement.mid(open + 1, close - open - 1));
    qsizetype firstConstraint = 0;
    while (firstConstraint < parts.size() && !IsTableConstraint(parts.at(firstConstraint)))
        ++firstConstraint;
    for (qsizetype i = 0; i < columns.size(); ++i)
        parts.insert(firstConstraint + i, columns.at(i));
    for (const QString& constraint : constraints) {
        bool had = false;
        for (const QString& part : std::as_const(parts))
            had = had || part.simplified().compare(constraint.simplified(), Qt::CaseInsensitive) == 0;
        if (!had)
            parts << constraint;
    }
    return statement.left(open + 1) + parts.join(QStringLiteral(",\n  ")) + statement.mid(close);
}

// Gives TABLE the shipped structure when its columns fall short of it: the
// shipped table is made under a work name, the rows are copied into it
// (the columns both have, and the columns the site added), and it takes the
// table's name and indexes, and the site's own views, triggers and indexes
// on it are made again (what cannot be is told in UPDATE). True when the
// table was rebuilt. A failure leaves the table as it was and no work
// table behind.
bool RebuildIfOlder(Connection& db, const QString& table, const QStringList& statements, DefinitionsUpdate& update,
                    const DefinitionChanges* backup)
{
    static const QRegularExpression named(QStringLiteral("^(CREATE\\s+TABLE\\s+)\\[?\\w+\\]?"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QString work = table + QStringLiteral("_Upgrade");
    DropQuietly(db, work);  // left by an update that was cut short
    QString create = statements.first();
    create.replace(named, QStringLiteral("\\1[") + work + u']');
    db.Execute(create);
    try {
        const platform::TableSchema shipped = db.Schema(work);
        const platform::TableSchema older = db.Schema(table);
        QStringList copied;
        bool same = true;
        for (const platform::ColumnInfo& column : shipped.columns) {
            const platform::ColumnInfo* had = older.Column(column.name);
            same = same && Keeps(had, column);
            if (had)
                copied << db.QuoteName(column.name);
        }
        if (same) {
            DropQuietly(db, work);
            return false;
        }
        // Columns a site added to the older table come along with their
        // values, as the site declared them (type, size, nullability,
        // default; where the engine cannot tell, the nearest type of its
        // kind), and so do the table's own keys and checks. The work table is
        // made again with them in its statement: a column that must not be
        // empty and has no default cannot be added to a table afterwards.
        // A check or reference the site wrote on a shipped column's own line
        // goes with the table's constraints: the column takes the shipped line.
        const QHash<QString, QString> siteLines = db.Engine().ColumnDefinitions(db, table);
        const QHash<QString, QString> shippedLines = db.Engine().ColumnDefinitions(db, work);
        QStringList siteColumns;
        QStringList siteConstraints = db.Engine().TableConstraints(db, table);
        for (const platform::ColumnInfo& column : older.columns) {
            const QString line = siteLines.value(column.name.toLower());
            if (shipped.Column(column.name)) {
                siteConstraints << ColumnLineClauses(db.QuoteName(column.name), line, shippedLines.value(column.name.toLower()));
                continue;
            }
            siteColumns << (line.isEmpty() ? ColumnDefinition(db, column.name, TypeOf(column)) : line);
            copied << db.QuoteName(column.name);
        }
        if (!siteColumns.isEmpty() || !siteConstraints.isEmpty()) {
            DropQuietly(db, work);
            db.RunNative(WithSiteDefinitions(db.Translate(create), siteColumns, siteConstraints), {}, true);
        }
        SiteObjects site(db, table, IndexNames(statements));
        if (backup) {
            backup->copyBeforeChange(table);
            backup->keysTakenDown(site.Keys());
        }
        SwapIn(db, table, work, copied.join(QStringLiteral(", ")), statements, site);
        update.notKept << site.NotKept();
        update.lostDefinitions << site.LostDefinitions();
    } catch (const DataError&) {
        DropQuietly(db, work);
        throw;
    }
    return true;
}

// Makes the shipped triggers the database lacks, by the statements that
// make them in a new database. They count together: when one cannot be made
// (an account without the right to make triggers), those made here go
// again, the reason is told in UPDATE, and the database goes on as it was.
void AddMissingTriggers(Connection& db, DefinitionsUpdate& update, const DefinitionChanges* backup)
{
    QList<ShippedTrigger> made;
    for (const ShippedTrigger& trigger : ShippedTriggers()) {
        try {
            if (TriggerExists(db, trigger.table, trigger.name))
                continue;
            if (backup)
                backup->triggerAdded(trigger.table, trigger.name);
            db.Execute(trigger.statement);
            made << trigger;
        } catch (const DataError& e) {
            for (const ShippedTrigger& back : std::as_const(made))
                try {
                    db.RunNative(QStringLiteral("DROP TRIGGER IF EXISTS ") + db.QuoteName(back.name), {}, true);
                } catch (const DataError&) {
                }
            update.triggersNotMade << trigger.name + QStringLiteral(" on ") + trigger.table + QStringLiteral(" (")
                    + e.Description().section(u'\n', 0, 0).trimmed() + u')';
            // What an account with the right runs to make them.
            for (const ShippedTrigger& missing : ShippedTriggers())
                try {
                    if (!TriggerExists(db, missing.table, missing.name))
                        update.lostDefinitions << db.Translate(missing.statement);
                } catch (const DataError&) {
                    update.lostDefinitions << db.Translate(missing.statement);
                }
            return;
        }
    }
    for (const ShippedTrigger& trigger : std::as_const(made))
        update.added << trigger.name;
}

} // namespace

QStringList SplitStatements(const QString& text, bool splitOnSemicolon)
{
    QStringList statements;
    QString current;
    for (const QString& line : text.split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1String("--")))
            continue;
        if (!splitOnSemicolon) {
            statements.append(trimmed);
            continue;
        }
        QString kept = line;
        if (kept.endsWith(u'\r'))
            kept.chop(1);
        current += (current.isEmpty() ? QString() : QStringLiteral("\n")) + kept;
        if (trimmed.endsWith(u';')) {
            statements.append(current.trimmed());
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty())
        statements.append(current.trimmed());
    return statements;
}

const QStringList& ShippedDataStatements()
{
    static const QStringList statements = [] {
        QFile file(QStringLiteral(":/db/data.sql"));
        if (!file.open(QIODevice::ReadOnly))
            return QStringList();
        return SplitStatements(QString::fromUtf8(file.readAll()));
    }();
    return statements;
}

QStringList TablesMadeBy(const QStringList& statements)
{
    static const QRegularExpression create(QStringLiteral("^CREATE\\s+TABLE\\s+\\[?(\\w+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    QStringList tables;
    for (const QString& statement : statements) {
        const QRegularExpressionMatch match = create.match(statement);
        if (match.hasMatch())
            tables << match.captured(1);
    }
    return tables;
}

const QStringList& ShippedTables()
{
    static const QStringList tables = TablesMadeBy(ShippedDataStatements());
    return tables;
}

QStringList ShippedTableStatements(const QString& table)
{
    QStringList found;
    for (const QString& statement : ShippedDataStatements())
        if (TableOf(statement).compare(table, Qt::CaseInsensitive) == 0)
            found << statement;
    // Only a table the shipped text makes is made.
    if (found.isEmpty() || !found.first().startsWith(QLatin1String("CREATE TABLE"), Qt::CaseInsensitive))
        return {};
    return found;
}

QString ShippedIndexStatement(const QString& index)
{
    for (const QString& statement : ShippedDataStatements())
        if (IndexOf(statement).compare(index, Qt::CaseInsensitive) == 0)
            return statement;
    return {};
}

bool TriggerExists(Connection& db, const QString& table, const QString& trigger)
{
    for (const platform::SchemaObject& object : db.Engine().ObjectsOnTable(db, table))
        if (object.kind == platform::SchemaObject::Kind::Trigger && object.name.compare(trigger, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

const QList<ShippedTrigger>& ShippedTriggers()
{
    static const QList<ShippedTrigger> triggers = [] {
        static const QRegularExpression made(QStringLiteral("^CREATE\\s+TRIGGER\\s+\\[?(\\w+)\\]?.*?\\sON\\s+\\[?(\\w+)"),
                                             QRegularExpression::CaseInsensitiveOption
                                                 | QRegularExpression::DotMatchesEverythingOption);
        QList<ShippedTrigger> found;
        for (const QString& statement : ShippedDataStatements())
            if (const QRegularExpressionMatch match = made.match(statement); match.hasMatch())
                found << ShippedTrigger{match.captured(1), match.captured(2), statement};
        return found;
    }();
    return triggers;
}

DefinitionsUpdate AddMissingShippedDefinitions(Connection& db, const DefinitionChanges* backup)
{
    DefinitionsUpdate update;
    QStringList& added = update.added;
    for (const QString& table : ShippedTables()) {
        const QStringList statements = ShippedTableStatements(table);
        if (statements.isEmpty())
            throw DataError(platform::err::TableNotFound,
                            QStringLiteral("The program holds no definition of the table '") + table + u'\'');
        if (db.TableExists(table)) {
            if (RebuildIfOlder(db, table, statements, update, backup))
                added << table + QStringLiteral(" (rebuilt)");
            if (table.compare(QLatin1String("ErrorCodes"), Qt::CaseInsensitive) == 0) {
                if (backup)
                    backup->copyBeforeChange(table);
                if (AddMissingRows(db, statements))
                    added << table + QStringLiteral(" (codes added)");
                if (RewordEarlierErrorHeadings(db, statements))
                    added << table + QStringLiteral(" (headings reworded)");
            }
            continue;
        }
        if (!Restorable(table, statements))
            throw DataError(platform::err::TableNotFound,
                            QStringLiteral("The shared database lacks the table ") + table + u'.');
        if (backup)
            backup->tableAdded(table);
        AddTable(db, table, statements);
        added << table;
    }
    for (const AddedIndex& wanted : kAddedIndexes) {
        const QString table = QString::fromLatin1(wanted.table);
        const QString index = QString::fromLatin1(wanted.index);
        const QString statement = ShippedIndexStatement(index);
        if (statement.isEmpty())
            throw DataError(platform::err::ItemNotFound,
                            QStringLiteral("The program holds no definition of the index '") + index + u'\'');
        // An engine whose catalogue cannot be read is taken to have it.
        const std::optional<QStringList> columns = db.Engine().IndexColumns(db, table, index);
        if (!columns || (!columns->isEmpty() && SameColumns(*columns, IndexedColumns(statement))))
            continue;
        if (columns->isEmpty()) {
            if (backup)
                backup->indexAdded(table, index);
        } else {
            // An earlier release's index of that name on other columns: made anew.
            if (backup)
                backup->indexReplaced(table, index, IndexDefinition(db, table, index));
            db.Engine().DropIndex(db, table, index);
        }
        db.Execute(statement);
        added << index;
    }
    AddMissingTriggers(db, update, backup);
    return update;
}

void LogNotKept(const DefinitionsUpdate& update)
{
    for (const QString& object : update.notKept)
        WriteLog(QStringLiteral("Shared database update: not kept: ") + object);
    for (const QString& trigger : update.triggersNotMade)
        WriteLog(QStringLiteral("Shared database update: trigger not made: ") + trigger
                 + QStringLiteral("; the workstations' client lists are checked by a count of the clients instead, which "
                                  "misses a client added while another is deleted"));
    for (const QString& definition : update.lostDefinitions)
        WriteLog(QStringLiteral("Shared database update: to make again: ") + definition);
}

QStringList MissingUnrestorableTables(Connection& db)
{
    QStringList missing;
    for (const QString& table : ShippedTables())
        if (!db.TableExists(table) && !Restorable(table, ShippedTableStatements(table)))
            missing << table;
    return missing;
}
