/*
 * Builds the follow-up query's text without running it.
 */
#include "outcomes/frmFollowUpData.h"

#include "platform/data/connection/Connection.h"
#include "platform/data/recordset/Recordset.h"
#include "state/DataAccessState.h"

using namespace platform;

QString FollowUpRowsSql()
{
    // Placeholders bind by position, so SocSecNo must stay ahead of ServiceID.
    return QStringLiteral("SELECT * ") + QStringLiteral("FROM FollowUp ") + QStringLiteral("WHERE SocSecNo = ? ")
        + QStringLiteral("AND ServiceID = ? ") + QStringLiteral("ORDER BY EntryDate");
}
