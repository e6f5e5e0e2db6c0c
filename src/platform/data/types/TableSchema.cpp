/*
 * Looks up columns by name and sorts the type text a database engine reports into the data layer's
 * column kinds. The type text is trimmed and upper-cased, then tested by prefix from top to
 * bottom, so the first match decides.
 */
#include "platform/data/types/TableSchema.h"

#include <QRegularExpression>

namespace platform {

// The pointer leads into the columns list itself, so it lasts only until that list is changed or
// destroyed; null means no such column.
const ColumnInfo* TableSchema::Column(const QString& name) const
{
    for (const ColumnInfo& c : columns)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

ColumnKind KindFromDeclaredType(const QString& declaredType, int* size)
{
    const QString t = declaredType.trimmed().toUpper();
    // The first number after a parenthesis is taken whatever the kind: VARCHAR(50) gives 50,
    // DECIMAL(19,4) gives 19, and a type without one gives 0.
    if (size) {
        static const QRegularExpression sizeRe(QStringLiteral("\\((\\d+)"));
        const auto m = sizeRe.match(t);
        *size = m.hasMatch() ? m.captured(1).toInt() : 0;
    }
    // TINYINT(1) must be caught here, before the plain TINYINT test below would make it a Byte.
    if (t.startsWith(QLatin1String("YESNO")) || t.startsWith(QLatin1String("TINYINT(1)")) || t == QLatin1String("BIT")
        || t.startsWith(QLatin1String("BOOL")))
        return ColumnKind::YesNo;
    if (t.startsWith(QLatin1String("VARCHAR")) || t.startsWith(QLatin1String("CHAR")) || t.startsWith(QLatin1String("NVARCHAR")))
        return ColumnKind::Text;
    // The contains test also takes in TINYTEXT and LONGTEXT.
    if (t.startsWith(QLatin1String("TEXT")) || t.contains(QLatin1String("TEXT")) || t.startsWith(QLatin1String("MEMO"))
        || t.startsWith(QLatin1String("CLOB")))
        return ColumnKind::Memo;
    if (t.startsWith(QLatin1String("DATE")) || t.startsWith(QLatin1String("TIMESTAMP")))
        return ColumnKind::DateTime;
    if (t.startsWith(QLatin1String("CURRENCY")) || t.startsWith(QLatin1String("DECIMAL")) || t.startsWith(QLatin1String("NUMERIC")))
        return ColumnKind::Currency;
    if (t.startsWith(QLatin1String("TINYINT")))
        return ColumnKind::Byte;
    if (t.startsWith(QLatin1String("SMALLINT")))
        return ColumnKind::Integer;
    if (t.startsWith(QLatin1String("INT")) || t.startsWith(QLatin1String("BIGINT")) || t.startsWith(QLatin1String("MEDIUMINT")))
        return ColumnKind::Long;
    if (t.startsWith(QLatin1String("REAL")) || t.startsWith(QLatin1String("DOUBLE")))
        return ColumnKind::Double;
    if (t.startsWith(QLatin1String("FLOAT")))
        return ColumnKind::Single;
    return ColumnKind::Other;
}

bool IsNumericKind(ColumnKind kind)
{
    switch (kind) {
    case ColumnKind::Byte:
    case ColumnKind::Integer:
    case ColumnKind::Long:
    // Yes/no columns count as numbers; dates do not.
    case ColumnKind::YesNo:
    case ColumnKind::Currency:
    case ColumnKind::Double:
    case ColumnKind::Single:
        return true;
    default:
        return false;
    }
}

} // namespace platform
