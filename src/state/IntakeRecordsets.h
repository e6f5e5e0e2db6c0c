#pragma once

#include "platform/data/recordset/Recordset.h"

#include <memory>

// The client's rows, program-wide: every client (tabs 0, 1, 2, 3, 5, 6 of the
// intake form), and the current client's Income (4), Employers (7) and
// Technology (8) rows. The intake form opens them; each opening replaces the
// record set object.
extern std::unique_ptr<platform::Recordset> gIntakeRecordset;
extern std::unique_ptr<platform::Recordset> gIncomeRecordset;
extern std::unique_ptr<platform::Recordset> gEmployersRecordset;
extern std::unique_ptr<platform::Recordset> gTechnologyRecordset;

// Closes the four sets (the program's shut-down, a test's clean-up).
void CloseIntakeRecordsets();
