#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace platform { class Connection; }

// Small lookups of one fact in the data database, shared by the forms and the
// report layouts. A lookup of a client's facts takes the client (and plan)
// from the form that asks, and every lookup the connection to read on first
// (a screen's data connection, or a report run's own). They bind every value
// as a parameter, and close what they open before they return. A lookup that
// finds no row gives its empty result; a database failure goes to the caller
// as platform::DataError whose Source names the lookup, and never ends the
// program: a screen tells it and goes on (clientforms/LookupForScreen.h), a
// report's frame says that the report could not be completed.

// -- Names ----------------------------------------------------------------------

// UserNames.UserName of the user; empty when there is no such user.
QString GetCurrentUserName(platform::Connection& data, long userID);
// First name, a blank and last name of the user; empty when there is no such
// user (or a name part is missing).
QString GetFullUserName(platform::Connection& data, long userID);
// ServicePlans.ServiceDescription of the plan; empty for an unknown plan.
QString GetServiceName(platform::Connection& data, int serviceID);
// ServicePlans.GroupID of the plan: its service code (1 OST, 2 EPJDP); 0 for
// an unknown plan.
qint16 getServiceType(platform::Connection& data, int serviceID);
// Full name of the provider of the client's latest row (by EntryDate) of the
// plan in the plan's table (a table holds the rows of several plans), or,
// when the client has none of the plan, of the client's latest row of any
// plan in that table; "<No EPJDP plan Opened for this client!>" (the
// table's program) when the client has no row there at all; empty for an
// unknown plan, a plan whose table is not one
// of the plan tables, or a plan table missing from the database (the plan
// list has told the user so).
QString getPrimaryServiceProvider(platform::Connection& data, const QString& socSecNo, int serviceID);
// CounselorName of the counselor of the client's latest authorization (by
// service start date) that names one; empty when none does. The plan is
// accepted and not used.
QString getDRCounselor(platform::Connection& data, const QString& socSecNo, int serviceID);
// DistName of the counselor's office (district or branch); empty when the
// counselor or the office is unknown.
QString getDistrictName(platform::Connection& data, long counselorID);
// "CSC" when the client's ProgCSC is set, "FFS" otherwise; empty for a client
// without an intake row.
QString getFeeType(platform::Connection& data, const QString& socSecNo);
// INIFile.ContractNumber of the first row; empty whenever it cannot be read.
QString GetContractNumber(platform::Connection& data);

// -- Plan tables -----------------------------------------------------------------

// The tables that hold service-plan rows. A table name read from
// ServicePlans.TableName is used in a statement only when it is one of these.
const QStringList& PlanTables();
// The plan table of that name (any letter case), spelled as the database
// declares it; empty when the name is not a plan table.
QString PlanTableName(const QString& name);

// -- Lists -----------------------------------------------------------------------

// One item of a selection list: its text and its key (the list's item data).
struct LookupItem {
    QString text;
    long key = 0;
    bool operator==(const LookupItem&) const = default;
};

// Whether a row whose text is empty (null or blanks) is listed.
enum class EmptyTexts { Listed, LeftOut };
// The rows of a read-only statement (values bound as parameters) on DATA as
// list items in the statement's order: the key column's
// number and the text column's text, blanks trimmed (a null text is empty).
// A database failure goes to the caller.
QList<LookupItem> ReadLookupItems(platform::Connection& data, const QString& sql, const QVariantList& parameters, const QString& keyColumn,
                                  const QString& textColumn, EmptyTexts empty);

// The plans in which the client has at least one row, by
// ServiceDescription; only the job plans when jobOnly is set. A plan table
// (or ServicePlans) missing from the database is named in a message, once,
// and the list goes on without its plans; any other failure goes to the caller.
QList<LookupItem> ActiveServicePlanItems(platform::Connection& data, const QString& socSecNo, bool jobOnly);

// Every authorization of the client, of any service code and any dates, as
// a list shows them: the document number trimmed, an authorization without
// one left out. In the database's order of their numbers (ID).
QList<LookupItem> ClientAuthorizationItemsById(platform::Connection& data, const QString& socSecNo);

// The client's authorizations for the service code that are valid on
// the date: the first day of the start month is not after it and the last day
// of the end month not before it. Ordered by DocNo; empty for a service code
// of 0 or less, a text that is no date, or a query the database refuses.
QList<LookupItem> AuthorizationItems(platform::Connection& data, const QString& socSecNo, const QString& dateText,
                                     long serviceCode);

// -- Authorization block ----------------------------------------------------------

// What the authorization block of a form shows for one authorization.
struct AuthorizationBlock {
    QString serviceDates;  // "MM/DD/YYYY - MM/DD/YYYY"
    QString district;      // the counselor's DistNo
    QString serviceCode;   // "3-40", "3-69" or empty
};

// The block of that StateAuthorization.ID; nothing when it no longer exists.
std::optional<AuthorizationBlock> ReadAuthorizationBlock(platform::Connection& data, long authorizationID);

// "MM/DD/YYYY - MM/DD/YYYY" of the two dates (an empty part for a missing date).
QString ServiceDatesText(const QVariant& startDate, const QVariant& endDate);
// The department's code of a service code: 1 "3-40", 2 "3-69", else empty.
QString ServiceCodeText(const QVariant& serviceCode);

// -- Expiry warning -----------------------------------------------------------------

// Warns, from the service-dates text of the authorization block, when the
// service period ends within 30 days, ends today or has ended. A text shorter
// than 20 characters, or whose end date is no date, gives nothing.
void CheckContractExpiration(const QString& serviceDates);
void CheckContractExpiration(const QString& serviceDates, const QDate& today);
