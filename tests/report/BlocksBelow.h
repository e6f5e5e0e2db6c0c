#pragma once

// Layouts that print a block of the plan printouts below a blank box BLANK
// twips high, on letter paper with 720-twip margins: moving the blank a
// little at a time moves the block across the page break.
#include "reports/base/ReportFrame.h"
#include "reports/plans/VSPRows.h"
#include "reports/plans/subVSPCommon.h"

#include <QDate>

// The milestones: three, each with its date.
class MilestonesBelow : public ReportFrame {
public:
    explicit MilestonesBelow(double blank) : ReportFrame(QStringLiteral("rptMilestones"), StartKind::LogoOnly)
    {
        Page.leftMargin = Page.rightMargin = Page.topMargin = Page.bottomMargin = 720;
        report::Section* d = SetDetail(blank + 60);
        d->AddLabel(QStringLiteral("lblBlank"), {}, 0, 0, 10800, blank);
        auto milestones = std::make_shared<subVSPCommon4>();
        std::vector<QVariantList> rows;
        for (int m = 1; m <= 3; ++m)
            rows.push_back({m, QStringLiteral("Learn the dispatch console with JAWS, then the radio log"), QDate(2024, m, 15)});
        milestones->DataControl.SetRows({QStringLiteral("Sequence"), QStringLiteral("Milestone"), QStringLiteral("MilestoneDate")},
                                        std::move(rows));
        d->Add(report::ControlKind::SubReport, QStringLiteral("SubCommon4"), 0, blank, 10800, 60)->subReport = milestones;
    }
};

// The service agreement with its signature lines.
class AgreementBelow : public ReportFrame {
public:
    explicit AgreementBelow(double blank) : ReportFrame(QStringLiteral("rptAgreement"), StartKind::LogoOnly)
    {
        Page.leftMargin = Page.rightMargin = Page.topMargin = Page.bottomMargin = 720;
        report::Section* d = SetDetail(blank + 60);
        d->AddLabel(QStringLiteral("lblBlank"), {}, 0, 0, 10800, blank);
        auto agreement = std::make_shared<subVSPCommon2>();
        agreement->DataControl.SetRows({QStringLiteral("EntryDate")}, {{QDate(2024, 6, 1)}});
        d->Add(report::ControlKind::SubReport, QStringLiteral("SubCommon2"), 0, blank, 10800, 60)->subReport = agreement;
    }
};

// A heading of the plan forms with the row of check boxes below it.
class HeadingBelow : public ReportFrame {
public:
    explicit HeadingBelow(double blank) : ReportFrame(QStringLiteral("rptHeading"), StartKind::LogoOnly)
    {
        Page.leftMargin = Page.rightMargin = Page.topMargin = Page.bottomMargin = 720;
        report::Section* d = SetDetail(0);
        d->AddLabel(QStringLiteral("lblBlank"), {}, 0, 0, 10800, blank);
        vsp::Rows r(*d, blank);
        r.Line(QStringLiteral("Client Preparation Process:"), vsp::Bold());
        r.Checks({QStringLiteral("Develop and/or rewrite resume"), QStringLiteral("Perform mock interviews")},
                 {QStringLiteral("CPPDevelop"), QStringLiteral("CPPMock")});
        r.Next();
        r.Close();
    }
};
