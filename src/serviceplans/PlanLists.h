#pragma once

#include "rules/Lookups.h"

#include <QList>
#include <QString>

// The selection lists of the plan screens, without any window. The fixed
// lists are told once here; the plan and provider lists are read from the
// data database with the values bound as parameters.

// Whether the objective agrees with the IPE: 0 to 2.
const QList<LookupItem>& IpeStatusItems();
// When a strategy is given: "<none>" is an ordinary item with the code 0.
const QList<LookupItem>& TimingItems();
// How often the client is met: "<none>" is an ordinary item with the code 0.
const QList<LookupItem>& MeetingIntervalItems();
// The client's skill level: no "<none>" item.
const QList<LookupItem>& SkillLevelItems();

// The key of the "<none>" item of the second and third provider lists.
inline constexpr long kNoProvider = -1;

// The service plans kept in the plan table (each by its description, blanks
// trimmed; a plan without a description is left out), by their number
// (ServiceID); every plan of the table, whether or not the client has a row
// for it. A name that is no plan table gives no plan.
QList<LookupItem> PlanItems(platform::Connection& data, const QString& planTable);
// Every user as a provider, "First Last", ordered by first and last name; a
// user without a first or last name is left out.
QList<LookupItem> ProviderItems(platform::Connection& data);

// The statement of the plan row of a client and plan in the plan table
// (SocSecNo and ServiceID bound as parameters); empty for a name that is no
// plan table.
QString PlanRowSql(const QString& planTable);
