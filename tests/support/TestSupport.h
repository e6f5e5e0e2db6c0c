#pragma once

#include "platform/system/MessageBox.h"
#include "support/EndWatch.h"
#include "support/TestSession.h"

namespace platform { class Recordset; }

#include <QApplication>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

class QProcess;

// Scripted answers for message boxes: each box takes the next answer in line
// (or its default button when none is left) and is recorded.
class ScriptedMessages {
public:
    ScriptedMessages();
    ~ScriptedMessages();
    ScriptedMessages& Answer(int answer);
    const QList<MessageRequest>& Shown() const { return m_shown; }
    QStringList Prompts() const;

private:
    QList<int> m_answers;
    QList<MessageRequest> m_shown;
};

// A throw-away folder holding databases built from db/*.sql.
class TestFolder {
public:
    TestFolder();
    QString Path() const { return m_dir.path() + u'/'; }
    // Builds FILE in the folder from db/SQLFILE (e.g. "data.sql"); returns its path.
    QString Build(const QString& file, const QString& sqlFile);
    QString BuildFromText(const QString& file, const QString& statements);

private:
    QTemporaryDir m_dir;
};

// The connection string of the MariaDB test server, or empty when the tests
// run without one (INTAKE_TEST_MYSQL).
QString MariaDbTestConnection();

// A tool started on CONNECT as an administrator runs it: the connection
// string without its password (returned), the password in the tool's
// environment (INTAKE_DB_PASSWORD). A file database is returned as it is.
QString GivePasswordThroughEnvironment(QProcess& tool, const QString& connect);

QString JetConnection(const QString& path);

// Whether the MariaDB test server must be there: in CI (CI=true) a missing
// server fails the tests that need it instead of skipping them.
bool MariaDbServerRequired();

// A fresh database named NAME on the MariaDB test server, built from the
// statements; returns its connection string (empty without a test server,
// and then, in CI, the current test has failed).
QString FreshMariaDb(const QString& name, const QString& statements, TestFolder& folder);

// The same fixture on both engines: the backend name ("sqlite"/"mariadb")
// selects which; returns the connection string, or empty to skip.
QString FixtureConnection(const QString& backend, const QString& name, const QString& statements, TestFolder& folder);
// That fixture opened as the program's shared data connection (TestSession().gDataConnect,
// TestSession().gDataConnection, gDatabaseType); returns its connection string, or empty to skip.
QString OpenSharedDataFixture(const QString& backend, const QString& name, const QString& statements, TestFolder& folder);
// Adds a test's data rows once per backend: ROWS(backend, suffix of the row
// names), the suffix empty for SQLite and " (server)" for MariaDB.
void AddRowsPerBackend(const std::function<void(const QString& backend, const QByteArray& suffix)>& rows);

// A value as the statement tests compare it: NULL as <null>, dates in ISO
// form, numbers without a trailing ".0"; and a record set's rows from the
// current one on, values joined by ",", rows by "|".
QString Render(const QVariant& v);
QString Rows(platform::Recordset& rs);

// The active form's state names as at the start of the program: every tab
// browsing an empty set, nothing changed.
void ResetFormState();

// The text of a shipped statement file of db/ ("data.sql", "control.sql").
QString ShippedStatements(const char* file);
// control.sql with its enciphered settings written out: the server has no
// rtnCipher of its own.
QString ControlStatements();

// Runs one object of TEST per backend, SQLite then MariaDB; returns the
// failures of both runs. A program that then does not end shows where it waits.
template <typename Test> int RunOnEachBackend(int argc, char** argv)
{
    int failures = 0;
    for (const char* backend : {"sqlite", "mariadb"}) {
        Test test{QString::fromLatin1(backend)};
        failures += QTest::qExec(&test, argc, argv);
    }
    WatchTheEnd();
    return failures;
}

// The main() of a test program that runs TEST once per backend.
#define INTAKE_TEST_MAIN_EACH_BACKEND(Test)                  \
    int main(int argc, char** argv)                          \
    {                                                        \
        QApplication app(argc, argv);                        \
        return RunOnEachBackend<Test>(argc, argv);           \
    }
