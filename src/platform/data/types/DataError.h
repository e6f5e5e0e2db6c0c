#pragma once

#include "platform/data/types/Backend.h"

#include <QString>
#include <cstdint>
#include <exception>
#include <string>

namespace platform {

// Error numbers the program tests for, as the data-access errors of the
// original file database reported them.
namespace err {
constexpr long InvalidUseOfNull = 94;
constexpr long ObjectNotSet = 91;
constexpr long NoCurrentRecord = 3021;
constexpr long DuplicateKey = 3022;
constexpr long TooFewParameters = 3061;      // the statement names a column the table lacks
constexpr long SearchCriterion = 3077;       // a Find criterion that cannot be evaluated
constexpr long TableNotFound = 3078;
constexpr long ItemNotFound = 3265;          // no field of that name in the record set
constexpr long RecordsetClosed = 3704;
constexpr long NotUpdatable = 3251;          // operation not allowed by the record set
constexpr long BookmarkInvalid = 3159;
constexpr long MultipleStepErrors = static_cast<std::int32_t>(0x80040E21u);  // value does not fit the column
constexpr long RowChangedByOther = static_cast<std::int32_t>(0x80040E38u);   // optimistic-lock conflict
constexpr long GeneralFailure = static_cast<std::int32_t>(0x80004005u);      // cannot open / provider failure
constexpr long ProviderNotAvailable = 3706;   // the driver for the connection is not installed
constexpr long SyntaxError = 3075;
constexpr long LockedByOtherUser = 3260;     // another workstation holds the lock longer than the wait
constexpr long WriteConflict = 3197;         // the server broke a deadlock with another workstation: at once, no wait
constexpr long NetworkError = 3043;          // the connection to the database was lost
constexpr long ReadOnlyDatabase = 3027;      // the database or the table can only be read
constexpr long DiskFull = 3026;              // no space left where the database is kept
constexpr long RefusedByDatabase = 3317;     // a rule of the database (check, reference, trigger) refused the row
constexpr long UnrecognizedFormat = 3343;    // the file is no database, or is cut short
constexpr long DamagedDatabase = 3049;       // a table or index of an open database cannot be read: damaged on disk
}

// The one exception type of the data layer: a number the callers test for
// and a readable text.
class DataError : public std::exception {
public:
    DataError(long number, QString description, QString source = {})
        : m_number(number), m_description(std::move(description)), m_source(std::move(source)),
          m_what(m_description.toStdString()) {}

