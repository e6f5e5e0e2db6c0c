#pragma once

#include "forms/clientlist/ClientList.h"
#include "forms/clientlist/ClientRows.h"
#include "platform/data/connection/ChangeMark.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantList>

class Session;
class QComboBox;


// What the shared client list's own files share, and no other file: the list
// of the data connection now open, and how and when it was read.
namespace clientlist {

// The name of the data connection now open; empty when none is.
QString OpenDataConnection(const Session& session);
// The shared list, made at its first use.
ClientListModel* ListModel();
// The data connection the list was read from; empty once it is to be read whole at its next use.
QString ListOf();
void ReadWholeAtNextUse();
// How often the whole list was read: a reading aside that began before
// another ended does not replace it.
quint64 WholeReadings();
// The clients' change mark taken as the list shown was read (empty: none).
QVariantList MarkShown();
// What another workstation's change of the clients changes; an empty mark
// when it cannot be read now.
platform::ChangeMark ClientsChangeMark(const Session& session, bool rowsToBeRead);
// ROWS, every client read from CONNECTION, become the list, with MARK taken
// before they were read; the lists showing it keep their chosen client.
void TakeWholeList(const QString& connection, ClientRows rows, platform::ChangeMark mark);
// A reading aside (BY) of every client of CONNECTION fills the list as it
// reads: the list emptied (the lists showing it keep their chosen client,
// chosen again as its item comes, its name in the box meanwhile).
void BeginFilling(const void* by, const QString& connection);
// BY's ROWS read so far appended (nothing once the filling ended): the lists
// showing it as wide as the names need, a chosen client whose item came
// chosen, a list pressed before any item came dropped down.
void FillMore(const void* by, const ClientRows& rows);
// BY's reading ended with its rows in the list (HOW: how it ended, the rows
// the statement gave), as TakeWholeList leaves it; false when the list was
// changed otherwise meanwhile (nothing taken).
bool EndFilling(const void* by, const QString& connection, const ClientRows& how, platform::ChangeMark mark);
// BY's reading ended without every client: what it filled is let go (the
// list not read), the lists' chosen clients kept for the reading after it.
void DropFilling(const void* by);
// The list read whole for CONNECTION, as HOW's reading ended (its rows the
// statement gave), with MARK taken before its rows were read.
void TakeReadingOf(const QString& connection, const ClientRows& how, platform::ChangeMark mark);
// The lists showing the shared list.
QList<QPointer<QComboBox>> ListViews();
// LIST shows the shared list, its rows laid out ahead, as wide as its names need.
void ShowsList(QComboBox* list);
// The lists showing it as wide as its longest names need.
void FitListsToLongestNames();
// While the list is filled as read: the key of the client LIST is to have
// chosen once its item is read (0: none); every such choice forgotten (the
// box's name of it taken away) once the list is whole.
qint64 PendingChoice(const QComboBox* list);
void ForgetPendingChoices();
// The client's item put where ORDER places it, or taken out (ClientListModel::Put),
// the lists showing it as wide as its names need.
void PutClient(int key, const QString& text, const ClientListModel::NameOrder& order);

} // namespace clientlist
