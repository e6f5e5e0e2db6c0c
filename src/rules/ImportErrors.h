#pragma once

#include "platform/data/recordset/Recordset.h"
#include "rules/LegacyConverters.h"

#include <QString>
#include <QVariant>

// The legacy import's error log: the import opens this record set on
// ErrorTable (SocSecNo, ErrorCode, ErrorField, ErrorValue) and keeps it open
// while it runs.
extern platform::Recordset gImportErrorRecordset;

// Adds and stores one row of the import's error log for the client
// SOC-SEC-NO, the one being imported. Failures (the log not open, a value
// the column refuses) go to the caller as platform::DataError.
void LogImportErrorFor(const QString& socSecNo, qint16 errorCode, const QString& fieldName, const QVariant& value);
// The log the converters write to for that client.
ImportErrorLog ImportErrorLogFor(const QString& socSecNo);

