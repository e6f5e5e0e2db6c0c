#pragma once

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
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    long m_number;
    QString m_description;
    QString m_source;
    std::string m_what;
};

} // namespace platform
