#pragma once

#include "platform/data/Recordset.h"

#include <QString>

// The numbered lines of a client's service plan, kept apart from the plan row
// in the tables RASI (up to four lines: who is Responsible, has the
// Authority, gives Support, is Informed) and Milestones (up to three dated
// milestones), and the two query texts the service-plan printouts share.
// Everything here works on the current client gCurrentSocSecNo and the chosen
// plan gServiceID as they stand at the call.

// The current plan's lines, ordered by Sequence and open for update, so the
// plan forms can add their rows through them; replaced at every load.
extern platform::Recordset gRASIRecordset;
extern platform::Recordset gMilestonesRecordset;

void LoadFieldsRASI();
void LoadFieldsMilestones();

// The query of the common plan part of a printout (client, providers,
// counselor, objectives, hours) and of the plan's entry date, on the plan
// table T. The client's number is quoted into the text, since the printout
// runs it later. A T that is not a plan table gives an empty text.
QString GetVSPHeaderSQL(const QString& planTable);
QString GetEntryDateSQL(const QString& planTable);
