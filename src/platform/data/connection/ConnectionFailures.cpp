// What a failure of the engine names: the table missing or damaged, and the
// cause in words for the user.
#include "platform/data/connection/Connection.h"

#include "platform/data/types/DataError.h"

#include <QRegularExpression>

namespace platform {

QString Connection::MissingTable(const DataError& error)
{
    if (error.Number() != err::TableNotFound)
        return {};
    // SQLite: "no such table: main.Districts"; the server: "Table 'intake.districts' doesn't exist".
    static const QRegularExpression file(QStringLiteral("no such table: (?:\\w+\\.)?(\\w+)"));
    static const QRegularExpression server(QStringLiteral("Table '(?:[^'.]+\\.)?([^']+)' doesn't exist"));
    for (const QRegularExpression* pattern : {&file, &server}) {
        const QRegularExpressionMatch match = pattern->match(error.Description());
        if (match.hasMatch())
            return match.captured(1);
    }
    return {};
}

QString Connection::DamagedTable(const DataError& error)
{
    if (CauseOf(error) != FailureCause::Damaged)
        return {};
    // "Table './intake/districts' is marked as crashed", "Incorrect key file for table 'districts'",
    // "Tablespace has been discarded for table `districts`", "Tablespace is missing for table `intake`.`districts`".
    static const QRegularExpression named(QStringLiteral(R"([Tt]able [`']([^`']+)[`'](?:\.[`']([^`']+)[`'])?)"));
    const QRegularExpressionMatch match = named.match(error.Description());
    if (!match.hasMatch())
        return {};
    const QString table = match.captured(2).isEmpty() ? match.captured(1) : match.captured(2);
    return table.mid(table.lastIndexOf(u'/') + 1);
}

QString Connection::FailureInPlainWords(const DataError& error)
{
    if (const QString table = DamagedTable(error); !table.isEmpty())
        return QStringLiteral("The table '") + table
            + QStringLiteral("' of the data database is damaged and cannot be read.  Please contact Information Services.");
    return CauseInPlainWords(CauseOf(error));
}

} // namespace platform
