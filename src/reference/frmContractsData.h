#pragma once

#include "platform/data/recordset/Recordset.h"

#include <QString>
#include <QVariant>

// The contract goals screen's data, without any window.

// The screen's record set: the one row of the chosen service, opened anew
// each time the screen loads and left open until the next loading.
extern platform::Recordset gContractsRecordset;

// The contract row of one service; the service is bound (one parameter).
QString ContractGoalsSql();

// The service type the screen shows for a row's ServiceID: "OST" for 1,
// "EPJDP" for 2, empty for anything else.
QString ContractServiceType(const QVariant& serviceId);
