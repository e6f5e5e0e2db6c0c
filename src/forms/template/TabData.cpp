#include "forms/template/TabData.h"

#include "forms/window/DataControls.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/data/types/TableSchema.h"
#include "platform/data/recordset/TableKeys.h"

#include <algorithm>
#include <utility>

using namespace platform;

namespace {
bool SameColumn(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
} // namespace

void TabData::SetQuery(const QString& sql, const QVariantList& parameters)
{
    m_sql = sql;
    m_parameters = parameters;
}

void TabData::Open(Recordset& rs, Connection& connection) const
{
    if (rs.IsOpen())
        rs.Close();
    rs.Open(m_sql, connection, adOpenKeyset, adLockOptimistic, m_parameters);
}

const FieldBinding* TabData::BindingOf(const QString& control) const
{
    for (const FieldBinding& b : m_bindings)
        if (b.control == control)
            return &b;
    return nullptr;
}

void TabData::SetGeneratedKey(const QString& table, const QString& column, const QString& scopeColumn)
{
    m_keyTable = table;
    m_keyColumn = column;
    m_keyScope = scopeColumn;
}

bool TabData::IsKeyColumn(const QString& column) const { return m_keyColumns.contains(column, Qt::CaseInsensitive); }

bool TabData::IsCountColumn(const QString& column) const
{
    return IsKeyColumn(column) || (HasGeneratedKey() && SameColumn(m_keyColumn, column));
}

bool TabData::WritesFromBox(const FieldBinding& binding, bool adding, const RowOwner& owner) const
{
    // A key the program numbers is given on insert and never changes.
    if (HasGeneratedKey() && SameColumn(binding.column, m_keyColumn))
        return false;
    if (m_ownColumns.contains(binding.column, Qt::CaseInsensitive) || (!adding && IsKeyColumn(binding.column)))
        return false;
    // A client form's rows belong to its client: the key is stamped, never typed.
    if (owner.client && SameColumn(binding.column, QStringLiteral("SocSecNo")))
        return false;
    return !(owner.plan && SameColumn(binding.column, QStringLiteral("ServiceID")));
}

void TabData::WriteBoxValue(Recordset& rs, const FieldBinding& binding, QVariant value, bool boxEmpty) const
{
    const bool emptyNumber = (binding.kind == FieldKind::Number || binding.kind == FieldKind::Money) && !m_emptyNumbersAsZero;
    if ((binding.kind == FieldKind::Text || emptyNumber) && boxEmpty)
        if (const int field = rs.FieldIndex(binding.column); field >= 0 && IsNumericKind(rs.FieldInfo(field).kind))
            value = QVariant();
    SetColumnIfPresent(rs, binding.column, value);
}

void TabData::StampRow(Recordset& rs, bool adding, const RowOwner& owner) const
{
    if (adding && owner.client)
        SetColumnIfPresent(rs, QStringLiteral("SocSecNo"), owner.clientKey);
    if (adding && owner.plan)
        SetColumnIfPresent(rs, QStringLiteral("ServiceID"), owner.planKey);
    if (owner.client || m_stampsEnteredBy)
        StampColumnIfPresent(rs, QStringLiteral("EnteredBy"), owner.userId);
}

void TabData::StoreRow(Recordset& rs, Connection& connection, bool adding, const std::function<void()>& beforeWrite) const
{
    if (adding && HasGeneratedKey()) {
        // Key and insert in one transaction; a scoped key is numbered among
        // the rows that share the new row's value of its scope column.
        const KeyScope scope{m_keyScope, m_keyScope.isEmpty() ? QVariant() : rs.Value(m_keyScope)};
        InsertWithGeneratedID(
            connection, m_keyTable, m_keyColumn,
            [&](qint32 key) {
                if (beforeWrite)
                    beforeWrite();
                rs.SetValue(m_keyColumn, key);
                rs.Update();
            },
            1, scope);
        return;
    }
    // A row stored in the set by a save whose transaction failed: read as
    // stored before the edit is compared with it.
    if (!adding && std::exchange(m_rowAheadOfStore, false))
        rs.Resync();
    if (!adding && rs.KeepOnlyChanges() > 0)
        for (const QString& column : m_checkedColumns)
            if (rs.FieldIndex(column) >= 0)
                rs.SetValue(column, rs.Value(column));
    // The check and the write in one transaction: the caller's, when it
    // holds one (it may have written the row's other parts already), else
    // its own, and none when there is nothing to write (an edit without
    // changes was dropped).
    const bool own = !connection.InTransaction();
    if (!beforeWrite || (own && rs.GetEditMode() == adEditNone)) {
        rs.Update();
        return;
    }
    if (own)
        connection.BeginTrans();
    bool written = false;
    try {
        beforeWrite();
        rs.Update();
        written = true;
        if (own)
            connection.CommitTrans();
    } catch (...) {
        if (own && connection.InTransaction())
            connection.RollbackTrans();
        // The set took the row the database did not keep (the commit
        // failed): it shows the rows as stored again, so the next Save
        // writes the typed values once more. A database that cannot be read
        // now is read before the next write.
        if (own && written) {
            try {
                if (adding)
                    rs.Requery();
                else
                    rs.Resync();
            } catch (const DataError&) {
                m_rowAheadOfStore = !adding;
            }
        }
        throw;
    }
}

RowPosition TabData::Requery(Recordset& rs)
{
    const long position = rs.AbsolutePosition();
    rs.Requery();
    RowPosition now;
    now.count = rs.RecordCount();
    if (now.count < 1)
        return now;
    now.position = std::clamp(position, 1L, now.count);
    rs.SetAbsolutePosition(now.position);
    now.bookmark = rs.Bookmark();
    return now;
}

void TabData::StampColumnIfPresent(Recordset& rs, const QString& column, const QVariant& value)
{
    if (rs.FieldIndex(column) >= 0)
        rs.SetStamp(column, value);
}
