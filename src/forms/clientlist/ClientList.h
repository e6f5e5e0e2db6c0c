#pragma once

#include "forms/clientlist/ClientRows.h"
#include "platform/data/recordset/PodArray.h"

#include <QAbstractListModel>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class Session;

class QComboBox;
class QObject;
namespace platform { class KeysRead; }

// Every client as the client lists show them: "Last, First" in name order,
// each item keyed by the client's Social Security number as a number. One
// list per data connection, read once and shown by every form that lists
// clients, so a form opened over a large caseload reads no list of its own.
class ClientListModel : public QAbstractListModel {
public:
    using Rows = ClientRows;  // the items as read

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // A row's index made without asking the row and column counts: a view
    // placing a million rows asks for each row's index twice.
    QModelIndex index(int row, int column = 0, const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The texts of the COUNT items of the most characters, the longest first.
    QStringList LongestTexts(int count) const;
    // The row of the first item of that key; -1 when the key is not listed.
    int RowOfKey(qint64 key) const;
    // Drops every item (before a reading anew, so that two lists are never held).
    void Clear();
    // The items read anew, in the order read.
    void Replace(Rows rows);
    // A reading aside (BY) fills the list as it reads: the items emptied,
    // room made for RESERVE of them, and BY's items appended as they come
    // until any other change of the items ends the filling.
    void BeginFilling(const void* by, size_t reserve);
    bool FilledBy(const void* by) const { return by && m_filledBy == by; }
    void EndFilling() { m_filledBy = nullptr; }
    // The items of ROWS added at the end; false (nothing added) when their
    // names would not fit.
    bool Append(const Rows& rows);
    // How the client of an item (by its key) sorts against the client being
    // put, in the database's own order (StoredNameOrder): negative before,
    // 0 the same, positive after; nothing where it cannot be told (the texts
    // are then compared by last name, then first, without regard to case).
    using NameOrder = std::function<std::optional<int>(int itemKey)>;
    // The client's item put where its name sorts (after those of the same
    // name), or taken out when TEXT is empty (the client is gone or lacks a name).
    void Put(int key, const QString& text, const NameOrder& order = {});

private:
    int SortedRow(const QString& text, const NameOrder& order) const;
    void Indexed() const;

    Rows m_rows;
    // Key to row, built when look-ups repeat after the rows moved (the first
    // few walk the items: one look-up at a form's open costs less than the
    // index): open addressing, each slot the key in the high half and the
    // row + 1 in the low half (0 for a free slot).
    mutable platform::PodArray<quint64> m_index;
    mutable bool m_indexValid = false;
    mutable int m_walks = 0;  // look-ups by a walk since the rows moved
    // The longest texts asked for last, kept until the rows change (rows
    // appended are looked at alone): every list showing the items asks for them.
    mutable QStringList m_longest;
    mutable int m_longestCount = -1;
    mutable std::vector<std::pair<qsizetype, size_t>> m_longestRows;  // characters and row, the most first
    mutable size_t m_longestSeen = 0;  // the rows looked at for them
    const void* m_filledBy = nullptr;
};

// The shared list of the data connection now open, read at its first use and
// read again when another data connection is opened. Null while no data
// connection is open.
ClientListModel* SharedClientList(const Session& session);
// Whether the shared list of the data connection now open has been read.
bool ClientListRead(const Session& session);
// Whether the shared list has been read and the clients are unchanged since
// (a cheap check: no client is read). When another workstation changed them,
// the list is marked to be read whole at its next use and the answer is
// false. Where the check takes a while (a server counts its clients), it is
// made off the window's thread: the answer is true, the list read stays
// shown, and it is read again there and replaced when the clients changed.
bool ClientListCurrent(const Session& session);
// Whether a reading or check of the list runs off the window's thread now.
bool ClientListReadingAside();
// Shows the shared list in LIST with no client chosen: 0 when every client
// was read, -1 when the reading stopped early or could not be done.
int ShowClientList(const Session& session, QComboBox* list);
// Reads the shared list on a connection of its own off the window's thread
// (a task of the thread pool, cancelled when it is no longer wanted, never
// waited for) when it is not read for the data connection now open (or is
// to be read again), so that the window goes on meanwhile; READY runs on the
// window's thread once it is read (at once when it is), unless CONTEXT is
// gone by then. Where no connection of its own can be had, it is read here.
void ReadClientListAside(const Session& session, QObject* context, std::function<void()> ready);
// Right after a sign-in: the shared list read aside for the data connection
// now open, so that a list opened soon after shows every client at once.
void ReadClientListAtSignIn(const Session& session);
// How a press on a list that holds its chosen client alone goes while the
// shared list is read aside: no such reading (the caller holds the press
// until the list is read); the list now shows the clients read so far and
// drops down with them; none is read yet, and it drops down with the first.
enum class PressedWhileRead { NotUnderWay, DropsDown, DropsWithFirstRows };
// LIST shows the shared list as it is read aside for the data connection now
// open, the rest added as it comes: the client of CHOSEN (a key; 0: none)
// chosen once its item is read, its name (CHOSENTEXT) shown in the box
// meanwhile. Call it within the list's quiet changes.
PressedWhileRead ShowClientListAsRead(const Session& session, QComboBox* list, qint64 chosen, const QString& chosenText);
// Reads every client again (another workstation's changes become visible);
// 0 or -1 as ShowClientList.
int ReloadClientList(const Session& session);
// Each row of a statement that gives every client's key and "Last, First"
// (values 0 and 1, as the engine's handle gives them) in the client list's
// order, as the statement is read.
using ClientRowSink = std::function<void(const platform::HandleValue* values)>;
// Reads every client again from a statement of the caller's, which READ runs
// handing each row to the sink it is given: a reading that needs the same
// rows for another purpose (the intake's keys) gives the list too. READ is
// run also when the list cannot be read now (the sink then drops the rows);
// a DataError it throws is thrown on, the list keeping what was read. 0 or
// -1 as ShowClientList.
int ReloadClientListWith(const Session& session, const std::function<void(const ClientRowSink& add)>& read);
// How a form's own reading aside ended: every row was read (Whole); the
// reading failed or cannot be made aside (Partial: the caller reads its rows
// itself); another reading took its place (GaveWay: the caller reads its rows
// itself when it needs them).
enum class AsideEnd { Whole, Partial, GaveWay };
// As ReadClientListAside, for a form that needs every client's key in the
// list's order for a purpose of its own (the intake's keys): the list is read
// again aside even when it is read. A reading of the list under way that
// began after every change made so far is joined rather than read again;
// else it gives way to this one. DONE runs on the window's thread once the
// reading ends (unless CONTEXT is gone by then), handed the keys read (every
// row's, listed or not, when Whole). A reading of the form's own goes with
// CONTEXT: cancelled when it goes, and what else waited for it read for anew.
void ReloadClientListAsideWith(const Session& session, QObject* context, std::function<void(AsideEnd end, platform::KeysRead& keys)> done);
// At the program's end, before the databases close: every reading aside
// stopped (a statement the engine still works on ended too) and its thread
// waited for, which then ends at once.
void EndClientListReadings();
// For tests: how many readings of the whole list were started aside, and
// how many threads read aside now.
quint64 ClientListReadingsStarted();
int ClientListReadingThreads();
// For tests: from the next reading aside on, HOLD runs on the reading's
// thread before its statement (ROWS 0) and after each row (ROWS: the rows
// read so far), where a test may hold it. Empty: none.
void HoldClientListReadings(std::function<void(qint64 rows)> hold);
// Reads that one client again after it was added, renamed or deleted here.
void ClientListChanged(const Session& session, const QString& socSecNo);
