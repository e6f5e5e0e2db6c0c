#pragma once

#include "platform/report/Report.h"

#include <QString>
#include <functional>
#include <memory>

// What every layout shares: the page furniture (logo, title, period, page
// footer with "Page n of N" and the print date), the start handler of its
// kind, the page number line and the running row number.
//
// A layout derives from it, builds its sections in its constructor (sizes in
// twips, positions within the section) and overrides Format, calling
// ReportFrame::Format first so the page footer is numbered:
//
//   rptThing::rptThing() : ReportFrame("rptThing", StartKind::Full) {
//       AddLogoAndTitle(*SetReportHeader(1755), 10800);
//       SetDetail(270)->AddField("txtName", "FullName", 360, 0, 4000, 255);
//       AddPageFooter(*SetPageFooter(540), 10800, 90, 270);
//   }
//
// Group breaks with a page per group: AddGroup(...)->newPageEachButFirst.
// A sub-report: a ControlKind::SubReport control whose subReport is set to a
// new layout (kind S) in the parent's Format, its DataControl bound to
// gDataConnect and the sub-report's SQL. The layout's own lookups use
// gDataConnection. Report building (PrintReports) sets the page, binds
// DataControl (the data control "DataControl1") and fills the labels.
class ReportFrame : public report::Report {
public:
    // F: full family (an empty result says "Nothing to report" and stops the
    // run); L: logo only (prints even without rows); S: sub-report (an empty
    // result removes it silently).
    enum class StartKind { Full, LogoOnly, SubReport };

    ReportFrame(const QString& name, StartKind kind);

    StartKind Kind() const { return m_kind; }

    bool ReportStart() override;
    void Format(report::Section& section) override;
    void ReportEnd() override {}

    // Standard furniture, placed for the printable width WIDTH.
    // imgCompanyLogo at the top left, lblReportHeader under it.
    void AddLogoAndTitle(report::Section& section, double width, double titleLeft = 0, double titleTop = 1170);
    // lblReportPeriod (11 pt bold, left) at TOP.
    void AddPeriodLabel(report::Section& section, double width, double left, double top);
    // lblPageHeader (9 pt), a second heading line right of the title lines.
    void AddPageHeaderLabel(report::Section& section, double width, double top);
    // A rule across at LINETOP, then lblReportName, lblPageNumber with
    // txtPageCount, and lblReportDate at LABELTOP.
    void AddPageFooter(report::Section& section, double width, double lineTop, double labelTop,
                       const QString& lineName = QStringLiteral("Line1"));

    // Adds one to the row counter and shows it in txtRecord.
    void NumberRow();
    int RowCounter() const { return m_counter; }

    // Placement code of LoadCompanyLogo (0 top left, 2 centred).
    qint16 LogoPlacement = 0;

protected:
    // The layout's own start steps, after the family's (errors passed over).
    virtual void OwnReportStart() {}
    int m_counter = 0;

private:
    StartKind m_kind;
};

// The layout of a report by its name, or nullptr when it is not built. The
// layouts are listed by the report layouts themselves (RegisterReportLayouts).
std::unique_ptr<ReportFrame> CreateReportLayout(const QString& layoutName);
void SetReportLayoutCatalogue(std::function<std::unique_ptr<ReportFrame>(const QString&)> catalogue);

// The default picture of imgCompanyLogo until a logo file is loaded.
QImage DefaultLogoPicture();
