/*
 * Reads a whole statement file as UTF-8 and appends its statements to the caller's list, leaving
 * those already in it in place.
 */
#include "tools/StatementFile.h"

#include "databases/ShippedDataDefinitions.h"

#include <QFile>

bool ReadStatementFile(const QString& path, QStringList* statements, QString* error, bool splitOnSemicolon)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("cannot read %1").arg(path);
        return false;
    }
    statements->append(SplitStatements(QString::fromUtf8(file.readAll()), splitOnSemicolon));
    return true;
}
