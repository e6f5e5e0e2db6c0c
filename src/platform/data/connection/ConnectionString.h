#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace platform {

// A connection string: "key=value" parts separated by ";". Values that hold
// ";", "=", quotes or braces are quoted, so a typed value can never add or
// change an option. Parsing never fails: whatever cannot be read is skipped.
class ConnectionString {
public:
    enum class Quoting { OleDb, Odbc };  // "..." with "" doubled, or {...} with }} doubled

    static ConnectionString Parse(const QString& text);

    // The value of the first part whose key matches (without regard to case),
    // unquoted; empty when absent.
    QString Value(const QString& key) const;
    bool Has(const QString& key) const;
    void Set(const QString& key, const QString& value);
    void Remove(const QString& key);
    const QList<QPair<QString, QString>>& Parts() const { return m_parts; }

    // One "key=value" piece, the value quoted only when it needs to be.
    static QString Piece(const QString& key, const QString& value, Quoting quoting = Quoting::OleDb);
    static QString QuoteValue(const QString& value, Quoting quoting = Quoting::OleDb);

    QString ToString(Quoting quoting = Quoting::OleDb) const;

private:
    QList<QPair<QString, QString>> m_parts;
};

} // namespace platform
