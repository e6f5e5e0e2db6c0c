#include "tools/StatementFile.h"

#include <QFile>
#include <QTextStream>

bool ReadStatementFile(const QString& path, QStringList* statements, QString* error, bool splitOnSemicolon)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("cannot read %1").arg(path);
        return false;
    }
    QTextStream in(&file);
    QString current;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1String("--")))
            continue;
        if (!splitOnSemicolon) {
            statements->append(trimmed);
            continue;
        }
        current += (current.isEmpty() ? QString() : QStringLiteral("\n")) + line;
        if (trimmed.endsWith(u';')) {
            statements->append(current.trimmed());
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty())
        statements->append(current.trimmed());
    return true;
}
