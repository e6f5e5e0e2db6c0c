#pragma once

#include <QString>

// The counselor a printed plan names, in the file-database dialect: the
// counselor of the client's authorization for the plan's own program (the
// authorization's ServiceCode is the plan's ServicePlans.GroupID). Of several
// such authorizations the latest counts (latest service start date, then the
// highest ID), leaving out those whose counselor is unknown; an authorization
// of another program never counts, however recent. NULL when there is none.
//
// CLIENT and PLAN are expressions of the enclosing statement (a column, or a
// number written into the text); the result is a one-value subquery.
QString PlanCounselorNameSQL(const QString& client, const QString& plan);
