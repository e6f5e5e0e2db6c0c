#pragma once

#include "forms/FormsData.h"

#include <QAbstractListModel>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariantList>

#include <vector>

class QComboBox;

// Every client as the client lists show them: "Last, First" in name order,
// each item keyed by the client's Social Security number as a number. One
// list per data connection, read once and shown by every form that lists
// clients, so a form opened over a large caseload reads no list of its own.
class ClientListModel : public QAbstractListModel {
public:
    // One item: where its text lies in the texts of the list, and its key.
    struct Item {
        qsizetype textAt = 0;
        int textLength = 0;
        int key = 0;
    };
    // The items as read: their texts one after another in TEXTS.
    struct Rows {
        using Read = SelectionRows::Read;  // as the selection lists' rows are read
        Read read = Read::Complete;
        QString texts;
        std::vector<Item> items;
    };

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
    QStringView TextOf(const Item& item) const { return QStringView(m_texts).mid(item.textAt, item.textLength); }
    int SortedRow(const QString& text) const;
    void Indexed() const;

    QString m_texts;  // every item's text, one after another; a removed item's text stays unused
    std::vector<Item> m_items;
    mutable QHash<qint64, int> m_rows;  // key to row; rebuilt after rows move
    mutable bool m_rowsValid = false;
};

// Reads the client list's rows from STATEMENT (the file-database dialect, with
// PARAMETERS) on the data connection in one forward pass, each row's key and
// name by position: the key is the client's Social Security number as a
// whole number, the text "Last, First" trimmed. Rows without a text are left
// out; a null key or a number outside 32 bits stops the reading; a key that
// is no number is listed with the key 0. RESERVE is how many rows to make
// room for.
ClientListModel::Rows ReadClientRows(const QString& statement, const QVariantList& parameters = {}, qsizetype reserve = 0);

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
