#pragma once

#include "platform/report/Report.h"
#include "services/ProgramTerminated.h"
#include "state/ReportRequest.h"

#include <QString>
#include <QVariant>
#include <exception>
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
//   class rptThing : public ReportFrame {
//   public:
//       static constexpr QStringView kName = u"rptThing";  // its name, written once
//       ...
//   rptThing::rptThing() : ReportFrame(kName.toString(), StartKind::Full) {
//       AddLogoAndTitle(*SetReportHeader(1755), 10800);
//       SetDetail(270)->AddField("txtName", "FullName", 360, 0, 4000, 255);
//       AddPageFooter(*SetPageFooter(540), 10800, 90, 270);
//   }
//
// Group breaks with a page per group: AddGroup(...)->newPageEachButFirst.
// A sub-report: a ControlKind::SubReport control whose subReport is set to a
// new layout (kind S) in the parent's Format, its DataControl bound to the
// sub-report's SQL (read on the run's database); a sub-report that prints what the
// request names gets the parent's Request. The layout's own lookups read on
// its run's connection (RunConnection, as Lookup does), which the run gives
// each sub-report it lays out; handlers that pass over their errors run
// each step through PassOver. Report building (PrintReports) sets the page,
// binds DataControl (the data control "DataControl1"), fills the labels and
// sets Request.
class ReportFrame : public report::Report {
public:
    // F: full family (an empty result says "Nothing to report" and stops the
    // run); L: logo only (prints even without rows); S: sub-report (an empty
    // result removes it silently). A report's statement that could not be run
    // ends the run with its error (message and run log, by report building)
    // whatever the kind; a sub-report's only where its family asks for it
    // (RaiseFailedStatement), otherwise it is removed as an empty one.
    enum class StartKind { Full, LogoOnly, SubReport };

    ReportFrame(const QString& name, StartKind kind);

    StartKind Kind() const { return m_kind; }

    // Binds the data control to SQL on the database of the run that lays the
    // report out (the connection the run is given), named by no string here.
    void BindStatement(const QString& sql);

    bool ReportStart() override;
    void Format(report::Section& section) override;
    void ReportEnd() override {}

    // The names of the period and second heading labels, which report
    // building fills in or clears.
    static constexpr QStringView kPeriodLabel = u"lblReportPeriod";
    static constexpr QStringView kPageHeaderLabel = u"lblPageHeader";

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

    // A single value looked up on the run's connection (RunConnection):
    // COLUMN (the first column when empty) of the first row of SQL, read on
    // a static, read-only record set that is released at once. No row gives
    // NONE; a row without the value gives NULL (prints empty). PARAMETERS
    // are bound to the statement's "?" in order. A statement that cannot be
    // run raises its error, which goes back to the report run unless the
    // step passes over it (PassOver keeps the control as it was).
    QVariant Lookup(const QString& sql, const QString& column = {}, const QVariant& none = {},
                    const QVariantList& parameters = {}) const;

    // What the run prints: the client, plan, note, period and user the report
    // was asked for. Report building sets it before the run; a layout hands
    // it on to the sub-reports it makes. No layout reads a program-wide name.
    ReportRequest Request;

    // Placement code of LoadCompanyLogo (0 top left, 2 centred).
    qint16 LogoPlacement = 0;

    // The statement as the failure message names it ("The query of NAME
    // failed"), such as the sub-report control it fills; empty: "The
    // report's query failed".
    QString QueryName;

protected:
    // The layout's own start steps, after the family's (errors passed over).
    virtual void OwnReportStart() {}
    // A sub-report of this layout's family fails the run when its statement
    // could not be run, as a report does, instead of leaving its area empty.
    void RaiseFailedStatement() { m_raiseFailed = true; }
    int m_counter = 0;

private:
    StartKind m_kind;
    bool m_raiseFailed;
};

// The layout of a report by its name, or nullptr when it is not built. The
// layouts are listed by the report layouts themselves (RegisterReportLayouts).
std::unique_ptr<ReportFrame> CreateReportLayout(const QString& layoutName);
void SetReportLayoutCatalogue(std::function<std::unique_ptr<ReportFrame>(const QString&)> catalogue);

// The default picture of imgCompanyLogo until a logo file is loaded.
QImage DefaultLogoPicture();
