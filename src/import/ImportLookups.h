#pragma once

#include "rules/LegacyConverters.h"

#include <QHash>
#include <QString>
#include <QVariant>

namespace platform { class Connection; }

// The legacy import's look-ups: an older client database keeps marital
// status, county, ethnicity and education level as texts, the intake record
// keeps codes of its look-up tables. Each look-up gives 0 when it finds no
// code and then logs the older value; none of them stops the import. The
// look-up tables do not change during an import, so each text is looked up
// once per run.
class ImportLookups {
public:
    ImportLookups(platform::Connection& data, ImportErrorLog log);

    // The shipped MaritalStatus row of an older text, compared whole in
    // capitals (no trimming): 1 single ("SINGLE", "NO"), 2 married ("M",
    // "MARRIED", "Y"), 3 separated, 4 divorced, 5 widowed, 6 domestic
    // partner ("DOM. PART."). Null gives 0 quietly;
    // any other text, an empty one included, gives 0 and logs code 12.
    int MaritalStatus(const QVariant& marital) const;
    // A county name decides alone (code 14 when Counties lacks it). Without
    // one, a Californian client's county comes from ZipCodes by the first
    // five characters of the ZIP code (code 15 when it gives none); a client
    // from elsewhere gets 0 quietly.
    int CountyID(const QVariant& county, const QVariant& state, const QVariant& zip);
    // By name; empty or unknown gives 0 and logs code 16 / 17.
    int EthnicID(const QVariant& ethnic);
    int EducationID(const QVariant& education);

private:
    // The code a parameterised query gives for a text: a positive code, 0 for
    // no row, -1 for a row without a code (or a failed query).
    int Code(const QString& sql, const QString& text, QHash<QString, int>& cache);
    int ByName(const QVariant& value, const QString& sql, QHash<QString, int>& cache, qint16 errorCode,
               const QString& field);

    platform::Connection& m_data;
    ImportErrorLog m_log;
    QHash<QString, int> m_counties, m_zipCodes, m_ethnicities, m_educationLevels;
};
