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

// The engine's reason in one line, as a message can show it.
QString Reason(const DataError& error)
{
    return error.Description().section(u'\n', 0, 0).trimmed();
}

} // namespace

SiteObjects::SiteObjects(platform::Connection& db, const QString& table, const QStringList& shippedIndexes)
    : m_db(db), m_table(table)
{
    for (const SchemaObject& object : db.Engine().ObjectsOnTable(db, table))
        if (object.kind != SchemaObject::Kind::Index || !shippedIndexes.contains(object.name, Qt::CaseInsensitive))
            m_objects << object;
}

void SiteObjects::DropBeforeRebuild()
{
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

void SiteObjects::MakeAgain()
{
    for (const SchemaObject& object : std::as_const(m_objects)) {
        try {
            m_db.RunNative(object.definition, {}, true);
        } catch (const DataError& e) {
            m_notKept << KindName(object.kind) + u' ' + object.name + QStringLiteral(" (") + Reason(e) + u')';
            m_lostDefinitions << object.definition;
        }
    }
    m_dropped.clear();
    CheckViews();
}

void SiteObjects::PutBack() noexcept
{
    for (const SchemaObject& object : std::as_const(m_dropped)) {
        try {
            m_db.RunNative(object.definition, {}, true);
        } catch (...) {
        }
    }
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
            m_notKept << named + Reason(e) + u')';
        }
    }
}
