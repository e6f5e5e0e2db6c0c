/*
 * Turns stored and typed values of a client's record into display text, keys and search criteria;
 * the functions keep no state between calls.
 */
#include "intake/IntakeRules.h"

#include "rules/Age.h"
#include "rules/Formatting.h"
#include "state/MessageState.h"

QString AgeText(const QVariant& birthdate, const QDate& today)
{
    if (birthdate.isNull())
        return {};
    const QDate date = ParseUsDate(birthdate);
    if (!date.isValid() || date > today)
        return {};  // no age before the client is born (a slip kept by an older database)
    return QString::number(AgeOn(date, today));
}

QString SocSecNoKey(const QString& typed)
{
    // An empty key stands for text that NumericText gives back as something other than a string;
    // the length test in IsValidNewSocSecNo then refuses it.
    const QVariant key = NumericText(typed, 0);
    return key.typeId() == QMetaType::QString ? key.toString() : QString();
}

bool IsValidNewSocSecNo(const QString& typed)
{
    const QString key = SocSecNoKey(typed);
    if (key.size() != 9)
        return false;
    for (QChar c : key)
        if (!c.isDigit())
            return false;  // a point among nine characters
    return key.toLongLong() != 0;
}

QString SocSecNoFromListValue(const QVariant& value)
{
    if (value.isNull())
        return QStringLiteral("000000000");
    // Pads on the left to nine digits: 1234567 becomes 001234567.
    return QStringLiteral("%1").arg(value.toLongLong(), 9, 10, QLatin1Char('0'));
}

QString ClientCriterion(const QString& socSecNo)
{
    QString quoted = socSecNo;
    // Doubling the quotes keeps them inside the literal: a'b is searched as 'a''b'.
    quoted.replace(u'\'', QStringLiteral("''"));
    return QStringLiteral("SocSecNo = '") + quoted + QStringLiteral("'");
}

QString InvalidSocSecNoMessage()
{
    return QStringLiteral("Invalid Social Security Number Entered") + vbCrLf
        + QStringLiteral("SSN must contain 9-digits and must not be all zeroes");
}
