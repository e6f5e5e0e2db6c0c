#pragma once

#include <QString>
#include <QStringList>
#include <memory>

namespace platform {

// Who has a shared database file open: a roster file beside it (the
// database's name with the extension ".ldb") holds one 64-byte slot per open
// connection: 32 bytes of machine name, 32 bytes of user name, NUL-padded.
// A connection holds its slot with a byte-range lock for as long as it is
// open; a slot whose lock is free is left over from a connection that ended.
// The last connection to leave removes the file; one that opens meanwhile
// never keeps a slot in a removed file. The file is kept from other users
// of the machine (owner and group only).
class RosterSlot {
public:
    ~RosterSlot();
    // Takes the first free slot of the database's roster; false when the
    // roster cannot be written (a read-only folder): the connection goes on.
    bool Acquire(const QString& databasePath);
    void Release();
    int Index() const { return m_index; }

private:
    int TakeFreeSlot();

    int m_fd = -1;
    int m_index = -1;
    QString m_rosterPath;
};

QString RosterPath(const QString& databasePath);

// Keeps every connection away from a shared database file while the file is
// moved: held only when no connection holds a slot, and while held no
// connection can take one (an opening connection waits until it is let go).
// On release the roster is removed when nobody holds a slot.
class RosterHold {
public:
    ~RosterHold();
    // False when a connection holds a slot or another holder is there.
    bool Acquire(const QString& databasePath);
    void Release();

private:
    int m_fd = -1;
    QString m_rosterPath;
};

// The roster as the connected-users list reads it: the machine names of the
// slots held now (options 2: the users logged on now). The answer is the
// number of users, 0 when nobody is connected, or a negative error code.
int LDBUser_GetUsers(QStringList& users, const QString& databasePath, int options);
QString LDBUser_GetError(int code);

// The workstations that have the database file open: one "machine user" line
// for each, however many connections it holds (a form's own list connection
// among them), in the order of their first slots. The answer is the number of
// lines, 0 when nobody is connected, or LDBUser_GetUsers's error codes.
int RosterWorkstations(QStringList& lines, const QString& databasePath);

// The names a connection puts in its slot (and a server session in its tag).
QString RosterMachineName();
QString RosterUserName();
// Another machine name for the connections opened from now on (empty: the
// host's own): one process then stands for two workstations.
void SetRosterMachineName(const QString& name);
// The "machine user" line of a workstation in the connected-users list.
QString WorkstationLine(const QString& machine, const QString& user);

} // namespace platform
