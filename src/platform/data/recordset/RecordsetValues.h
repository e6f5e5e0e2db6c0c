#pragma once

// What the record set's files share: its failures, and how it reads, compares
// and converts the values it holds. Inside the data layer only.

#include "platform/data/types/DataError.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QString>
#include <QTime>
#include <QVariant>

namespace platform::recordset {

DataError NoCurrentRecord();
DataError NotUpdatableError();
DataError FieldNotFound(const QString& field);
DataError DoesNotFit(const QString& field, const QVariant& value);

QVariant ParseDate(const QVariant& value);

template <typename Char>
inline int Digits(const Char* p, int n)
{
    int value = 0;
    for (int i = 0; i < n; ++i) {
        const auto c = static_cast<char16_t>(p[i]);
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// The storage form of a date ("YYYY-MM-DD", with " HH:MM:SS" when a time is
// kept) is read without the general parser: it is by far the commonest case.
template <typename Char>
inline QVariant StorageFormDate(const Char* p, qsizetype size)
{
    if ((size != 10 && size != 19) || p[4] != '-' || p[7] != '-')
        return {};
    const QDate date(Digits(p, 4), Digits(p + 5, 2), Digits(p + 8, 2));
    if (!date.isValid())
        return {};
    if (size == 10)
        return date;
    if (p[10] != ' ' || p[13] != ':' || p[16] != ':')
        return {};
    const QTime time(Digits(p + 11, 2), Digits(p + 14, 2), Digits(p + 17, 2));
    if (!time.isValid())
        return {};
    return time == QTime(0, 0) ? QVariant(date) : QVariant(QDateTime(date, time, Qt::UTC));
}

// A stored value as a date where it is one; other values as they are.
QVariant StoredDate(const QVariant& stored);
// Text compare of the file database: without regard to case.
int CompareValues(const QVariant& a, const QVariant& b);

// A text's length written before its bytes, seven bits a byte, the last
// byte without its top bit (the cell and key stores): the bytes written.
inline int WriteLengthPrefix(size_t length, char (&prefix)[10])
{
    int n = 0;
    do {
        const auto byte = static_cast<quint8>(length & 0x7f);
        length >>= 7;
        prefix[n++] = static_cast<char>(length ? byte | 0x80 : byte);
    } while (length);
    return n;
}

// Reads a length written by WriteLengthPrefix at p: the text's first byte.
inline const char* ReadLengthPrefix(const char* p, size_t* length)
{
    size_t n = 0;
    int shift = 0;
    quint8 byte = 0;
    do {
        byte = static_cast<quint8>(*p++);
        n |= static_cast<size_t>(byte & 0x7f) << shift;
        shift += 7;
    } while (byte & 0x80);
    *length = n;
    return p;
}

// A whole number a 64-bit integer holds (the cell and key stores keep them packed).
bool IsWholeNumber(int typeId);
// A LIKE pattern (* % ? _) as an anchored expression without regard to case.
QRegularExpression LikePattern(const QString& pattern);
// A value as a number: text with "$", "," and (negative) parentheses; yes/no as -1/0.
bool ToNumber(const QVariant& value, double* out);

} // namespace platform::recordset
