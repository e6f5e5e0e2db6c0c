// The record set's failures and its reading and comparing of values.
#include "platform/data/recordset/RecordsetValues.h"

#include "platform/data/functions/VbFunctions.h"

namespace platform::recordset {

// Turns loosely typed values into dates, numbers and search patterns, puts two values in order,
// and builds the errors a record set raises. The functions keep no state, so they can be called in
// any order. The error builders only return a DataError; the caller throws it. The converters
// throw nothing themselves: ParseDate's callers take a null result as "no date" and ToNumber
// returns false, which ConvertForColumn turns into DoesNotFit.
DataError NoCurrentRecord()
{
    return DataError(err::NoCurrentRecord,
                     QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. "
                                    "Requested operation requires a current record."),
                     QStringLiteral("Recordset"));
}

QVariant ParseDate(const QVariant& value) { return vb::ToDateValue(value); }

QVariant StoredDate(const QVariant& stored)
{
    if (stored.typeId() == QMetaType::QString) {
        const QString text = stored.toString();
        // A null result means the text is not in the storage form, so the general parser below
        // gets its turn.
        const QVariant fast = StorageFormDate(reinterpret_cast<const char16_t*>(text.constData()), text.size());
        if (!fast.isNull())
            return fast;
    }
    const QVariant d = ParseDate(stored);
    // A time of exactly midnight counts as no time, so the value comes back as a plain date.
    if (d.typeId() == QMetaType::QDateTime && d.toDateTime().time() == QTime(0, 0))
        return d.toDateTime().date();
    // What cannot be read as a date is handed back unchanged, not as null.
    return d.isNull() ? stored : d;
}

// Tries numbers, then dates, then text without regard to case; a step is passed over unless both
// sides convert. The number 9 against the text "10" gives -1, though as text "10" would come
// first.
int CompareValues(const QVariant& a, const QVariant& b)
{
    const bool aNum = a.typeId() == QMetaType::Int || a.typeId() == QMetaType::LongLong || a.typeId() == QMetaType::Double
        || a.typeId() == QMetaType::UInt || a.typeId() == QMetaType::ULongLong;
    const bool bNum = b.typeId() == QMetaType::Int || b.typeId() == QMetaType::LongLong || b.typeId() == QMetaType::Double
        || b.typeId() == QMetaType::UInt || b.typeId() == QMetaType::ULongLong;
    if (aNum || bNum) {
        bool okA = false, okB = false;
        const double x = a.toDouble(&okA), y = b.toDouble(&okB);
        if (okA && okB)
            return x < y ? -1 : (x > y ? 1 : 0);
    }
    const bool aDate = a.typeId() == QMetaType::QDate || a.typeId() == QMetaType::QDateTime;
    const bool bDate = b.typeId() == QMetaType::QDate || b.typeId() == QMetaType::QDateTime;
    if (aDate || bDate) {
        const QVariant da = ParseDate(a), db = ParseDate(b);
        if (!da.isNull() && !db.isNull()) {
            const QDateTime x = da.toDateTime(), y = db.toDateTime();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
    }
    return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
}

// The whole text must match, in any case: "Sm*" finds "smith" but not "Blacksmith". Other
// characters are escaped, so a dot or bracket stands for itself.
QRegularExpression LikePattern(const QString& pattern)
{
    QString re;
    for (QChar c : pattern) {
        if (c == u'*' || c == u'%')
            re += QStringLiteral(".*");
        else if (c == u'?' || c == u'_')
            re += u'.';
        else
            re += QRegularExpression::escape(QString(c));
    }
    return QRegularExpression(QRegularExpression::anchoredPattern(re),
                              QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
}

bool ToNumber(const QVariant& value, double* out)
{
    bool ok = false;
    if (value.typeId() == QMetaType::QString) {
        QString t = value.toString().trimmed();
        t.remove(u'$');
        t.remove(u',');
        // Parentheses mean a negative amount: "($1,234.50)" has become "(1234.50)" here and is
        // read as -1234.5.
        if (t.startsWith(u'(') && t.endsWith(u')'))
            t = u'-' + t.mid(1, t.size() - 2);
        *out = t.toDouble(&ok);
        return ok && !t.isEmpty();
    }
    // True is -1, the same value ConvertForColumn gives a yes/no column.
    if (value.typeId() == QMetaType::Bool) {
        *out = value.toBool() ? -1 : 0;
        return true;
    }
    *out = value.toDouble(&ok);
    return ok;
}

DataError NotUpdatableError()
{
    return DataError(err::NotUpdatable, QStringLiteral("Current Recordset does not support updating."),
                     QStringLiteral("Recordset"));
}

DataError FieldNotFound(const QString& field)
{
    return DataError(err::ItemNotFound,
                     QStringLiteral("Item cannot be found in the collection corresponding to the requested name or "
                                    "ordinal (%1).").arg(field),
                     QStringLiteral("Recordset"));
}

DataError DoesNotFit(const QString& field, const QVariant& value)
{
    // Both places are filled in one call, so a "%2" inside the value is not replaced by the field
    // name.
    return DataError(err::MultipleStepErrors,
                     QStringLiteral("The value \"%1\" does not fit the field %2.").arg(value.toString(), field),
                     QStringLiteral("Recordset"));
}

// Judges the type alone: a Double holding 3.0 gives false.
bool IsWholeNumber(int typeId)
{
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
    case QMetaType::SChar:
        return true;
    default:
        return false;
    }
}

} // namespace platform::recordset
