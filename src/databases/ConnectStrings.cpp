/*
 * Builds connection strings, reads values out of them and prepares them for storing. SetSQLGlobals
 * uses ParseDBConnect to tell the database type from a string's provider or driver, and
 * StorableConnectString hands a server password to ServerSecrets. Building a string for provider 5
 * looks up the driver's name in the control database, so gControlDB must be set before that.
 */
#include "databases/ConnectStrings.h"

#include "services/ErrorReport.h"
#include "services/UncPaths.h"
#include "platform/data/connection/ConnectionString.h"
#include "platform/data/types/DataError.h"
#include "platform/system/ServerSecrets.h"
#include "state/DataAccessState.h"

using platform::ConnectionString;

QString MakeConnectString(int provider, const QString& source, const QString& password, const QString& server,
                          const QString& userID)
{
    using Q = ConnectionString::Quoting;
    // OLE DB and ODBC strings have different quoting rules, so each value is quoted for the kind
    // of string it goes into; a semicolon in a password would otherwise end the value early.
    auto ole = [](const QString& v) { return ConnectionString::QuoteValue(v, Q::OleDb); };
    auto odbc = [](const QString& v) { return ConnectionString::QuoteValue(v, Q::Odbc); };
    QString s;
    switch (provider) {
    case 1:
    case 2:
        s = provider == 1 ? QStringLiteral("Provider=Microsoft.Jet.OLEDB.3.51;Persist Security Info=False;")
                          : QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Persist Security Info=False;");
        s += QStringLiteral("Data Source=") + ole(source);
        // A file database without a password gets no password key at all, unlike the server
        // strings below, which carry theirs even when empty.
        if (!password.isEmpty())
            s += QStringLiteral(";JET OLEDB:Database Password=") + ole(password);
        s += QStringLiteral(";Mode=ReadWrite");
        break;
    case 3:
        s = QStringLiteral("UID=") + odbc(userID) + u';' + QStringLiteral("PWD=") + odbc(password) + u';'
            + QStringLiteral("DRIVER={SQL Server};") + QStringLiteral("SERVER=") + odbc(server) + u';'
            + QStringLiteral("DATABASE=") + odbc(source) + u';';
        break;
    case 4:
        s = QStringLiteral("Provider=MSDAORA.1;") + QStringLiteral("Password=") + ole(password) + u';'
            + QStringLiteral("User ID=") + ole(userID) + u';' + QStringLiteral("Data Source=") + ole(server) + u';'
            + QStringLiteral("Persist Security Info=True");
        break;
    case 5:
        s = QStringLiteral("DRIVER=") + GetProviderName(5) + u';' + QStringLiteral("SERVER=") + odbc(server) + u';'
            + QStringLiteral("DATABASE=") + odbc(source) + u';' + QStringLiteral("UID=") + odbc(userID) + u';'
            + QStringLiteral("PWD=") + odbc(password) + u';' + QStringLiteral("OPTION=") + QString::number(165932);
        break;
    // An unknown provider number gives an empty string, not an error.
    default:
        break;
    }
    return s;
}

QString ParseDBConnect(const QString& connect, const QString& key)
{
    // The key may come with or without its equals sign: "Data Source=" and "Data Source" both look
    // up "Data Source".
    QString name = key.trimmed();
    if (name.endsWith(u'='))
        name.chop(1);
    const QString value = ConnectionString::Parse(connect).Value(name.trimmed());
    if (name.trimmed().compare(QLatin1String("Data Source"), Qt::CaseInsensitive) == 0)
        return GetUNCName(value);
    return value;
}

void SetSQLGlobals(const QString& connect)
{
    // OLE DB strings name a provider and ODBC strings a driver, so the driver is asked for only
    // when no provider is found.
    QString provider = ParseDBConnect(connect, QStringLiteral("provider="));
    if (provider.isEmpty())
        provider = ParseDBConnect(connect, QStringLiteral("driver="));
    if (provider.isEmpty()) {
        gDatabaseType = 1;
        gSqlDeleteFrom.clear();
    } else if (provider.left(7) == QLatin1String("MSDAORA")) {
        gDatabaseType = 4;
        gSqlDeleteFrom = QStringLiteral("FROM");
    } else if (provider.left(13) == QLatin1String("Microsoft.Jet")) {
        // The 13 characters compared are the same for Jet 3.51 and 4.0, so both set type 2. This
        // test and the Oracle one above are case-sensitive, the two below are not.
        gDatabaseType = 2;
        gSqlDeleteFrom = QStringLiteral("* FROM");
    } else if (provider.contains(QLatin1String("MySQL"), Qt::CaseInsensitive)) {
        gDatabaseType = 5;
        gSqlDeleteFrom = QStringLiteral("FROM");
    } else if (provider.compare(QLatin1String("{SQL Server}"), Qt::CaseInsensitive) == 0) {
        // The SQL Server driver: statements are sent as written.
        gDatabaseType = 3;
        gSqlDeleteFrom = QStringLiteral("FROM");
    } else {
        // Does not return, so no caller goes on with the type and delete wording of an earlier
        // connection.
        UnexpectedError(QStringLiteral("SetSQLGlobals"), platform::err::GeneralFailure,
                        QStringLiteral("The database provider \"%1\" is not supported.").arg(provider));
    }
}

QString GetProviderName(int id)
{
    try {
        platform::Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM DataProviders ") + QStringLiteral("WHERE ID = ?"), *gControlDB,
                platform::adOpenStatic, platform::adLockReadOnly, {id});
        if (rs.Eof())
            return {};
        rs.MoveFirst();
        return rs.Value(QStringLiteral("ProviderName")).toString();
    } catch (const platform::DataError& e) {
        // Ends the program by an exception, which is why no value is returned after the catch.
        UnexpectedError(QStringLiteral("GetProviderName"), e);
    }
}

QString StorableConnectString(const QString& connect)
{
    ConnectionString cs = ConnectionString::Parse(connect);
    if (!cs.Value(QStringLiteral("Provider")).isEmpty())
        return connect;  // file databases: the string stays as built
    const QString password = cs.Value(QStringLiteral("PWD"));
    if (password.isEmpty())
        return connect;
    // The password is filed under server, database and user. These are read from the string before
    // the password is blanked and are not changed in it, so the stored string still names the
    // entry.
    platform::ServerSecrets::Store(cs.Value(QStringLiteral("Server")), cs.Value(QStringLiteral("Database")),
                                   cs.Value(QStringLiteral("UID")), password);
    cs.Set(QStringLiteral("PWD"), QString());
    // Strings with a provider were returned above, so what is written out here takes ODBC quoting.
    return cs.ToString(ConnectionString::Quoting::Odbc);
}
