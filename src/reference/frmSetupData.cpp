/*
 * Opens the company settings row and judges two of the values typed for it, the fiscal month and
 * the web address. The checks touch neither window nor database: they take a value and return a
 * verdict, 0 or a text meaning it was refused or why. The screen's load calls the first function
 * and its checks before saving call the other two.
 */
#include "reference/frmSetupData.h"

#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "platform/data/recordset/Recordset.h"
#include "rules/SharedSettingsRow.h"
#include "state/DataAccessState.h"
#include "state/Session.h"

#include <QUrl>

#include <algorithm>

using namespace platform;

void OpenCompanySettings(const Session& session, Recordset& rs)
{
    // The pointer is tested before IsOpen is called through it. Throwing a DataError lets the
    // screen's load handle this like a failed read.
    if (!session.gDataConnection || !session.gDataConnection->IsOpen())
        throw DataError(err::ObjectNotSet, QStringLiteral("There is no connection to the data database."));
    OpenSharedSettingsRow(rs, *session.gDataConnection, QStringLiteral("ID, FYStartMonth, ContractNumber"), adOpenKeyset,
                          adLockOptimistic);
}

// Goes through text, so a number and a typed string are treated alike: " 7 " gives 7, while "7.5",
// "July" and 13 give 0. Since 0 is no month, callers can use it as the refusal.
int FiscalMonth(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return 0;
    bool whole = false;
    const int month = value.toString().trimmed().toInt(&whole);
    return whole && month >= 1 && month <= 12 ? month : 0;
}

QString WebAddressProblem(const QString& text)
{
    const QString address = text.trimmed();
    if (address.isEmpty())
        return {};
    const QString start = QStringLiteral("The Web Site Location ");
    if (std::any_of(address.begin(), address.end(), [](QChar c) { return c.isSpace(); }))
        return start + QStringLiteral("must not contain spaces.");
    // The characters an address may not hold as typed but that a browser
    // sends encoded ("quotes", braces, ...) are encoded first; anything else
    // must be as the strict rules say.
    QString encoded;
    // Works on a copy used for the check alone; the typed text is not altered. A double quote
    // becomes %22 and an opening brace %7B. The percent sign is not in the list, so an address
    // that already holds %20 is not encoded twice.
    for (const QChar c : address) {
        if (QStringLiteral("\"<>{}|\\^`").contains(c))
            encoded += u'%' + QString::number(c.unicode(), 16).toUpper().rightJustified(2, u'0');
        else
            encoded += c;
    }
    const QUrl url(encoded, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return start + QStringLiteral("must be an address that begins with http:// or https://");
    if (!url.isValid())
        return start + QStringLiteral("is not a valid address: ") + url.errorString().section(u';', 0, 0);  // the reason alone
    if (url.host().isEmpty())
        return start + QStringLiteral("must name the web server after ") + url.scheme() + QStringLiteral("://, as in ")
            + url.scheme() + QStringLiteral("://www.example.org");
    return {};
}
