#pragma once

// What the tests of the server installation's update share: the settings
// row read and written, a scripted operator answering every box, the
// site's users with passwords and the administrator's sign-ons, a server
// database's structure and what an update leaves in it, and a killed
// update's statement the server still runs.
#include "databases/ServerUpdateRecord.h"
#include "installation/ServerInstallation.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/connection/ConnectionString.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/data/types/DataError.h"
#include "platform/system/MessageBox.h"
#include "rules/SharedSettingsRow.h"
#include "services/PasswordHash.h"
#include "startup/InterruptedUpdateCheck.h"
#include "state/DataAccessState.h"
#include "support/FormTesting.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>
#include <thread>

namespace update_testing {

using namespace platform;

// BYTES as the whole file at PATH, its folder made where it is missing.
inline void WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The file at PATH, or "<missing>".
inline QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A column of the program's settings row in the database of CONNECT.
inline QString SettingOf(const QString& connect, const QString& column = QStringLiteral("Version"))
{
    Connection db;
    db.Open(connect);
    Recordset rs;
    OpenSharedSettingsRow(rs, db, column);
    return rs.Eof() ? QStringLiteral("<no row>") : rs.Value(column).toString();
}

inline void SetSetting(const QString& connect, const QString& column, const QString& value)
{
    Connection db;
    db.Open(connect);
    db.Execute(QStringLiteral("UPDATE INIFile SET ") + column + QStringLiteral(" = ?"), {value});
}

// Answers every box as an operator going ahead would (Yes to questions, OK
// to messages) except those that BEFORE answers itself; records every prompt.
class Operator {
public:
    using Rule = std::function<std::optional<int>(const MessageRequest&)>;
    explicit Operator(Rule before = {}) : m_before(std::move(before))
    {
        MessageBoxService::SetAnswerer([this](const MessageRequest& request) {
            prompts << request.prompt;
            requests << request;
            if (m_before)
                if (const std::optional<int> answer = m_before(request))
                    return *answer;
            const int buttons = request.style & 7;
            return buttons == vbYesNo || buttons == vbYesNoCancel ? int(vbYes) : int(vbOK);
        });
    }
    ~Operator() { MessageBoxService::SetAnswerer({}); }
    bool Shown(const QString& start) const
    {
        for (const QString& prompt : prompts)
            if (prompt.startsWith(start))
                return true;
        return false;
    }
    QStringList prompts;
    QList<MessageRequest> requests;
    // The last box offered the Help button at the client installation topic.
    bool LastOffersClientHelp() const
    {
        return !requests.isEmpty() && (requests.last().style & vbMsgBoxHelpButton)
            && requests.last().helpContextId == ServerInstallation::kHelpContextClientInstallation;
    }

private:
    Rule m_before;
};

// The site's users as the sign-in knows them: the administrator with a
// password, and a caseworker.
inline const QString kAdminPassword = QStringLiteral("Sacramento-1998!");
inline const QString kCaseworker = QStringLiteral("NGUYEN-WHITFIELD");
inline const QString kCaseworkerPassword = QStringLiteral("Theodora#2026");

inline void GiveUsersPasswords(const QString& connect)
{
    static const QString admin = HashPassword(kAdminPassword);
    static const QString caseworker = HashPassword(kCaseworkerPassword);
    Connection db;
    db.Open(connect);
    db.Execute(QStringLiteral("UPDATE UserNames SET [Password] = ? WHERE UserName = 'ADMIN'"), {admin});
    db.Execute(QStringLiteral("INSERT INTO UserNames (ID, UserName, [Password], FirstName, LastName, UserType, Manager) "
                              "VALUES (3, ?, ?, 'Theodora', 'Nguyen-Whitfield', 1, 0)"),
               {kCaseworker, caseworker});
}

// Whoever answers the sign-on for an update cut short: each sign-on in turn
// (user name, password), then Cancel. Counts the sign-ons asked for.
class SignOns {
public:
    explicit SignOns(QList<QPair<QString, QString>> given = {{QStringLiteral("admin"), kAdminPassword}})
        : m_given(std::move(given))
    {
        gAskAdministratorSignOn = [this](QString& name, QString& password) {
            ++asked;
            if (m_given.isEmpty())
                return false;
            const auto next = m_given.takeFirst();
            name = next.first;
            password = next.second;
            return true;
        };
    }
    ~SignOns() { gAskAdministratorSignOn = {}; }
    int asked = 0;

private:
    QList<QPair<QString, QString>> m_given;
};

inline QString RowsOf(Connection& db, const QString& sql)
{
    Recordset rs;
    rs.Open(sql, db, adOpenStatic, adLockReadOnly);
    return Rows(rs);
}

// The work tables and the update's record a server database holds.
inline QStringList ServerLeftovers(const QString& connect)
{
    Connection db;
    db.Open(connect);
    QStringList found = LeftoverWorkTables(db);
    for (const char* table : {"UpdateRecord", "UpdateBackup", "ErrorTable_Backup", "ErrorCodes_Backup", "Intake_Backup"})
        if (db.TableExists(QString::fromLatin1(table)))
            found << QString::fromLatin1(table);
    return found;
}

// A server database's structure as the server reports it: every table's
// columns (type, nullability, default) and indexes, and the foreign keys.
inline QString ServerStructure(const QString& connect)
{
    Connection db;
    db.Open(connect);
    QStringList lines;
    for (const char* sql :
         {"SELECT TABLE_NAME, COLUMN_NAME, COLUMN_TYPE, IS_NULLABLE, COLUMN_DEFAULT, EXTRA FROM INFORMATION_SCHEMA.COLUMNS "
          "WHERE TABLE_SCHEMA = DATABASE() ORDER BY TABLE_NAME, ORDINAL_POSITION",
          "SELECT TABLE_NAME, INDEX_NAME, NON_UNIQUE, COLUMN_NAME FROM INFORMATION_SCHEMA.STATISTICS "
          "WHERE TABLE_SCHEMA = DATABASE() ORDER BY TABLE_NAME, INDEX_NAME, SEQ_IN_INDEX",
          "SELECT TABLE_NAME, CONSTRAINT_NAME, REFERENCED_TABLE_NAME FROM INFORMATION_SCHEMA.REFERENTIAL_CONSTRAINTS "
          "WHERE CONSTRAINT_SCHEMA = DATABASE() ORDER BY TABLE_NAME, CONSTRAINT_NAME"}) {
        QSqlQuery rows = db.RunNative(QString::fromLatin1(sql), {}, true);
        while (rows.next()) {
            QStringList values;
            for (int i = 0; i < rows.record().count(); ++i)
                values << rows.value(i).toString();
            lines << values.join(u',');
        }
    }
    return lines.join(u'\n');
}

// A killed update on the server (its record left, "0.0") whose statement
// the server still runs: an INSERT into the update's work table, held by a
// lock this object keeps until Release or its end.
class StatementStillRunning {
public:
    explicit StatementStillRunning(const QString& connect)
        // A lock of the server's, named for the database: test programs run side by side.
        : m_lock(QStringLiteral("intake-test-statement@") + ConnectionString::Parse(connect).Value(QStringLiteral("Database")))
    {
        {
            ServerUpdateRecordHold killed;  // its session ends, its record stays
            killed.Begin(connect, {QStringLiteral("3.9.0"), QStringLiteral("3.10.0"), {}});
        }
        SetSetting(connect, QStringLiteral("Version"), QStringLiteral("0.0"));
        m_holder.Open(connect);
        m_holder.Execute(QStringLiteral("CREATE TABLE ErrorTable_Upgrade (ErrorID COUNTER, SocSecNo TEXT(20))"));
        QSqlQuery held = m_holder.RunNative(QStringLiteral("SELECT GET_LOCK(?, 60)"), {m_lock}, true);
        if (!held.next() || held.value(0).toInt() != 1)
            qFatal("the test's lock was not taken");
        m_statement = std::thread([connect, lock = m_lock] {
            try {
                Connection db;
                db.Open(connect);
                // Written out, as the update's own statements reach the server's list.
                db.RunNative(QStringLiteral("INSERT INTO ErrorTable_Upgrade (SocSecNo) "
                                            "SELECT IF(GET_LOCK('%1', 60), '111223333', '')")
                                 .arg(lock),
                             {}, true);
            } catch (const DataError&) {
            }
        });
        Connection probe;
        probe.Open(connect);
        for (int tries = 0; tries < 600 && UpdateStatementsStillRunning(probe).isEmpty(); ++tries)
            QTest::qWait(50);
    }
    ~StatementStillRunning()
    {
        m_holder.Close();  // the lock goes with the session
        m_statement.join();
    }
    void Release() { m_holder.RunNative(QStringLiteral("SELECT RELEASE_LOCK(?)"), {m_lock}, true); }

private:
    QString m_lock;
    Connection m_holder;
    std::thread m_statement;
};

// A fresh database NAME of the shipped structure on the test server, made
// the program's data database (driver 5); empty without a test server.
inline QString ServerDatabase(const QString& name, TestFolder& folder)
{
    const QString connect = StartFormTest(QStringLiteral("mariadb"), name, ShippedStatements("data.sql"), folder);
    if (!connect.isEmpty())
        gProviderIndex = 5;
    return connect;
}

// Runs ACTION on the visible progress window of a finish or undo once its
// step reads as a wait (checked again at every turn of the event loop).
inline void WhenWaitShown(const std::function<void(QWidget* window, const QString& step)>& action)
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* step = window->findChild<QLabel*>(QStringLiteral("lblStep"));
            step && window->isVisible() && step->text().startsWith(QStringLiteral("Waiting"))) {
            action(window, step->text());
            return;
        }
    QTimer::singleShot(0, [action] { WhenWaitShown(action); });
}

} // namespace update_testing
