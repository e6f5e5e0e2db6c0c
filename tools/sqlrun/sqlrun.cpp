// Runs statements of the file-database dialect through the data layer, one a
// line, and prints for each its number and row count, or its error:
//   sqlrun DATABASE-FILE-OR-CONNECTION-STRING FILE
// The server's password comes from INTAKE_DB_PASSWORD, --password-file FILE
// or --password-stdin, never from the arguments.
#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "platform/data/recordset/Recordset.h"
#include "tools/ServerPassword.h"
#include "tools/StatementFile.h"

#include <QCoreApplication>
#include <QTextStream>

// Checks the arguments, password and statement file before connecting, so a mistake there exits
// with 2 and leaves the database untouched. One connection then serves the statements in file
// order, so a later one can depend on what an earlier one did. Setup errors go to stderr, while
// results and statement errors share stdout.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList arguments = app.arguments().mid(1);
    PasswordSource password;
    QString readError;
    // The count is tested after the password options are taken, so it covers only the target and
    // the statement file.
    if (!TakePasswordOptions(arguments, password, &readError) || arguments.size() != 2) {
        err << "usage: sqlrun [--password-file FILE | --password-stdin] DATABASE-FILE-OR-CONNECTION-STRING FILE\n"
            << kPasswordUsage;
        return 2;
    }
    const QString target = WithServerPassword(arguments.at(0), password, &readError);
    // An empty target signals failure, with the reason in readError.
    if (target.isEmpty()) {
        err << "sqlrun: " << readError << "\n";
        return 2;
    }
    // An equals sign marks a connection string; a plain path such as data.mdb becomes the Data
    // Source of a Jet string.
    const QString connect = target.contains(u'=')
        ? target
        : QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + target;
    QStringList statements;
    if (!ReadStatementFile(arguments.at(1), &statements, &readError, false)) {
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
        // Counted before the try, so a failing statement still uses up its number.
        ++number;
        try {
            if (statement.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)) {
                platform::Recordset rs;
                rs.Open(statement, connection, platform::adOpenStatic, platform::adLockReadOnly);
                out << number << ": " << rs.RecordCount() << " rows\n";
                // Caps the listing, not the count: a 50-row result reports 50 rows and prints 20.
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
            // Caught inside the loop, so the remaining statements still run and one failure makes
            // the exit code 1.
            ++failures;
            out << number << ": error " << e.Number() << ": " << e.Description() << "\n";
        }
    }
    return failures == 0 ? 0 : 1;
}
