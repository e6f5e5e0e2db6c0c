#include "platform/data/connection/DatabaseEngine.h"

#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace platform {

const DatabaseEngine& DatabaseEngine::For(Backend backend)
{
    static const SqliteEngine sqlite;
    static const MariaDbEngine mariaDb;
    static const OdbcEngine odbc;
    switch (backend) {
    case Backend::SQLite:
        return sqlite;
    case Backend::MariaDB:
        return mariaDb;
    case Backend::ODBC:
        return odbc;
    }
    return sqlite;
}

void DatabaseEngine::RunAsOneStep(Connection& db, const QStringList& statements)
{
    const bool own = !db.InTransaction();
    if (own)
        db.BeginTrans();
    try {
        for (const QString& statement : statements)
            db.RunNative(statement, {}, true);
    } catch (const DataError&) {
        if (own)
            db.RollbackTrans();
        throw;
    }
    if (own)
        db.CommitTrans();
}

bool DefinitionNames(const QString& sql, const QString& name)
{
    // A name within another ("Intake_Upgrade", "IntakeNotes") is another name.
    const QRegularExpression word(QStringLiteral("(?<![\\w$])") + QRegularExpression::escape(name)
                                      + QStringLiteral("(?![\\w$])"),
                                  QRegularExpression::CaseInsensitiveOption);
    return !name.isEmpty() && word.match(sql).hasMatch();
}

} // namespace platform
