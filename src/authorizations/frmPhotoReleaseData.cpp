/*
 * Builds the query for one client's photo releases; ReleasePhotoID decides between releases of
 * equal date.
 */
#include "authorizations/frmPhotoReleaseData.h"

QString ReleasePhotoSql()
{
    return QStringLiteral("SELECT ReleasePhotoID, Date, Location, SocSecNo, EnteredBy ") + QStringLiteral("FROM ReleasePhoto ")
        + QStringLiteral("WHERE SocSecNo = ? ") + QStringLiteral("ORDER BY Date DESC, ReleasePhotoID DESC");
}
