/*
 * Holds the contract goals record set, its statement and the service type names.
 */
#include "reference/frmContractsData.h"

platform::Recordset gContractsRecordset;

QString ContractGoalsSql() { return QStringLiteral("SELECT * ") + QStringLiteral("FROM Contracts ") + QStringLiteral("WHERE ServiceID = ?"); }

QString ContractServiceType(const QVariant& serviceId)
{
    bool ok = false;
    const int id = serviceId.toInt(&ok);
    // Null or non-numeric input gives an empty type, as an unknown number does.
    if (!ok || serviceId.isNull())
        return {};
    switch (id) {
    case 1: return QStringLiteral("OST");
    case 2: return QStringLiteral("EPJDP");
    default: return {};
    }
}
