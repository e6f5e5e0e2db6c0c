#pragma once

#include "reports/base/ReportFrame.h"

#include <QVariant>

// Report 11, the client's whole intake record: personal data, emergency
// contact, medical information, income, referral with the department's
// authorizations, services requested, education, current and previous
// employers, computers at home and at work, goals and memo. The income,
// authorization, employer and technology blocks are sub-reports that the
// detail binds to the client each time it is formatted.
class rptIntake : public ReportFrame {
public:
    static constexpr QStringView kName = u"rptIntake";
    rptIntake();
    void Format(report::Section& section) override;

private:
    void BindSubReports();
    QString Ethnicity(const QVariant& code) const;
    QString EducationLevel(const QVariant& code) const;
    bool HasCurrentEmployer(const QVariant& socSecNo) const;
};
