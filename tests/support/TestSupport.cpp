#include "support/TestSupport.h"

#include "tools/DatabaseBuilder.h"

#include <QFile>
#include <QTest>

ScriptedMessages::ScriptedMessages()
{
    platform::MessageBoxService::SetAnswerer([this](const MessageRequest& request) {
        m_shown << request;
        if (m_answers.isEmpty())
            return platform::MessageBoxService::DefaultAnswer(request.style);
        return m_answers.takeFirst();
    });
}

ScriptedMessages::~ScriptedMessages() { platform::MessageBoxService::SetAnswerer({}); }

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

QString TestFolder::Build(const QString& file, const QString& sqlFile)
{
    const QString path = Path() + file;
    QString error;
    if (!BuildDatabase(path, QStringLiteral(INTAKE_DB_DIR "/") + sqlFile, &error))
        qFatal("cannot build %s: %s", qPrintable(file), qPrintable(error));
    return path;
}

QString TestFolder::BuildFromText(const QString& file, const QString& statements)
{
    const QString sqlPath = Path() + file + QStringLiteral(".sql");
    QFile sql(sqlPath);
    if (!sql.open(QIODevice::WriteOnly | QIODevice::Text))
        qFatal("cannot write %s", qPrintable(sqlPath));
    sql.write(statements.toUtf8());
    sql.close();
    const QString path = Path() + file;
    QString error;
    if (!BuildDatabase(path, sqlPath, &error))
        qFatal("cannot build %s: %s", qPrintable(file), qPrintable(error));
    return path;
}

QString MariaDbTestConnection() { return qEnvironmentVariable("INTAKE_TEST_MYSQL"); }

QString JetConnection(const QString& path)
{
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Persist Security Info=False;Data Source=") + path
        + QStringLiteral(";Mode=ReadWrite");
}

#include "platform/data/Connection.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/DataError.h"

QString FreshMariaDb(const QString& name, const QString& statements, TestFolder& folder)
{
    const QString server = MariaDbTestConnection();
    if (server.isEmpty())
        return {};
    platform::ConnectionString cs = platform::ConnectionString::Parse(server);
    cs.Set(QStringLiteral("DATABASE"), QString());
    {
        platform::Connection admin;
        admin.Open(cs.ToString(platform::ConnectionString::Quoting::Odbc));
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
    if (backend == QLatin1String("mariadb"))
        return FreshMariaDb(name, statements, folder);
    return JetConnection(folder.BuildFromText(name + QStringLiteral(".mdb"), statements));
}
