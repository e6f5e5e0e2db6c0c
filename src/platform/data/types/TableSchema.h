#pragma once

#include <QHash>
#include <QList>
#include <QString>

namespace platform {

// What the data layer knows of a column: enough to convert values the way the
// file database did and to refuse a value that does not fit.
enum class ColumnKind { Text, Memo, Byte, Integer, Long, YesNo, DateTime, Currency, Double, Single, Other };

struct ColumnInfo {
    QString name;
    ColumnKind kind = ColumnKind::Other;
    int size = 0;            // characters for Text, else 0
    bool autoNumber = false; // given by the database when the row is added
    bool notNull = false;
};

struct TableSchema {
    QString table;
    QList<ColumnInfo> columns;
    QStringList primaryKey;  // column names, in key order

    bool IsValid() const { return !columns.isEmpty(); }
    const ColumnInfo* Column(const QString& name) const;
};

// Maps a declared column type (as the engine reports it) to its kind and size.
ColumnKind KindFromDeclaredType(const QString& declaredType, int* size = nullptr);

bool IsNumericKind(ColumnKind kind);

} // namespace platform
