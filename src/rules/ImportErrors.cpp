#include "rules/ImportErrors.h"


platform::Recordset gImportErrorRecordset;

void LogImportErrorFor(const QString& socSecNo, qint16 errorCode, const QString& fieldName, const QVariant& value)
{
    gImportErrorRecordset.AddNew();
    gImportErrorRecordset.SetValue(QStringLiteral("SocSecNo"), socSecNo);
    gImportErrorRecordset.SetValue(QStringLiteral("ErrorCode"), errorCode);
    gImportErrorRecordset.SetValue(QStringLiteral("ErrorField"), fieldName);
    gImportErrorRecordset.SetValue(QStringLiteral("ErrorValue"), value);
    gImportErrorRecordset.Update();
}

ImportErrorLog ImportErrorLogFor(const QString& socSecNo)
{
    return [socSecNo](qint16 code, const QString& field, const QVariant& value) {
        LogImportErrorFor(socSecNo, code, field, value);
    };
}
