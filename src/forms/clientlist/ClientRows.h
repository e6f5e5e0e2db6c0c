#pragma once

#include "forms/statements/FormsData.h"
#include "platform/data/recordset/PodArray.h"

#include <QByteArrayView>
#include <QString>
#include <QVariantList>
#include <QtGlobal>

class Session;

namespace platform { struct HandleValue; }

// The client list's items: each client's key and name ("Last, First",
// trimmed) as the UTF-8 bytes the database hands out, one name after another
// on large pages, so that a million clients are read without a page fault
// for every few hundred of them and without turning a million names into
// UTF-16. A name becomes a QString only when it is shown or compared.
class ClientRows {
public:
    using Read = SelectionRows::Read;  // as the selection lists' rows are read
    Read read = Read::Complete;
    qint64 statementRows = 0;  // the rows the statement gave, listed or not

    size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.size() == 0; }
    int Key(size_t row) const { return m_items[row].key; }
    QByteArrayView Utf8(size_t row) const;
    QString Text(size_t row) const { return QString::fromUtf8(Utf8(row)); }
    // How many UTF-16 units the row's text has (as Text(row).size()),
    // counted on its bytes.
    qsizetype TextLength(size_t row) const;

    // Room for ROWS items of names of an ordinary length, made at once.
    void Reserve(size_t rows);
    // The item of KEY and TEXT added at the end, or put at ROW; false when
    // the names would reach past what the items can point to (4 GB).
    bool Append(int key, QByteArrayView text);
    bool Insert(size_t row, int key, QByteArrayView text);
    // Whether a text of BYTES, or the items of ROWS, can still be added.
    bool HasRoomFor(qsizetype bytes) const;
    bool HasRoomFor(const ClientRows& rows) const;
    // The items of ROWS added at the end, in their order; false (nothing
    // added) when the names would reach past what the items can point to.
    bool AppendAll(const ClientRows& rows);
    // The items read so far handed out, this keeping how the reading goes
    // (read, statementRows) and none of its items.
    ClientRows TakeItems();
    // The item at ROW taken out; its text stays, unused.
    void Erase(size_t row);
    // The row of the first item of KEY, found by a walk down the items
    // (a few milliseconds at a million); size() when no item has it.
    size_t FirstRowOf(int key) const;

private:
    struct Item {
        quint32 textAt;  // where its text's length lies in m_texts, the bytes after it
        qint32 key;
    };
    bool AddText(QByteArrayView text, quint32* at);

    platform::PodArray<Item> m_items;
    // Each text after its length: one byte below 255, or 255 and four bytes.
    platform::PodArray<char> m_texts;
};

// Reads the client list's rows from STATEMENT (the file-database dialect, with
// PARAMETERS) on the data connection in one forward pass, each row's key and
// name by position: the key is the client's Social Security number as a
// whole number, the text "Last, First" trimmed. Rows without a text are left
// out; a null key or a number outside 32 bits stops the reading; a key that
// is no number is listed with the key 0. RESERVE is how many rows to make
// room for.
ClientRows ReadClientRows(const Session& session, const QString& statement, const QVariantList& parameters = {}, qsizetype reserve = 0);
// Adds the row of KEY and DISPLAY ("Last, First"), as the engine's handle
// gives them, to ROWS as ReadClientRows lists it; false once the reading
// stops (ROWS.read says why), and nothing is added after that.
bool AddClientRow(ClientRows& rows, const platform::HandleValue& key, const platform::HandleValue& display);
