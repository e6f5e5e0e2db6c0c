// Builds a shipped database from its statements:
//   makedb DATABASE-FILE SQL-FILE               an SQLite file, made anew
//   makedb "DRIVER=MySQL;SERVER=...;..." SQL-FILE   the tables on a server
// The server's password comes from INTAKE_DB_PASSWORD, --password-file FILE
// or --password-stdin, never from the arguments.
#include "tools/DatabaseBuilder.h"
#include "tools/ServerPassword.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    QStringList arguments = app.arguments().mid(1);
    PasswordSource password;
    QString error;
    if (!TakePasswordOptions(arguments, password, &error) || arguments.size() != 2) {
        err << "usage: makedb [--password-file FILE | --password-stdin] DATABASE-FILE-OR-CONNECTION-STRING SQL-FILE\n"
            << kPasswordUsage;
        return 2;
    }
    const QString target = WithServerPassword(arguments.at(0), password, &error);
    if (target.isEmpty()) {
        err << "makedb: " << error << "\n";
        return 2;
    }
    if (!BuildDatabase(target, arguments.at(1), &error)) {
        err << "makedb: " << error << "\n";
        return 1;
    }
    return 0;
}
