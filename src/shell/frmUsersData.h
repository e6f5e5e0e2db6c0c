#pragma once

#include <QString>
#include <QVariant>

#include <optional>

class Session;

namespace platform { class Connection; }

// User maintenance's statements on UserNames, without any window.

// Every user, by name.
QString UserListSql();
// The selection lists: user types (key ID, text UserType) and the job
// titles of the providers (key ID, text JobTitle).
QString UserTypesListSql();
QString JobTitlesListSql();

// True when another user has the login name; EXCEPTID (none when adding) is
// the user being saved. The name is bound.
bool UserNameTaken(const Session& session, const QString& userName, const std::optional<QVariant>& exceptId);

// True when the user is the only administrator. Inside the save's
// transaction the administrators' rows are locked, so that two workstations
// cannot each demote one of the last two.
bool IsOnlyAdministrator(platform::Connection& connection, qlonglong userId);