    long Number() const { return m_number; }
    const QString& Description() const { return m_description; }
    const QString& Source() const { return m_source; }
    // The engine's reason in one line, as a message can show it.
    QString FirstLine() const { return m_description.section(u'\n', 0, 0).trimmed(); }
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    long m_number;
    QString m_description;
    QString m_source;
    std::string m_what;
};

// Why a statement failed: a fault of the program itself, or something
// around it that the user can wait out or have put right and then save again.
enum class FailureCause {
    ProgramFault,    // the program asked for something wrong: the error report
    Locked,          // another workstation kept the database locked longer than the wait
    ConnectionLost,  // the server or the shared file could not be reached
    ReadOnly,        // this workstation may only read the database
    DiskFull,        // the disk holding the database is full
    Refused,         // one of the database's own rules refused the row
    Damaged          // a table or index of the database is damaged on disk and cannot be read
};

// The cause of an engine's failure, from its native error number (the
// server's error number; SQLite's result code) and its text. One place for
// every form and for the data layer's own numbers.
inline FailureCause ClassifyEngineError(Backend backend, int nativeCode, const QString& text)
{
    auto says = [&text](const char* words) { return text.contains(QLatin1String(words), Qt::CaseInsensitive); };
    if (backend == Backend::MariaDB) {
        switch (nativeCode) {
        case 1205:  // lock wait timeout
        case 1213:  // deadlock
            return FailureCause::Locked;
        case 1053:  // server shutdown in progress
        case 1927:  // connection was killed
        case 2002:
        case 2003:  // cannot connect
        case 2006:  // server has gone away
        case 2013:  // lost connection during query
        case 2055:  // lost connection at reading/sending
            return FailureCause::ConnectionLost;
        case 1036:  // table is read only
        case 1290:  // the server runs with --read-only
        case 1792:  // read-only transaction
            return FailureCause::ReadOnly;
        case 1021:  // disk full
        case 1114:  // table is full
            return FailureCause::DiskFull;
        case 1034:  // incorrect key file
        case 1194:
        case 1195:  // the table is marked as crashed
        case 1812:  // the table's tablespace file is missing
        case 1814:  // the table's tablespace was discarded
        case 1877:  // the table is missing from the engine, corrupt or holds bad data
        case 1932:  // the table does not exist in the engine
            return FailureCause::Damaged;
        case 1451:
        case 1452:  // a reference
        case 1644:  // a trigger's SIGNAL
        case 3819:
        case 4025:  // a check
            return FailureCause::Refused;
        default: break;
        }
        if (says("server has gone away") || says("Lost connection") || says("Connection was killed"))
            return FailureCause::ConnectionLost;
        if (says("Disk full") || says("No space left"))
            return FailureCause::DiskFull;
        if (says("read-only") || says("read only"))
            return FailureCause::ReadOnly;
        if (says("marked as crashed") || says("is corrupt") || says("Incorrect key file") || says("Tablespace"))
            return FailureCause::Damaged;
        return FailureCause::ProgramFault;
    }
    // SQLite's primary result codes, then its texts (the record set reads with
    // the text only).
    const int primary = nativeCode & 0xff;  // an extended code holds the primary one in its low byte
    switch (primary) {
    case 5:   // SQLITE_BUSY
    case 6:   // SQLITE_LOCKED
        return FailureCause::Locked;
    case 8:   // SQLITE_READONLY
        return FailureCause::ReadOnly;
    case 13:  // SQLITE_FULL
        return FailureCause::DiskFull;
    case 10:  // SQLITE_IOERR: the shared folder went away
    case 14:  // SQLITE_CANTOPEN
        return FailureCause::ConnectionLost;
    case 19:  // SQLITE_CONSTRAINT: a check, a reference or a trigger (keys and required fields have their own numbers)
        return FailureCause::Refused;
    case 11:  // SQLITE_CORRUPT: a page of a table or an index is damaged
    case 26:  // SQLITE_NOTADB: a page holds no database at all
        return FailureCause::Damaged;
    default: break;
    }
    if (says("database is locked") || says("database table is locked"))
        return FailureCause::Locked;
    if (says("readonly database") || says("read-only") || says("read only"))
        return FailureCause::ReadOnly;
    if (says("database or disk is full") || says("No space left"))
        return FailureCause::DiskFull;
    if (says("disk I/O error") || says("unable to open database file"))
        return FailureCause::ConnectionLost;
    if (says("CHECK constraint failed") || says("FOREIGN KEY constraint failed") || primary == 19)
        return FailureCause::Refused;
    if (says("database disk image is malformed") || says("file is not a database"))
        return FailureCause::Damaged;
    return FailureCause::ProgramFault;
}

// The data layer's number for a cause (0 for a fault of the program).
inline long ErrorNumberOf(FailureCause cause)
{
    switch (cause) {
    case FailureCause::Locked: return err::LockedByOtherUser;
    case FailureCause::ConnectionLost: return err::NetworkError;
    case FailureCause::ReadOnly: return err::ReadOnlyDatabase;
    case FailureCause::DiskFull: return err::DiskFull;
    case FailureCause::Refused: return err::RefusedByDatabase;
    case FailureCause::Damaged: return err::DamagedDatabase;
    case FailureCause::ProgramFault: break;
    }
    return 0;
}

// The cause of a failure the data layer raised.
inline FailureCause CauseOf(const DataError& error)
{
    switch (error.Number()) {
    case err::LockedByOtherUser:
    case err::WriteConflict: return FailureCause::Locked;
    case err::NetworkError: return FailureCause::ConnectionLost;
    case err::ReadOnlyDatabase: return FailureCause::ReadOnly;
    case err::DiskFull: return FailureCause::DiskFull;
    case err::RefusedByDatabase: return FailureCause::Refused;
    case err::DamagedDatabase: return FailureCause::Damaged;
    default: return FailureCause::ProgramFault;
    }
}

// True when the failure came from around the program: the user is told and
// may try again; it never goes to the error report.
inline bool IsEnvironmentFailure(const DataError& error) { return CauseOf(error) != FailureCause::ProgramFault; }

// The cause in plain words, for the user.
inline QString CauseInPlainWords(FailureCause cause)
{
    switch (cause) {
    case FailureCause::Locked:
        return QStringLiteral("The database is busy: another workstation kept it locked longer than this one waits.");
    case FailureCause::ConnectionLost:
        return QStringLiteral("The connection to the database was lost and could not be opened again.");
    case FailureCause::ReadOnly:
        return QStringLiteral("The database can only be read from this workstation.");
    case FailureCause::DiskFull:
        return QStringLiteral("The disk that holds the database is full.");
    case FailureCause::Refused:
        return QStringLiteral("The database refused the changes.");
    case FailureCause::Damaged:
        return QStringLiteral("Part of the data database is damaged and cannot be read.  Please contact Information "
                              "Services.");
    case FailureCause::ProgramFault: break;
    }
    return QStringLiteral("The program met an error of its own.");
}

} // namespace platform
