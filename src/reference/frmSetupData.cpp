#include "reference/frmSetupData.h"

#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "platform/data/Recordset.h"
#include "rules/CleanSQL.h"
#include "state/DataAccessState.h"

#include <QUrl>

using namespace platform;

QString CompanySettingsSql(bool byProgramName)
{
    QString sql = QStringLiteral("SELECT ID, FYStartMonth, ContractNumber ") + QStringLiteral("FROM INIFile ");
    if (byProgramName)
        sql += QStringLiteral("WHERE ProgramName = ?");
    return sql;
}

void OpenCompanySettings(Recordset& rs, const QString& programName)
{
    if (!gDataConnection || !gDataConnection->IsOpen())
        throw DataError(err::ObjectNotSet, QStringLiteral("There is no connection to the data database."));
    if (rs.IsOpen())
        rs.Close();
    try {
        rs.Open(CleanSQL(CompanySettingsSql(true)), *gDataConnection, adOpenKeyset, adLockOptimistic, {programName});
    } catch (const DataError& e) {
        // An older table without the program's name holds one row for all.
        if (!e.Description().contains(QLatin1String("ProgramName"), Qt::CaseInsensitive))
            throw;
        rs.Open(CleanSQL(CompanySettingsSql(false)), *gDataConnection, adOpenKeyset, adLockOptimistic);
    }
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
