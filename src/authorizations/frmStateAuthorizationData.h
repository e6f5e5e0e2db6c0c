#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class Session;

// The state-authorization screen's statements, without any window. Values
// are bound as parameters; the statements are in the file-database dialect.

// The active department counselors in name order: key DRCounselorID, text CounselorName.
QString ActiveCounselorsSql();
// A client's authorizations in document-number order; binds the client's number.
QString ClientAuthorizationsSql();

// A counselor's name, active or not; none when there is no such counselor.
std::optional<QString> CounselorName(const Session& session, qlonglong counselorId);

// The tables whose AuthorizationID points at an authorization, in the order
// the delete check asks them.
const QStringList& AuthorizationUsers();
// The first of those tables that still holds a row of the authorization;
// empty when none does. Inside a transaction the rows read stay locked.
QString AuthorizationUsedBy(const Session& session, qlonglong authorizationId);
