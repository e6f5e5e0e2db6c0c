#pragma once

#include <QString>
#include <QStringList>

// The tools take a server database's password from the environment
// (INTAKE_DB_PASSWORD), from a file (--password-file FILE, its first line)
// or from standard input (--password-stdin, its first line), never from their
// arguments, which any user of the machine sees in the process list.
struct PasswordSource {
    QString file;
    bool fromStdin = false;
};

// Takes --password-file FILE and --password-stdin out of ARGUMENTS into
// SOURCE; false (ERROR set) for --password-file without its file.
bool TakePasswordOptions(QStringList& arguments, PasswordSource& source, QString* error);

// The connection string TARGET with the server's password put in from
// SOURCE, else from INTAKE_DB_PASSWORD; TARGET as it is when it names a
// database file, or when no password is given anywhere (a server that asks
// for none). Empty, with ERROR set, when TARGET carries a password itself or
// the password file cannot be read.
QString WithServerPassword(const QString& target, const PasswordSource& source, QString* error);

// What the tools' usage lines say of the password.
inline constexpr const char* kPasswordUsage =
    "A server's password is never given in the arguments: set INTAKE_DB_PASSWORD, or give\n"
    "--password-file FILE (its first line) or --password-stdin (the first line of standard input).\n";
