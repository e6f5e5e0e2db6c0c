/*
 * Holds the four intake record sets, null until opened, and releases them together.
 */
#include "state/IntakeRecordsets.h"

std::unique_ptr<platform::Recordset> gIntakeRecordset;
std::unique_ptr<platform::Recordset> gIncomeRecordset;
std::unique_ptr<platform::Recordset> gEmployersRecordset;
std::unique_ptr<platform::Recordset> gTechnologyRecordset;

// Resetting a null pointer does nothing, so sets never opened need no check.
void CloseIntakeRecordsets()
{
    gIntakeRecordset.reset();
    gIncomeRecordset.reset();
    gEmployersRecordset.reset();
    gTechnologyRecordset.reset();
}
