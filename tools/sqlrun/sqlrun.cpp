// Runs statements of the file-database dialect through the data layer, one a
// line, and prints for each its number and row count, or its error:
//   sqlrun DATABASE-FILE-OR-CONNECTION-STRING FILE
#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "platform/data/recordset/Recordset.h"
#include "tools/StatementFile.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (argc != 3) {
        err << "usage: sqlrun DATABASE-FILE-OR-CONNECTION-STRING FILE\n";
        return 2;
    }
    const QString target = QString::fromLocal8Bit(argv[1]);
    const QString connect = target.contains(u'=')
        ? target
        : QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + target;
    QStringList statements;
    QString readError;
    if (!ReadStatementFile(QString::fromLocal8Bit(argv[2]), &statements, &readError, false)) {
        err << "sqlrun: " << readError << "\n";
        return 2;
    }
    platform::Connection connection;
    try {
        connection.Open(connect);
    } catch (const platform::DataError& e) {
        err << "sqlrun: " << e.Number() << " " << e.Description() << "\n";
        return 1;
    }
    int failures = 0;
    int number = 0;
    for (const QString& statement : statements) {
        ++number;
        try {
            if (statement.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)) {
                platform::Recordset rs;
                rs.Open(statement, connection, platform::adOpenStatic, platform::adLockReadOnly);
                out << number << ": " << rs.RecordCount() << " rows\n";
                for (int shown = 0; !rs.Eof() && shown < 20; ++shown, rs.MoveNext()) {
                    QStringList values;
                    for (int i = 0; i < rs.FieldCount(); ++i)
                        values << rs.Value(i).toString();
                    out << "   " << values.join(QStringLiteral(" | ")) << "\n";
                }
            } else {
                out << number << ": " << connection.Execute(statement) << " rows changed\n";
            }
        } catch (const platform::DataError& e) {
            ++failures;
            out << number << ": error " << e.Number() << ": " << e.Description() << "\n";
        }
    }
    return failures == 0 ? 0 : 1;
}
