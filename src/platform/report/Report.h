#pragma once

#include "platform/report/PageStore.h"
#include "platform/report/ReportModel.h"

#include <QHash>
#include <QMarginsF>
#include <QPointF>
#include <QRectF>

#include <functional>
#include <memory>
#include <vector>

namespace report {

namespace engine { struct RunContext; }

// A value the layout could not print whole: a text cut at its box because
// the box could not grow (a fixed section, a slanted text, no width).
struct LayoutFault {
    QString layout, section, control, value;
    bool operator==(const LayoutFault&) const = default;
};

// The laid-out report: the pages of one run.
struct Document {
    QSizeF paper;                // twips
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    Paper paperKind = Paper::Default;
    QMarginsF margins;           // twips: left, top, right and bottom of the paper
    PageList pages;
    bool cancelled = false;      // the layout stopped itself at report start
    std::vector<LayoutFault> faults;  // values cut in this run, its sub-reports' included, each once
};

// A layout with its event hooks. A layout's handler derives from it, builds
// its sections in its constructor and overrides the hooks it needs.
class Report {
public:
    explicit Report(const QString& name);
    virtual ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    QString Name() const { return m_name; }

    // Sections, added in design order; groups are a header and a footer
    // added as a pair, outer group first.
    Section* ReportHeader() const { return m_reportHeader.get(); }
    Section* PageHeader() const { return m_pageHeader.get(); }
    Section* Detail() const { return m_detail.get(); }
    Section* PageFooter() const { return m_pageFooter.get(); }
    Section* ReportFooter() const { return m_reportFooter.get(); }
    Section* SetReportHeader(double height, const QString& name = QStringLiteral("ReportHeader"));
    Section* SetPageHeader(double height, const QString& name = QStringLiteral("PageHeader"));
    Section* SetDetail(double height, const QString& name = QStringLiteral("Detail"));
    Section* SetPageFooter(double height, const QString& name = QStringLiteral("PageFooter"));
    Section* SetReportFooter(double height, const QString& name = QStringLiteral("ReportFooter"));
    // Adds a group level inside the ones added before; returns the header.
    Section* AddGroup(const QString& headerName, const QString& footerName, const QString& groupField,
                      double headerHeight, double footerHeight);
    Section* GroupFooter(const QString& headerName) const;
    int GroupCount() const { return int(m_groups.size()); }
    Section* GroupHeaderAt(int i) const { return m_groups[size_t(i)].header.get(); }
    Section* GroupFooterAt(int i) const { return m_groups[size_t(i)].footer.get(); }
    Section* FindSection(const QString& name) const;
    std::vector<Section*> Sections() const;

    // A control of any section by name, or nullptr.
    Control* Find(const QString& name) const;
    // The same, raising a ReportError when the layout has no such control.
    Control& Ctl(const QString& name) const;

    PageSetup Page;
    DataSource DataControl;
    double PrintWidth = 0;   // set by the run: the width between the side margins

    // Event hooks, called by the engine in this order: ReportStart (return
    // false to cancel the run), then per section instance Format and
    // BeforePrint, the page footer once per page, and ReportEnd.
    virtual bool ReportStart() { return true; }
    virtual void Format(Section& section) { (void)section; }
    virtual void BeforePrint(Section& section)
    {
        (void)section;
        m_beforePrintRan = true;
    }
    virtual void ReportEnd() {}

    // What a hook may read during the run.
    QVariant Field(const QString& column) const;   // the current row; NULL past the end
    bool HasField(const QString& column) const;
    bool IsEmpty() const { return DataControl.IsEmpty(); }
    int PageNumber() const { return m_pageNumber; }
    // The connection a hook's own look-ups read on: the database of the
    // connection the run was given (RunContext::LookUpConnection), the same
    // for the report and every sub-report the run lays out. Raises DataError
    // (object not set) outside a run or in a run given no connection.
    platform::Connection& RunConnection() const;
    // Stops the run from a hook (the same as ReportStart returning false).
    void Cancel() { m_cancelled = true; }
    bool Cancelled() const { return m_cancelled; }

    // Set by the engine.
    void SetRunState(int row, int page) { m_row = row; m_pageNumber = page; }
    // The run whose hooks run now (nullptr when none); the run sets it for
    // the report and for each sub-report it starts, for as long as it lasts.
    void SetRun(engine::RunContext* run) { m_run = run; }
    void SetCancelled(bool c) { m_cancelled = c; }
    int CurrentRow() const { return m_row; }
    // Kept by the engine around each BeforePrint it runs: whether every one
    // so far was the empty default, so that no height a section sets before
    // printing can depend on a sub-report laid out as the pages take it.
    void BeforePrintStarting() { m_beforePrintRan = false; }
    void BeforePrintDone()
    {
        m_beforePrintEmpty = (m_beforePrintSeen ? m_beforePrintEmpty : true) && m_beforePrintRan;
        m_beforePrintSeen = true;
    }
    bool BeforePrintDoesNothing() const { return m_beforePrintSeen && m_beforePrintEmpty; }

private:
    struct Group {
        std::unique_ptr<Section> header, footer;
    };
    QString m_name;
    std::unique_ptr<Section> m_reportHeader, m_pageHeader, m_detail, m_pageFooter, m_reportFooter;
    std::vector<Group> m_groups;
    mutable QHash<QString, Control*> m_found;  // look-ups by name, see Find
    mutable quint64 m_foundAt = 0;
    engine::RunContext* m_run = nullptr;
    int m_row = -1;
    int m_pageNumber = 0;
    bool m_cancelled = false;
    bool m_beforePrintRan = false, m_beforePrintSeen = false, m_beforePrintEmpty = false;
};

// Runs a layout and lays out its pages, reading on DATA as ReportRun does. A
// failing hook raises ReportError naming the layout and section; the data
// source is opened here.
Document RunReport(Report& report, platform::Connection* data);

} // namespace report
