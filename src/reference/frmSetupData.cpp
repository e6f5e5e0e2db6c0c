#include "reference/frmSetupData.h"

#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "platform/data/Recordset.h"
#include "rules/SharedSettingsRow.h"
#include "state/DataAccessState.h"

#include <QUrl>

using namespace platform;

void OpenCompanySettings(Recordset& rs)
{
    if (!gDataConnection || !gDataConnection->IsOpen())
        throw DataError(err::ObjectNotSet, QStringLiteral("There is no connection to the data database."));
    OpenSharedSettingsRow(rs, *gDataConnection, QStringLiteral("ID, FYStartMonth, ContractNumber"), adOpenKeyset,
                          adLockOptimistic);
}

int FiscalMonth(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return 0;
    bool whole = false;
    const int month = value.toString().trimmed().toInt(&whole);
    return whole && month >= 1 && month <= 12 ? month : 0;
}

bool IsWebAddress(const QString& text)
{
    const QString address = text.trimmed();
    if (address.isEmpty())
        return true;
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !url.host().isEmpty();
}
