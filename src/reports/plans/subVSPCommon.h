#pragma once

#include "reports/base/ReportFrame.h"

// The parts every service-plan printout has in common, printed as
// sub-reports of the plan layouts. Each prints nothing when its query finds
// no row; a query that cannot be run stops the printout with its error
// instead of leaving a part out unnoticed.
class VSPSubReport : public ReportFrame {
protected:
    explicit VSPSubReport(const QString& name) : ReportFrame(name, StartKind::SubReport) { RaiseFailedStatement(); }
};

// The common plan part: plan date, fee type, client and counselor, current
// employer, the three providers, the RASI chart, the objective and its IPE
// agreement, the milestones, the ongoing process and the planned hours,
// once for the plan, with the counselor of the plan's own program.
class subVSPCommon1 : public VSPSubReport {
public:
    subVSPCommon1();
    void Format(report::Section& section) override;

private:
    QVariant EntryDate() const;
    void ShowCurrentEmployer();
    void PlaceLines(const QString& control, const QString& table, std::shared_ptr<ReportFrame> lines);
};

// The service agreement with the signature lines.
class subVSPCommon2 : public VSPSubReport {
public:
    subVSPCommon2();
};

// The RASI chart: who is responsible, has the authority, supports, is informed.
class subVSPCommon3 : public VSPSubReport {
public:
    subVSPCommon3();
    bool ReportStart() override;
    void Format(report::Section& section) override;
};

// The milestones, numbered "1st", "2nd", ... with their completion dates.
class subVSPCommon4 : public VSPSubReport {
public:
    subVSPCommon4();
    bool ReportStart() override;
    void Format(report::Section& section) override;
};

// "1st", "2nd", "3rd", then "4th", "5th", ... for the milestone captions.
QString MilestoneOrdinal(int count);
