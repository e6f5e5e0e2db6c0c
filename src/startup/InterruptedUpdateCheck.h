#pragma once

#include <QString>
#include <functional>

class QWidget;

// At start, before the data database is opened or judged: a shared
// database whose update was cut short (a file database's live name empty or
// missing beside a backup, or "0.0", a work table or the update's record with
// no update running, on a file database or a server) is told of, and at the
// answer of an administrator the update is finished or undone; anyone else
// goes on only once that is done, or the program ends with the reason.
// CONNECT names the data database (the program folder's default database
// before it is opened).
void CheckInterruptedUpdate(const QString& connect);

// Asks for an administrator's user name and password before the answer is
// taken: false when the user cancels. Tests replace it.
extern std::function<bool(QString& userName, QString& password)> gAskAdministratorSignOn;
