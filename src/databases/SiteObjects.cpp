#include "databases/SiteObjects.h"

#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"

#include <QSqlQuery>

using platform::DataError;
using platform::SchemaObject;

namespace {

QString KindName(SchemaObject::Kind kind)
{
    switch (kind) {
    case SchemaObject::Kind::Index: return QStringLiteral("index");
    case SchemaObject::Kind::View: return QStringLiteral("view");
    case SchemaObject::Kind::Trigger: return QStringLiteral("trigger");
    }
    return {};
}

// Putting back after a failure, which the caller reports: each statement
// is tried, whatever the one before did.
void RunQuietly(platform::Connection& db, const QString& statement) noexcept
{
    try {
        db.RunNative(statement, {}, true);
    } catch (...) {
    }
}

} // namespace

SiteObjects::SiteObjects(platform::Connection& db, const QString& table, const QStringList& shippedIndexes)
    : m_db(db), m_table(table)
{
    for (const SchemaObject& object : db.Engine().ObjectsOnTable(db, table))
        if (object.kind != SchemaObject::Kind::Index || !shippedIndexes.contains(object.name, Qt::CaseInsensitive))
            m_objects << object;
    m_keys = db.Engine().ForeignKeysTiedTo(db, table);
}

void SiteObjects::DropBeforeRebuild()
{
    for (const platform::ForeignKey& key : std::as_const(m_keys)) {
        m_db.RunNative(key.drop, {}, true);
        m_droppedKeys << key;
    }
    // Indexes go with the table; views and triggers are dropped by name.
    for (const SchemaObject& object : std::as_const(m_objects)) {
        if (object.kind == SchemaObject::Kind::Index)
            continue;
        m_db.RunNative(QStringLiteral("DROP ") + KindName(object.kind).toUpper() + QStringLiteral(" IF EXISTS ")
                           + m_db.QuoteName(object.name),
                       {}, true);
        m_dropped << object;
    }
}

void SiteObjects::Make(const SchemaObject& object)
{
    try {
        m_db.RunNative(object.definition, {}, true);
    } catch (const DataError& e) {
        m_notKept << KindName(object.kind) + u' ' + object.name + QStringLiteral(" (") + e.FirstLine() + u')';
        m_lostDefinitions << object.definition;
    }
}

void SiteObjects::MakeAgain()
{
    for (const SchemaObject& object : std::as_const(m_objects)) {
        if (!m_indexesMade || object.kind != SchemaObject::Kind::Index)
            Make(object);
    }
    m_dropped.clear();
    CheckViews();
}

void SiteObjects::MakeKeysAgain()
{
    // A key needs an index on the columns it refers to: the site's go first.
    for (const SchemaObject& object : std::as_const(m_objects)) {
        if (object.kind == SchemaObject::Kind::Index)
            Make(object);
    }
    m_indexesMade = true;
    for (const platform::ForeignKey& key : std::as_const(m_droppedKeys)) {
        try {
            m_db.RunNative(key.definition, {}, true);
            m_madeKeys << key;
        } catch (const DataError& e) {
            // Made on the rebuilt table, a key would follow it if it is put aside.
            DropMadeKeys();
            throw DataError(e.Number(), QStringLiteral("The foreign key ") + key.name + QStringLiteral(" of the table ")
                                            + key.table + QStringLiteral(" could not be made again on the rebuilt table ")
                                            + m_table + QStringLiteral(": ") + e.FirstLine());
        }
    }
}

void SiteObjects::DropMadeKeys() noexcept
{
    for (const platform::ForeignKey& key : std::as_const(m_madeKeys))
        RunQuietly(m_db, key.drop);
    m_madeKeys.clear();
}

void SiteObjects::PutBack() noexcept
{
    for (const platform::ForeignKey& key : std::as_const(m_droppedKeys))
        RunQuietly(m_db, key.definition);
    m_droppedKeys.clear();
    for (const SchemaObject& object : std::as_const(m_dropped))
        RunQuietly(m_db, object.definition);
    m_dropped.clear();
}

void SiteObjects::CheckViews()
{
    // A view made again may still not read (a table it also names is gone);
    // one the engine kept by name is read here too.
    for (const QString& view : m_db.Engine().ViewsNaming(m_db, m_table)) {
        const QString named = QStringLiteral("view ") + view + QStringLiteral(" (");
        bool told = false;
        for (const QString& line : std::as_const(m_notKept))
            told = told || line.startsWith(named, Qt::CaseInsensitive);
        if (told)
            continue;
        try {
            m_db.RunNative(QStringLiteral("SELECT * FROM ") + m_db.QuoteName(view) + QStringLiteral(" WHERE 1 = 0"), {}, true);
        } catch (const DataError& e) {
            m_notKept << named + e.FirstLine() + u')';
        }
    }
}

namespace {

// The table a rebuild replaced; what holds it up stops the rebuild.
void DropReplaced(platform::Connection& db, const QString& old)
{
    try {
        db.RunNative(QStringLiteral("DROP TABLE ") + db.QuoteName(old), {}, true);
    } catch (const DataError& e) {
        throw DataError(e.Number(), QStringLiteral("The replaced table ") + old + QStringLiteral(" could not be dropped: ") + e.FirstLine());
    }
}

} // namespace

void ReplaceTable(platform::Connection& db, const QString& table, const QString& replacement, SiteObjects& site)
{
    const QString old = table + QStringLiteral("_Older");
    db.RunNative(QStringLiteral("DROP TABLE IF EXISTS ") + db.QuoteName(old), {}, true);
    try {
        site.DropBeforeRebuild();
        db.Engine().SwapTables(db, table, replacement, old);
    } catch (const DataError&) {
        site.PutBack();
        throw;
    }
    try {
        site.MakeKeysAgain();
        DropReplaced(db, old);
    } catch (const DataError&) {
        // The table as it was takes its name back, with what was dropped.
        site.DropMadeKeys();
        db.Engine().SwapTables(db, table, old, replacement);
        site.PutBack();
        throw;
    }
    site.MakeAgain();
}
