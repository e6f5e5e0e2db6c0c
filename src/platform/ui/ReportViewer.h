#pragma once

#include "platform/report/Report.h"
#include "platform/report/ReportRun.h"

#include <QDialog>
#include <functional>
#include <memory>

class QLabel;
class QScrollArea;
class QComboBox;
class QTimer;
class QWidget;

namespace report {

// The preview window: the pages as pictures, page by page, with zoom, print
// and close. Given a run still laying out, it shows page 1 at once and lays
// out the rest between the user's clicks; the page count is filled in when
// it is known. Closed, it frees the report's pages.
class ReportViewer : public QDialog {
    Q_OBJECT
public:
    ReportViewer(std::shared_ptr<const Document> document, const QString& title, QWidget* parent = nullptr);
    ReportViewer(std::shared_ptr<ReportRun> run, const QString& title, QWidget* parent = nullptr);
    ~ReportViewer() override;

    int PageIndex() const { return m_page; }
    // Shows page INDEX (from 0) from its top.
    void ShowPage(int index);
    // Shows the report's last page, laying out what is left first with a
    // progress bar and Cancel (Cancel stays on the page shown).
    void ShowLastPage();
    // Whether the last page is laid out.
    bool LaidOut() const;

    // Told of a hook that failed while the rest was laid out.
    std::function<void(const ReportError& error)> onFailure;

private:
    void Build(const QString& title);
    void Refresh();
    void UpdatePageLabel();
    void LayOutMore();
    void PrintPages();
    // Lays out what is left with the progress bar; false on Cancel or a failure.
    bool LayOutToTheEnd();

    std::shared_ptr<ReportRun> m_run;
    std::shared_ptr<const Document> m_document;
    QTimer* m_layoutTimer = nullptr;
    int m_page = 0;
    int m_shownCount = -1;  // the page count the page on screen was drawn with
    double m_zoom = 1.0;
    QScrollArea* m_scroll = nullptr;
    QLabel* m_picture = nullptr;
    QLabel* m_pageLabel = nullptr;
    QComboBox* m_zoomBox = nullptr;
};

// Lays out the rest of RUN with a progress bar and Cancel over PARENT;
// false when the user cancelled.
bool FinishLayout(ReportRun& run, QWidget* parent);

// Shows a laid-out report maximised: modally when a modal window is open (the
// caller waits until it is closed) or when MODAL is set; otherwise modelessly.
void ShowReport(std::shared_ptr<const Document> document, const QString& title, bool modal);

// Shows a run's page 1 as soon as it is laid out, maximised, laying out the
// rest while the user reads: modally as above, or, with KEEP_GOING, always
// modelessly so the caller goes on at once (the PDF is asked for over it).
// A failure later in the run goes to ON_FAILURE. The window it shows, or
// nullptr.
ReportViewer* ShowReport(std::shared_ptr<ReportRun> run, const QString& title, bool modal, bool keepGoing = false,
                         std::function<void(const ReportError&)> onFailure = {});

// Tests replace the window: the document and title it would have shown (a
// run is laid out to its end first).
extern std::function<void(const Document& document, const QString& title, bool modal)> gShowReportOverride;

} // namespace report
