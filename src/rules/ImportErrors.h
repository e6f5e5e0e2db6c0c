#pragma once

#include "platform/data/recordset/Recordset.h"
#include "platform/data/types/Money.h"

#include <QString>
#include <QVariant>

// The legacy import's error log: the import opens this record set on
// ErrorTable (SocSecNo, ErrorCode, ErrorField, ErrorValue) and keeps it open
// while it runs.
extern platform::Recordset gImportErrorRecordset;

// Adds and stores one row of the import's error log for the client being
// imported (gCurrentSocSecNo). Failures (the log not open, a value the
// column refuses) go to the caller as platform::DataError.
void LogImportError(qint16 errorCode, const QString& fieldName, const QVariant& value);
// The same row for the client SOC-SEC-NO, as the import run passes it.
void LogImportErrorFor(const QString& socSecNo, qint16 errorCode, const QString& fieldName, const QVariant& value);

// A money value from an old free-text wage: the digits and points of the text
// read as a decimal number ("$1,250.50" gives 1250.5, "12.50 per hr" 12.5,
// "1.2.3" 1.2); empty gives 0. A dash ends the reading and is logged as
// error 3 of "PrevWage/Wages" ("10-12" gives 10). A value that already is a
// number is taken as it is. Beyond the range of money it throws
// platform::DataError 6 (overflow). LegacyConverters.h has the same reading
// with a log of the caller's choosing.
platform::Money CurrencyFromText(const QVariant& value);
