/*
 * Stores problem values of the legacy import as rows of one shared, already open record set, and
 * ties the wage reader's log to it.
 */
#include "rules/ImportErrors.h"

#include "state/RecordContext.h"
#include "rules/LegacyConverters.h"

platform::Recordset gImportErrorRecordset;

void LogImportError(qint16 errorCode, const QString& fieldName, const QVariant& value)
{
    LogImportErrorFor(gCurrentSocSecNo, errorCode, fieldName, value);
}

void LogImportErrorFor(const QString& socSecNo, qint16 errorCode, const QString& fieldName, const QVariant& value)
{
    // The row is begun here, filled field by field and stored by Update, so that call stays last.
    gImportErrorRecordset.AddNew();
    gImportErrorRecordset.SetValue(QStringLiteral("SocSecNo"), socSecNo);
    gImportErrorRecordset.SetValue(QStringLiteral("ErrorCode"), errorCode);
    gImportErrorRecordset.SetValue(QStringLiteral("ErrorField"), fieldName);
    gImportErrorRecordset.SetValue(QStringLiteral("ErrorValue"), value);
    gImportErrorRecordset.Update();
}

// Passing LogImportError files a dash under gCurrentSocSecNo.
platform::Money CurrencyFromText(const QVariant& value) { return CurrencyFromText(value, LogImportError); }
