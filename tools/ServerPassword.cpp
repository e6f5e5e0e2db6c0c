/*
 * Finds a database server's password outside the arguments and puts it into the connection string.
 * A tool either lets TakePasswordOptions strip the options from its arguments into a
 * PasswordSource or fills one itself, then passes it to WithServerPassword. That refuses a string
 * already holding a password before it looks at any source.
 */
#include "tools/ServerPassword.h"

#include "platform/data/connection/ConnectionString.h"

#include <QFile>
#include <QTextStream>

namespace {

const QStringList kPasswordKeys = {QStringLiteral("PWD"), QStringLiteral("Password")};

// Drops the line ending, so "abc\r\n" gives "abc", but keeps blanks, which may belong to the
// password.
QString FirstLine(QIODevice& device) { return QString::fromUtf8(device.readLine()).remove(u'\n').remove(u'\r'); }

} // namespace

bool TakePasswordOptions(QStringList& arguments, PasswordSource& source, QString* error)
{
    // The index moves on only past an argument that stays, since a removal shifts the next one
    // into its place.
    for (qsizetype i = 0; i < arguments.size();) {
        if (arguments.at(i) == QLatin1String("--password-stdin")) {
            source.fromStdin = true;
            arguments.removeAt(i);
        } else if (arguments.at(i) == QLatin1String("--password-file")) {
            if (i + 1 >= arguments.size()) {
                *error = QStringLiteral("--password-file needs the file that holds the password");
                return false;
            }
            source.file = arguments.at(i + 1);
            arguments.remove(i, 2);
        } else {
            ++i;
        }
    }
    return true;
}

QString WithServerPassword(const QString& target, const PasswordSource& source, QString* error)
{
    if (!target.contains(u'='))
        return target;  // a database file: no password
    platform::ConnectionString cs = platform::ConnectionString::Parse(target);
    for (const QString& key : kPasswordKeys) {
        if (!cs.Value(key).isEmpty()) {
            *error = QStringLiteral("the connection string holds a password (") + key
                + QStringLiteral("=), which every user of this machine can read in the process list; ")
                + QString::fromLatin1(kPasswordUsage).simplified();
            return {};
        }
    }
    QString password;
    bool given = false;
    // The first source present wins: file, then standard input, then environment. An empty
    // password still counts as given and is set as an empty PWD.
    if (!source.file.isEmpty()) {
        QFile file(source.file);
        if (!file.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("the password file '") + source.file + QStringLiteral("' cannot be read");
            return {};
        }
        password = FirstLine(file);
        given = true;
    } else if (source.fromStdin) {
        QFile in;
        if (in.open(stdin, QIODevice::ReadOnly))
            password = FirstLine(in);
        given = true;
    } else if (qEnvironmentVariableIsSet("INTAKE_DB_PASSWORD")) {
        password = qEnvironmentVariable("INTAKE_DB_PASSWORD");
        given = true;
    }
    if (!given)
        return target;
    for (const QString& key : kPasswordKeys)
        cs.Remove(key);
    cs.Set(QStringLiteral("PWD"), password);
    return cs.ToString(platform::ConnectionString::Quoting::Odbc);
}
