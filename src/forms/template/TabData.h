#pragma once

#include "forms/fields/FieldBinding.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <functional>

namespace platform {
class Connection;
class Recordset;
}

// Whose rows a tab saves: a client form's new rows carry its client, a plan
// form's its plan as well; who saved is stamped where the tab asks for it.
struct RowOwner {
    bool client = false;
    QString clientKey;
    bool plan = false;
    int planKey = 0;
    qlonglong userId = 0;
};

// A save refused by a rule of the screen's own (checked inside the save's
// transaction): what the user is told, and the field the focus goes to.
struct SaveRefusal {
    QString message;  // empty: the save goes on
    QString focus;
};

// Where a tab's record set stands after it was read again.
struct RowPosition {
    long count = 0;
    long position = 0;  // 1-based; 0 when the set is empty
    QVariant bookmark;  // empty when the set is empty
};

// One tab of a record form as data, without widgets: the query of its record
// set, the columns its fields are bound to, its keys and the rules of its
// save. The form hands it the values its boxes hold.
class TabData {
public:
    void SetQuery(const QString& sql, const QVariantList& parameters = {});
    bool HasQuery() const { return !m_sql.isEmpty(); }
    // Opens the set on the query, first closing what it held.
    void Open(platform::Recordset& rs, platform::Connection& connection) const;

    void Bind(const FieldBinding& binding) { m_bindings.append(binding); }
    const QList<FieldBinding>& Bindings() const { return m_bindings; }
    const FieldBinding* BindingOf(const QString& control) const;

    // A key the program numbers (highest + 1) when a new row is saved; with a
    // scope column, among the rows that share the new row's value of it (a
    // client's notes numbered from 1 by client).
    void SetGeneratedKey(const QString& table, const QString& column, const QString& scopeColumn = {});
    bool HasGeneratedKey() const { return !m_keyColumn.isEmpty(); }
    // Typed with a new row only, never changed by a save of an existing row.
    void AddKeyColumn(const QString& column) { m_keyColumns << column; }
    bool IsKeyColumn(const QString& column) const;
    // Written by the form itself: the bound columns' write leaves it alone.
    void AddOwnColumn(const QString& column) { m_ownColumns << column; }
    // A column that a save of an existing row writes and checks with its
    // changes even when it does not change (the row's owner): the row is
    // written only while it still holds the value read, else the save meets
    // another workstation's change.
    void AddCheckedColumn(const QString& column) { m_checkedColumns << column; }
    // Empty number boxes store 0 instead of no value.
    void SetEmptyNumbersAsZero() { m_emptyNumbersAsZero = true; }
    void SetStampsEnteredBy() { m_stampsEnteredBy = true; }
    bool StampsEnteredBy() const { return m_stampsEnteredBy; }

    // Whether a number box of the column takes nothing below 0: a key
    // numbers rows from 1, so a negative key is a typing mistake.
    bool IsCountColumn(const QString& column) const;

    // Whether a save writes the bound column from its box: not a numbered
    // key, not a column of the form's own, not the key of a stored row, not
    // the client or plan the owner stamps.
    bool WritesFromBox(const FieldBinding& binding, bool adding, const RowOwner& owner) const;
    // A box's value into the pending row; an empty box of a number column
    // stores no value (neither an empty text nor a zero nobody typed).
    void WriteBoxValue(platform::Recordset& rs, const FieldBinding& binding, QVariant value, bool boxEmpty) const;
    // The owner's client and plan on a new row, who saved on every save.
    void StampRow(platform::Recordset& rs, bool adding, const RowOwner& owner) const;
    // The write itself: a numbered key with the insert (in one transaction);
    // an existing row's changed columns only (with the checked columns),
    // checked against their values as read, so another workstation's save of
    // other columns stands. BEFORE-WRITE, when given, runs in the write's
    // transaction just before the row is written; it throws to refuse it.
    void StoreRow(platform::Recordset& rs, platform::Connection& connection, bool adding,
                  const std::function<void()>& beforeWrite = {}) const;

    // The set read again, standing as near the row it stood on as it can.
    static RowPosition Requery(platform::Recordset& rs);

    // A column every save writes (who saved), not checked against another
    // workstation's save; nothing when the record set lacks it.
    static void StampColumnIfPresent(platform::Recordset& rs, const QString& column, const QVariant& value);

private:
    QString m_sql;
    QVariantList m_parameters;
    QList<FieldBinding> m_bindings;
    QString m_keyTable;
    QString m_keyColumn;
    QString m_keyScope;
    QStringList m_checkedColumns;
    QStringList m_keyColumns;
    QStringList m_ownColumns;
    // A save stored its row in the set but its transaction failed, and the
    // row could not be read again then: the next save reads it first.
    mutable bool m_rowAheadOfStore = false;
    bool m_emptyNumbersAsZero = false;
    bool m_stampsEnteredBy = false;
};
