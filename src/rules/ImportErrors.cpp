#include "rules/ImportErrors.h"

#include "state/RecordContext.h"
#include "platform/data/VbFunctions.h"

platform::Recordset gImportErrorRecordset;

void LogImportError(qint16 errorCode, const QString& fieldName, const QVariant& value)
{
    gImportErrorRecordset.AddNew();
    gImportErrorRecordset.SetValue(QStringLiteral("SocSecNo"), gCurrentSocSecNo);
    gImportErrorRecordset.SetValue(QStringLiteral("ErrorCode"), errorCode);
    gImportErrorRecordset.SetValue(QStringLiteral("ErrorField"), fieldName);
    gImportErrorRecordset.SetValue(QStringLiteral("ErrorValue"), value);
    gImportErrorRecordset.Update();
}

double CurrencyFromText(const QVariant& value)
{
    if (platform::vb::IsNull(value))
        return 0;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return platform::vb::Round(value, 4).toDouble();
    default:
        break;
    }
    const QString text = platform::vb::CStr(value).toString();
    QString kept;
    for (const QChar c : text) {
        if (c == u'-') {
            LogImportError(3, QStringLiteral("PrevWage/Wages"), value);
            break;
        }
        if ((c >= u'0' && c <= u'9') || c == u'.')
            kept += c;
    }
    // The number at the start of what was kept: reading stops at a second point.
    const qsizetype secondPoint = kept.indexOf(u'.', kept.indexOf(u'.') + 1);
    if (kept.indexOf(u'.') >= 0 && secondPoint > 0)
        kept.truncate(secondPoint);
    if (kept.isEmpty() || kept == QLatin1String("."))
        return 0;
    return platform::vb::Round(kept.toDouble(), 4).toDouble();
}
