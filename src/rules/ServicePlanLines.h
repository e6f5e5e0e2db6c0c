#pragma once

#include "platform/data/recordset/Recordset.h"

#include <QString>

// The numbered lines of a client's service plan, kept apart from the plan row
// in the tables RASI (up to four lines: who is Responsible, has the
// Authority, gives Support, is Informed) and Milestones (up to three dated
// milestones), and the two query texts the service-plan printouts share.
// Every routine works on the client and plan the calling form shows, passed
// in: never on the program-wide current client or plan, which another window
// may have changed since.

// The plan's lines, ordered by Sequence and open for update, so a plan form
// adds its rows through them. Each call opens a record set of the caller's
// own; a set that cannot be opened comes back closed (a database failure
// goes to the error report first). Read on DATA, the form's data connection.
platform::Recordset LoadFieldsRASI(platform::Connection& data, const QString& socSecNo, int serviceID);
platform::Recordset LoadFieldsMilestones(platform::Connection& data, const QString& socSecNo, int serviceID);

// The query of the common plan part of a printout (client, providers,
// counselor, objectives, hours) and of the plan's entry date, on the plan
// table T for the client and plan given: one row for the plan, naming the
// counselor of the plan's own program (PlanCounselorNameSQL), however many
// authorizations the client has. The client's number is quoted into
// the text, since the printout runs it later. A T that is not a plan table
// gives an empty text.
QString GetVSPHeaderSQL(const QString& planTable, const QString& socSecNo, int serviceID);
QString GetEntryDateSQL(const QString& planTable, const QString& socSecNo, int serviceID);
