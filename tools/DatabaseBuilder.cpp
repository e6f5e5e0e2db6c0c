#include "tools/DatabaseBuilder.h"

#include "rules/Cipher.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "tools/StatementFile.h"

#include <QFile>
#include <QSqlDriver>

#include <sqlite3.h>

namespace {

void CipherFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])));
    const QString result = rtnCipher(text, sqlite3_value_int(argv[1]), sqlite3_value_int(argv[2]));
    const QByteArray utf8 = result.toUtf8();
    sqlite3_result_text(context, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

} // namespace

bool BuildDatabase(const QString& target, const QString& sqlFile, QString* error)
{
    QString connect = target;
    if (!target.contains(u'=')) {
        QFile::remove(target);
        // An empty file is a new SQLite database. It will hold clients' data:
        // the owner and the owner's group may use it, nobody else.
        QFile create(target);
        if (!create.open(QIODevice::WriteOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                    | QFileDevice::ReadGroup | QFileDevice::WriteGroup)) {
            *error = QStringLiteral("cannot create %1").arg(target);
            return false;
        }
        create.close();
        connect = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + target;
    }
    QStringList statements;
    if (!ReadStatementFile(sqlFile, &statements, error))
        return false;
    try {
        platform::Connection connection;
        connection.Open(connect);
        const QVariant handle = connection.Database().driver()->handle();
        if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0) {
            sqlite3* db = *static_cast<sqlite3* const*>(handle.data());
            sqlite3_create_function_v2(db, "rtnCipher", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, CipherFunction,
                                       nullptr, nullptr, nullptr);
        }
        // One transaction for the whole file: a file database is then written
        // to disk once, not once per statement (a server commits its table
        // definitions one by one whatever is asked).
        connection.BeginTrans();
        int number = 0;
        for (const QString& statement : statements) {
            ++number;
            try {
                connection.Execute(statement);
            } catch (const platform::DataError& e) {
                *error = QStringLiteral("%1 statement %2: %3\n%4").arg(sqlFile).arg(number).arg(e.Description(), statement);
                connection.RollbackTrans();
                return false;
            }
        }
        connection.CommitTrans();
    } catch (const platform::DataError& e) {
        *error = e.Description();
        return false;
    }
    return true;
}
