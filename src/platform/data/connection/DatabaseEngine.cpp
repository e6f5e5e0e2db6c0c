#include "platform/data/connection/DatabaseEngine.h"

#include <QRegularExpression>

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

bool DefinitionNames(const QString& sql, const QString& name)
{
    // A name within another ("Intake_Upgrade", "IntakeNotes") is another name.
    const QRegularExpression word(QStringLiteral("(?<![\\w$])") + QRegularExpression::escape(name)
                                      + QStringLiteral("(?![\\w$])"),
                                  QRegularExpression::CaseInsensitiveOption);
    return !name.isEmpty() && word.match(sql).hasMatch();
}

} // namespace platform
