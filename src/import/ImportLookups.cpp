/*
 * Turns the older texts for marital status, county, ethnicity and education into the codes the new
 * records hold. Marital status is matched against a fixed table in memory; the others go through
 * one cached query helper, which tells a text that has no row (0) from a row without a code or a
 * failed query (-1). Its callers log whatever gave no positive code and hand back 0.
 */
#include "import/ImportLookups.h"

#include "platform/data/recordset/Command.h"
#include "platform/data/types/DataError.h"

using platform::DataError;

namespace {

bool IsMissing(const QVariant& value) { return !value.isValid() || value.isNull(); }

} // namespace

ImportLookups::ImportLookups(platform::Connection& data, ImportErrorLog log) : m_data(data), m_log(std::move(log)) {}

int ImportLookups::MaritalStatus(const QVariant& marital) const
{
    if (IsMissing(marital))
        return 0;
    // The shipped MaritalStatus rows. The older "SEPARATED" counts as married,
    // as the older program counted it (its row 3, Separated, is chosen on the
    // intake form only).
    enum { Single = 1, Married = 2, Divorced = 4, Widowed = 5, DomesticPartner = 6 };
    static const QHash<QString, int> codes = {
        {QStringLiteral("SINGLE"), Single},      {QStringLiteral("NO"), Single},
        {QStringLiteral("M"), Married},          {QStringLiteral("MARRIED"), Married},
        {QStringLiteral("Y"), Married},          {QStringLiteral("SEPARATED"), Married},
        {QStringLiteral("DIVORCED"), Divorced},  {QStringLiteral("WIDOWED"), Widowed},
        {QStringLiteral("DOM. PART."), DomesticPartner}};
    // An unlisted text falls to 0, a number no listed status uses: "Married" becomes "MARRIED" and
    // gives 2, while "Married " with a trailing blank gives 0 and is logged.
    const int code = codes.value(marital.toString().toUpper(), 0);
    if (code == 0)
        m_log(12, QStringLiteral("Marital"), marital);
    return code;
}

// The cache is keyed by the text alone, so each query needs a cache of its own. Misses are kept
// too: a text that gave 0 or -1 is not queried again.
int ImportLookups::Code(const QString& sql, const QString& text, QHash<QString, int>& cache)
{
    const auto known = cache.constFind(text);
    if (known != cache.constEnd())
        return *known;
    int code = -1;
    try {
        platform::Command command(m_data, sql);
        command.AddParameter(text);
        platform::Recordset rs = command.OpenRecordset();
        if (rs.Eof()) {
            code = 0;
        } else {
            // The ZIP query's outer join keeps a ZIP row whose county name Counties lacks; its
            // CountyID is then null and becomes -1, which CountyID logs as 14 rather than 15.
            const QVariant id = rs.Value(0);
            code = IsMissing(id) ? -1 : id.toInt();
        }
    } catch (const DataError&) {
        code = -1;  // logged by the caller like a name that is not there
    }
    cache.insert(text, code);
    return code;
}

int ImportLookups::CountyID(const QVariant& county, const QVariant& state, const QVariant& zip)
{
    const QString field = QStringLiteral("County");
    if (!IsMissing(county) && !county.toString().isEmpty()) {
        const int code = Code(QStringLiteral("SELECT CountyID FROM Counties WHERE CountyName = ?"), county.toString(),
                              m_counties);
        if (code > 0)
            return code;
        m_log(14, field, county);
        return 0;
    }
    if (IsMissing(state) || state.toString().toUpper() != QLatin1String("CA"))
        return 0;
    const QString zipText = IsMissing(zip) ? QString() : zip.toString();
    // An empty ZIP is logged without a query, while a null one goes on and is searched as an empty
    // text.
    if (!IsMissing(zip) && zipText.isEmpty()) {
        m_log(15, field, county);
        return 0;
    }
    QString searched;  // a ZIP code of another length is searched as an empty text
    // "94110" is taken whole; "94110-1234", ten characters long, gives "94110".
    if (zipText.size() == 5)
        searched = zipText;
    else if (zipText.size() >= 6 && zipText.size() <= 10)
        searched = zipText.left(5);
    const int code = Code(QStringLiteral("SELECT Counties.CountyID FROM ZipCodes LEFT JOIN Counties "
                                         "ON ZipCodes.COUNTY = Counties.CountyName WHERE ZipCodes.ZipCode = ?"),
                          searched, m_zipCodes);
    if (code > 0)
        return code;
    m_log(code == 0 ? 15 : 14, field, county);
    return 0;
}

// A missing or empty value skips the query but is still logged, so each 0 returned here leaves an
// entry in the log.
int ImportLookups::ByName(const QVariant& value, const QString& sql, QHash<QString, int>& cache, qint16 errorCode,
                          const QString& field)
{
    const int code = IsMissing(value) || value.toString().isEmpty() ? 0 : Code(sql, value.toString(), cache);
    if (code > 0)
        return code;
    m_log(errorCode, field, value);
    return 0;
}

int ImportLookups::EthnicID(const QVariant& ethnic)
{
    return ByName(ethnic, QStringLiteral("SELECT EthnicID FROM Ethnicities WHERE Ethnicity = ?"), m_ethnicities, 16,
                  QStringLiteral("Ethnic"));
}

int ImportLookups::EducationID(const QVariant& education)
{
    return ByName(education, QStringLiteral("SELECT EducationID FROM EducationLevels WHERE EducationLevel = ?"),
                  m_educationLevels, 17, QStringLiteral("Education"));
}
