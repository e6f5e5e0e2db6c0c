#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QString>

#include <vector>

class QComboBox;

// Every client as the client lists show them: "Last, First" in name order,
// each item keyed by the client's Social Security number as a number. One
// list per data connection, read once and shown by every form that lists
// clients, so a form opened over a large caseload reads no list of its own.
class ClientListModel : public QAbstractListModel {
public:
    struct Entry {
        QString text;
        int key = 0;
    };

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The row of the first item of that key; -1 when the key is not listed.
    int RowOfKey(qint64 key) const;
    // The items read anew, in the order read.
    void Replace(std::vector<Entry> entries);
    // The client's item put where its name sorts, or taken out when TEXT is
    // empty (the client is gone or lacks a name).
    void Put(int key, const QString& text);

private:
    int SortedRow(const QString& text) const;
    void Indexed() const;

    std::vector<Entry> m_entries;
    mutable QHash<qint64, int> m_rows;  // key to row; rebuilt after rows move
    mutable bool m_rowsValid = false;
};

// The shared list of the data connection now open, read at its first use and
// read again when another data connection is opened. Null while no data
// connection is open.
ClientListModel* SharedClientList();
// Shows the shared list in LIST with no client chosen: 0 when every client
// was read, -1 when the reading stopped early or could not be done.
int ShowClientList(QComboBox* list);
// Reads every client again (another workstation's changes become visible);
// 0 or -1 as ShowClientList.
int ReloadClientList();
// Reads that one client again after it was added, renamed or deleted here.
void ClientListChanged(const QString& socSecNo);
