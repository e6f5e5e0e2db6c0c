#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

// Rules of the client intake record that need no window.

// The age box's text for a stored birth date (its age as AgeOn counts it):
// empty when it holds no date.
QString AgeText(const QVariant& birthdate, const QDate& today);

// A new client's Social Security number as typed ("123-45-6789"): its
// digits and points must be exactly nine digits, not all zeros.
bool IsValidNewSocSecNo(const QString& typed);
// The stored key of a typed number: its digits and points only.
QString SocSecNoKey(const QString& typed);
// A client list's item value (the number without its leading zeros) as the
// nine-digit key.
QString SocSecNoFromListValue(const QVariant& value);
// The find criterion of a client's row.
QString ClientCriterion(const QString& socSecNo);

// The message of the new-client check.
QString InvalidSocSecNoMessage();
