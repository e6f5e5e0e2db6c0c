/*
 * Gives tests their fixtures: scripted message boxes, databases built from SQL text on SQLite or
 * MariaDB, and values rendered as text for comparison. A file database is built once per distinct
 * statement text and copied into the test's folder, while a server database is dropped and created
 * anew on each call. FixtureConnection picks between them by backend name, and
 * OpenSharedDataFixture also opens the result as the session's data connection. An empty
 * connection string passes up through these calls to mean that there is no server.
 */
#include "support/TestSupport.h"

#include "tools/DatabaseBuilder.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/recordset/Recordset.h"
#include "state/DataAccessState.h"
#include "state/FormState.h"
#include "rules/Cipher.h"

#include <QRegularExpression>

#include <QDate>
#include <QDateTime>

#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QProcess>
#include "platform/data/connection/ConnectionString.h"
#include <QTest>

ScriptedMessages::ScriptedMessages()
{
    // The lambda holds this, so the destructor has to take the answerer away again; a box shown
    // later would otherwise reach a dead object.
    platform::MessageBoxService::SetAnswerer([this](const MessageRequest& request) {
        m_shown << request;
        if (m_answers.isEmpty())
            return platform::MessageBoxService::DefaultAnswer(request.style);
        return m_answers.takeFirst();
    });
}

ScriptedMessages::~ScriptedMessages() { platform::MessageBoxService::SetAnswerer({}); }

// Answers queue up in the order given, and returning the object lets calls be chained.
ScriptedMessages& ScriptedMessages::Answer(int answer)
{
    m_answers << answer;
    return *this;
}

QStringList ScriptedMessages::Prompts() const
{
    QStringList prompts;
    for (const MessageRequest& r : m_shown)
        prompts << r.prompt;
    return prompts;
}

TestFolder::TestFolder() { m_dir.setAutoRemove(true); }

namespace {

// Each set of statements is built into a database once per test program;
// every later folder gets a copy of that file.
QString BuiltOnce(const QString& statementsPath)
{
    // Static, so the built files last until the program ends and are then removed with the folder.
    static QTemporaryDir cache;
    static QHash<QByteArray, QString> built;
    QFile sql(statementsPath);
    if (!sql.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(statementsPath));
    // The key is the text and not the path: two files with equal statements share one database,
    // and a file rewritten with other statements under the same path gets a new one.
    const QByteArray key = QCryptographicHash::hash(sql.readAll(), QCryptographicHash::Sha256);
    // The lookup inserts an empty path for a new key, so built.size() already counts it and the
    // first database is named 1.db.
    QString& path = built[key];
    if (path.isEmpty()) {
        const QString target = cache.path() + QStringLiteral("/%1.db").arg(built.size());
        QString error;
        if (!BuildDatabase(target, statementsPath, &error))
            qFatal("cannot build %s: %s", qPrintable(statementsPath), qPrintable(error));
        path = target;
    }
    return path;
}

void CopyBuilt(const QString& statementsPath, const QString& target)
{
    // QFile::copy refuses to overwrite, so a database left from an earlier build under this name
    // must go first.
    QFile::remove(target);
    if (!QFile::copy(BuiltOnce(statementsPath), target))
        qFatal("cannot copy a built database to %s", qPrintable(target));
}

} // namespace

QString TestFolder::Build(const QString& file, const QString& sqlFile)
{
    const QString path = Path() + file;
    CopyBuilt(QStringLiteral(INTAKE_DB_DIR "/") + sqlFile, path);
    return path;
}

QString TestFolder::BuildFromText(const QString& file, const QString& statements)
{
    const QString sqlPath = Path() + file + QStringLiteral(".sql");
    QFile sql(sqlPath);
    if (!sql.open(QIODevice::WriteOnly | QIODevice::Text))
        qFatal("cannot write %s", qPrintable(sqlPath));
    sql.write(statements.toUtf8());
    // Closing flushes the text to disk before CopyBuilt opens the same file by its path.
    sql.close();
    const QString path = Path() + file;
    CopyBuilt(sqlPath, path);
    return path;
}

QString MariaDbTestConnection() { return qEnvironmentVariable("INTAKE_TEST_MYSQL"); }

QString GivePasswordThroughEnvironment(QProcess& tool, const QString& connect)
{
    // Text without an equals sign is taken as a plain file path, which carries no password.
    if (!connect.contains(u'='))
        return connect;
    platform::ConnectionString cs = platform::ConnectionString::Parse(connect);
    // setProcessEnvironment replaces the tool's whole environment, so it starts from a copy of
    // this process's own and adds the password.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("INTAKE_DB_PASSWORD"), cs.Value(QStringLiteral("PWD")));
    tool.setProcessEnvironment(environment);
    // Removed only after its value was read into the environment above.
    cs.Remove(QStringLiteral("PWD"));
    return cs.ToString(platform::ConnectionString::Quoting::Odbc);
}

bool MariaDbServerRequired()
{
    const QString ci = qEnvironmentVariable("CI").trimmed();
    return ci.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || ci == QLatin1String("1");
}

QString JetConnection(const QString& path)
{
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Persist Security Info=False;Data Source=") + path
        + QStringLiteral(";Mode=ReadWrite");
}

#include "platform/data/connection/Connection.h"
#include "platform/data/connection/ConnectionString.h"
#include "platform/data/types/DataError.h"

