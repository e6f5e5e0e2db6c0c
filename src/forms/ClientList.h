#pragma once

#include "forms/ClientRows.h"
#include "platform/data/PodArray.h"

#include <QAbstractListModel>
#include <QString>
#include <QStringList>

class QComboBox;

// Every client as the client lists show them: "Last, First" in name order,
// each item keyed by the client's Social Security number as a number. One
// list per data connection, read once and shown by every form that lists
// clients, so a form opened over a large caseload reads no list of its own.
class ClientListModel : public QAbstractListModel {
public:
    using Rows = ClientRows;  // the items as read

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The texts of the COUNT items of the most characters, the longest first.
    QStringList LongestTexts(int count) const;
    // The row of the first item of that key; -1 when the key is not listed.
    int RowOfKey(qint64 key) const;
    // Drops every item (before a reading anew, so that two lists are never held).
    void Clear();
    // The items read anew, in the order read.
    void Replace(Rows rows);
    // The client's item put where its name sorts, or taken out when TEXT is
    // empty (the client is gone or lacks a name).
    void Put(int key, const QString& text);

private:
    int SortedRow(const QString& text) const;
    void Indexed() const;

    Rows m_rows;
    // Key to row, built at the first look-up after the rows moved: open
    // addressing, each slot the key in the high half and the row + 1 in the
    // low half (0 for a free slot).
    mutable platform::PodArray<quint64> m_index;
    mutable bool m_indexValid = false;
};

// The shared list of the data connection now open, read at its first use and
// read again when another data connection is opened. Null while no data
// connection is open.
ClientListModel* SharedClientList();
// Whether the shared list of the data connection now open has been read.
bool ClientListRead();
// Shows the shared list in LIST with no client chosen: 0 when every client
// was read, -1 when the reading stopped early or could not be done.
int ShowClientList(QComboBox* list);
// Reads every client again (another workstation's changes become visible);
// 0 or -1 as ShowClientList.
int ReloadClientList();
// Reads that one client again after it was added, renamed or deleted here.
void ClientListChanged(const QString& socSecNo);
