/*
 * Supplies the closure screen's row query as text; nothing is executed here.
 */
#include "outcomes/frmClosureData.h"

QString ClosureRowsSql()
{
    return QStringLiteral("SELECT * ") + QStringLiteral("FROM CaseClosures ") + QStringLiteral("WHERE SocSecNo = ? ")
        + QStringLiteral("AND ServiceID = ? ") + QStringLiteral("ORDER BY CloseDate ");
}
