#pragma once

// What the tests of the shared database's upgrade share: the shipped
// statements without some of their tables, an older Intake, rows read back,
// and a test case that runs the update over the folder holding the database
// and looks for the work tables it must not leave.
#include "installation/ServerInstallation.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/data/types/TableSchema.h"
#include "platform/system/MessageBox.h"
#include "state/MessageState.h"
#include "state/ProgramIdentity.h"
#include "databases/ShippedDataDefinitions.h"
#include "support/FormTesting.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace upgrade_testing {

using namespace platform;

// The shipped statements without those that make, fill, index or (a
// trigger's) change NAMES.
inline QString ShippedWithout(const QStringList& names)
{
    QString kept;
    QString statement;
    for (const QString& line : ShippedStatements("data.sql").split(u'\n')) {
        if (line.trimmed().startsWith(QLatin1String("--")))
            continue;
        statement += line + u'\n';
        if (!line.trimmed().endsWith(u';'))
            continue;
        bool drop = false;
        for (const QString& name : names)
            drop = drop
                || statement.contains(QRegularExpression(QStringLiteral("(TABLE|INTO|INDEX|ON|UPDATE)\\s+") + name + QStringLiteral("\\b")));
        if (!drop)
            kept += statement;
        statement.clear();
    }
    return kept;
}

// ErrorCodes' rows as data.sql ships them, "ID,Description" joined by "|".
inline QString ShippedErrorCodes()
{
    static const QRegularExpression row(
        QStringLiteral("INSERT INTO ErrorCodes \\(ID, Description\\) VALUES \\((\\d+), '((?:[^']|'')*)'\\);"));
    QStringList rows;
    for (auto it = row.globalMatch(ShippedStatements("data.sql")); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        rows << match.captured(1) + u',' + match.captured(2).replace(QStringLiteral("''"), QStringLiteral("'"));
    }
    return rows.join(u'|');
}

// The shipped statements with an older Intake, whose first names hold 30
// characters, and its first client; empty when the shipped text moved.
inline QString OlderIntake()
{
    QString older = ShippedStatements("data.sql");
    const QString firstName = QStringLiteral("  FirstName TEXT(50),\n  MidInit");
    if (older.count(firstName) != 1)
        return {};
    older.replace(firstName, QStringLiteral("  FirstName TEXT(30),\n  MidInit"));
    return older + QStringLiteral("INSERT INTO Intake (SocSecNo, FirstName, LastName, City, EnteredBy, EntryDate) "
                                  "VALUES ('123456789', 'Maria Guadalupe', 'Rodriguez-Villanueva', 'Sacramento', 1, #03/04/98#);\n");
}

// Rows of a statement in the engine's own words, values joined by ",",
// rows by "|".
inline QString NativeRows(Connection& db, const QString& sql)
{
    QSqlQuery query = db.RunNative(sql, {}, true);
    QStringList rows;
    while (query.next()) {
        QStringList values;
        for (int i = 0; i < query.record().count(); ++i)
            values << query.value(i).toString();
        rows << values.join(u',');
    }
    return rows.join(u'|');
}

inline QString RowsOf(Connection& db, const QString& sql)
{
    Recordset rs;
    rs.Open(sql, db, adOpenStatic, adLockReadOnly);
    return Rows(rs);
}

// A test case of the upgrade, run once per backend.
class UpgradeTestCase : public FormTestCase {
public:
    using FormTestCase::FormTestCase;

protected:
    // Whether TABLE (lower case) has the index INDEX, asked of the engine itself.
    bool HasIndex(Connection& db, const QString& table, const QString& index)
    {
        const bool file = m_backend == QLatin1String("sqlite");
        QSqlQuery found = db.RunNative(
            file ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND lower(tbl_name) = ? AND name = ?")
                 : QStringLiteral("SELECT INDEX_NAME FROM INFORMATION_SCHEMA.STATISTICS WHERE TABLE_SCHEMA = DATABASE() "
                                  "AND TABLE_NAME = ? AND INDEX_NAME = ?"),
            {table, index}, true);
        return found.next();
    }

    // Whether the database has the client list's name index.
    bool HasNameIndex(Connection& db) { return HasIndex(db, QStringLiteral("intake"), QStringLiteral("IX_Intake_Name")); }
    // Whether the database has the notes' date index.
    bool HasNoteDateIndex(Connection& db)
    {
        return HasIndex(db, QStringLiteral("casenotes"), QStringLiteral("IX_CaseNotes_Date"));
    }

    // The tables whose names an upgrade gives its work tables: none may stay.
    QStringList WorkTables(Connection& db)
    {
        const bool file = m_backend == QLatin1String("sqlite");
        QSqlQuery names = db.RunNative(
            file ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")
                 : QStringLiteral("SELECT TABLE_NAME FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_SCHEMA = DATABASE()"),
            {}, true);
        QStringList found;
        while (names.next()) {
            const QString name = names.value(0).toString();
            if (name.endsWith(QLatin1String("_Upgrade"), Qt::CaseInsensitive)
                || name.endsWith(QLatin1String("_Older"), Qt::CaseInsensitive))
                found << name;
        }
        return found;
    }

    // The update of the shared database over the folder holding it, as the
    // screen runs it; it completes without a message.
    void UpdateWithoutAMessage()
    {
        ScriptedMessages messages;
        gNetworkFolder = m_folder.Path();  // the share holding the file database
        ServerInstallation run(TestSession());
        run.FolderText = m_folder.Path();
        run.MoveIntervalMs = 1;
        QVERIFY(run.UpdateNetworkDatabase());
        run.StampVersion(QStringLiteral("3.11.0"));
        QVERIFY2(messages.Shown().isEmpty(), qPrintable(messages.Prompts().join(u'\n')));
    }

    // The update run so over an older Intake, then AFTER opened on CONNECT
    // as a workstation opens it (the file database's keys enforced): Intake
    // rebuilt (first names of 50 characters), no work table left.
    void UpdateAndOpenRebuilt(Connection& after, const QString& connect)
    {
        UpdateWithoutAMessage();
        if (QTest::currentTestFailed())
            return;
        after.Open(connect);
        if (m_backend == QLatin1String("sqlite"))
            after.RunNative(QStringLiteral("PRAGMA foreign_keys = ON"), {}, true);
        QCOMPARE(after.Schema(QStringLiteral("Intake")).Column(QStringLiteral("FirstName"))->size, 50);
        QCOMPARE(WorkTables(after), QStringList());
    }
};

} // namespace upgrade_testing