QString FreshMariaDb(const QString& name, const QString& statements, TestFolder& folder)
{
    const QString server = MariaDbTestConnection();
    if (server.isEmpty()) {
        // The caller skips; in CI the skip must not pass for a success.
        if (MariaDbServerRequired())
            QTest::qFail("CI=true and no MariaDB test server (INTAKE_TEST_MYSQL is not set): the server tests cannot run",
                         __FILE__, __LINE__);
        return {};
    }
    platform::ConnectionString cs = platform::ConnectionString::Parse(server);
    // The database may not exist yet, so the administrative connection names none; the real name
    // is set once it has been created.
    cs.Set(QStringLiteral("DATABASE"), QString());
    {
        platform::Connection admin;
        admin.Open(cs.ToString(platform::ConnectionString::Quoting::Odbc));
        // Whatever an earlier test left under this name is lost, so tests that run at the same
        // time need different names.
        admin.Execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(name));
        admin.Execute(QStringLiteral("CREATE DATABASE `%1`").arg(name));
    }
    cs.Set(QStringLiteral("DATABASE"), name);
    const QString connect = cs.ToString(platform::ConnectionString::Quoting::Odbc);
    const QString sqlPath = folder.Path() + name + QStringLiteral(".sql");
    QFile sql(sqlPath);
    if (!sql.open(QIODevice::WriteOnly | QIODevice::Text))
        qFatal("cannot write %s", qPrintable(sqlPath));
    sql.write(statements.toUtf8());
    sql.close();
    QString error;
    if (!BuildDatabase(connect, sqlPath, &error))
        qFatal("cannot build %s on the server: %s", qPrintable(name), qPrintable(error));
    return connect;
}

QString FixtureConnection(const QString& backend, const QString& name, const QString& statements, TestFolder& folder)
{
    // Any backend name other than "mariadb" gets the file database.
    if (backend == QLatin1String("mariadb"))
        return FreshMariaDb(name, statements, folder);
    return JetConnection(folder.BuildFromText(name + QStringLiteral(".mdb"), statements));
}

QString OpenSharedDataFixture(const QString& backend, const QString& name, const QString& statements, TestFolder& folder)
{
    const QString connect = FixtureConnection(backend, name, statements, folder);
    // Without a server the session's connection and gDatabaseType stay as they were, and the
    // caller must skip.
    if (connect.isEmpty())
        return {};
    TestSession().gDataConnect = connect;
    // Replacing the pointer destroys the connection of an earlier fixture, so references to it
    // must not be kept.
    TestSession().gDataConnection = std::make_unique<platform::Connection>();
    TestSession().gDataConnection->Open(connect);
    gDatabaseType = backend == QLatin1String("mariadb") ? 5 : 2;
    return connect;
}

void AddRowsPerBackend(const std::function<void(const QString& backend, const QByteArray& suffix)>& rows)
{
    rows(QStringLiteral("sqlite"), QByteArray());
    rows(QStringLiteral("mariadb"), QByteArrayLiteral(" (server)"));
}

QString Render(const QVariant& v)
{
    if (v.isNull())
        return QStringLiteral("<null>");
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(Qt::ISODate);
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Strings are left out of the number conversion so that "007" stays "007". Numbers print with
    // six significant digits: 5.0 gives "5", but 1234567 gives "1.23457e+06", so larger values
    // that differ little can compare equal.
    if (v.typeId() != QMetaType::QString) {
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (ok)
            return QString::number(d);
    }
    return v.toString();
}

QString Rows(platform::Recordset& rs)
{
    // Two rows (1, NULL) and (2, a) give "1,<null>|2,a". The record set is left at its end, so a
    // second call returns an empty text unless it is moved back.
    QStringList rows;
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList values;
        for (int i = 0; i < rs.FieldCount(); ++i)
            values << Render(rs.Value(i));
        rows << values.join(u',');
    }
    return rows.join(u'|');
}

void ResetFormState()
{
    // These are globals shared by every test in the program, so values from one test would carry
    // over into the next without this.
    gRecordMode.fill(0);
    gRecordCount.fill(0);
    gRecordPosition.fill(0);
    gDataChanged = false;
}

QString ShippedStatements(const char* file)
{
    QFile shipped(QStringLiteral(INTAKE_DB_DIR "/") + QString::fromLatin1(file));
    if (!shipped.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("cannot read %s", file);
    return QString::fromUtf8(shipped.readAll());
}

QString ControlStatements()
{
    QString statements = ShippedStatements("control.sql");
    // Only calls with the exact arguments 0 and 1 and no quote inside the text match; any other
    // call is left in the statements as it is.
    static const QRegularExpression cipher(QStringLiteral("rtnCipher\\('([^']*)', 0, 1\\)"));
    // Each replacement changes the length of the text and so the later positions, which is why the
    // search starts afresh every time until nothing matches.
    for (;;) {
        const QRegularExpressionMatch m = cipher.match(statements);
        if (!m.hasMatch())
            break;
        QString value = rtnCipher(m.captured(1), 0, 1);
        // Quotes in the enciphered value are doubled to keep it one SQL literal: x'y is written as
        // 'x''y'.
        statements.replace(m.capturedStart(), m.capturedLength(), u'\'' + value.replace(u'\'', QStringLiteral("''")) + u'\'');
    }
    return statements;
}
