// Builds a shipped database from its statements:
//   makedb DATABASE-FILE SQL-FILE               an SQLite file, made anew
//   makedb "DRIVER=MySQL;SERVER=...;..." SQL-FILE   the tables on a server
#include "tools/DatabaseBuilder.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 3) {
        err << "usage: makedb DATABASE-FILE-OR-CONNECTION-STRING SQL-FILE\n";
        return 2;
    }
    QString error;
    if (!BuildDatabase(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]), &error)) {
        err << "makedb: " << error << "\n";
        return 1;
    }
    return 0;
}
