// Stores a user's password in the data database as the login checks it (an
// Argon2id hash); the password is read from standard input so that it never
// shows in a process list or a shell history:
//   setpassword [--admin] DATABASE-FILE-OR-CONNECTION-STRING USERNAME < password
// The first line of the input is the password; blanks around it are dropped,
// as user maintenance drops them. With --admin the user also becomes an active
// administrator (type 9): the way back in when no administrator can sign in.
// Without it an inactive user keeps its type, and a note says that it cannot
// sign in. Exit status 0 when stored, 1 when the database or the user cannot
// be found, 2 for a wrong call or an empty password. A server's own password
// comes from INTAKE_DB_PASSWORD or --password-file FILE (standard input holds
// the user's), never from the arguments.
#include "services/PasswordHash.h"
#include "tools/ServerPassword.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "platform/data/recordset/Recordset.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    PasswordSource serverPassword;
    QString error;
    const bool optionsRead = TakePasswordOptions(arguments, serverPassword, &error) && !serverPassword.fromStdin;
    const bool makeAdministrator = !arguments.isEmpty() && arguments.first() == QLatin1String("--admin");
    if (makeAdministrator)
        arguments.removeFirst();
    if (!optionsRead || arguments.size() != 2 || arguments.first().startsWith(u'-')) {
        err << "usage: setpassword [--admin] [--password-file FILE] DATABASE-FILE-OR-CONNECTION-STRING USERNAME < password\n"
            << "A server's password is never given in the arguments: set INTAKE_DB_PASSWORD or give --password-file FILE.\n";
        return 2;
    }
    const QString target = WithServerPassword(arguments.at(0), serverPassword, &error);
    if (target.isEmpty()) {
        err << "setpassword: " << error << "\n";
        return 2;
    }
    const QString userName = arguments.at(1);
    const bool isFile = !target.contains(u'=');
    if (isFile && !QFileInfo(target).isFile()) {
        err << "setpassword: no database file " << target << "\n";
        return 1;
    }
    const QString connect =
        isFile ? QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + target : target;

    QTextStream in(stdin);
    const QString password = in.readLine().trimmed();
    if (password.isEmpty()) {
        err << "setpassword: the password on standard input is empty\n";
        return 2;
    }
    const QString hash = HashPassword(password);
    if (hash.isEmpty()) {
        err << "setpassword: the password could not be hashed\n";
        return 1;
    }

    platform::Connection connection;
    try {
        connection.Open(connect);
        // The login finds users by name without regard to letter case; so
        // does this, and it refuses to guess between two users of one name.
        platform::Recordset users;
        users.Open(QStringLiteral("SELECT ID, UserName, UserType FROM UserNames WHERE UCase(UserName) = ?"), connection,
                   platform::adOpenStatic, platform::adLockReadOnly, {userName.trimmed().toUpper()});
        const long found = users.RecordCount();
        if (found != 1) {
            err << "setpassword: " << (found == 0 ? "no user named " : "more than one user named ") << userName
                << "\n";
            return 1;
        }
        const QVariant id = users.Value(QStringLiteral("ID"));
        const QString storedName = users.Value(QStringLiteral("UserName")).toString();
        const int type = users.Value(QStringLiteral("UserType")).toInt();
        users.Close();
        if (makeAdministrator) {
            connection.Execute(
                QStringLiteral("UPDATE UserNames SET [Password] = ?, UserType = 9, IsActive = True WHERE ID = ?"),
                {hash, id});
        } else {
            connection.Execute(QStringLiteral("UPDATE UserNames SET [Password] = ? WHERE ID = ?"), {hash, id});
            if (type <= 0)
                err << "setpassword: " << storedName << " is inactive (user type " << type
                    << ") and cannot sign in; --admin makes it an active administrator\n";
        }
    } catch (const platform::DataError& e) {
        err << "setpassword: " << e.Number() << " " << e.Description() << "\n";
        return 1;
    }
    return 0;
}
