#pragma once

#include "platform/report/Report.h"

#include <QDialog>
#include <functional>
#include <memory>

class QLabel;
class QScrollArea;
class QComboBox;

namespace report {

// The preview window: the pages as pictures, page by page, with zoom, print
// and close.
class ReportViewer : public QDialog {
    Q_OBJECT
public:
    ReportViewer(std::shared_ptr<const Document> document, const QString& title, QWidget* parent = nullptr);

    int PageIndex() const { return m_page; }
    void ShowPage(int index);

private:
    void Refresh();
    void PrintPages();

    std::shared_ptr<const Document> m_document;
    int m_page = 0;
    double m_zoom = 1.0;
    QScrollArea* m_scroll = nullptr;
    QLabel* m_picture = nullptr;
    QLabel* m_pageLabel = nullptr;
    QComboBox* m_zoomBox = nullptr;
};

// Shows a laid-out report maximised: modally when a modal window is open (the
// caller waits until it is closed) or when MODAL is set; otherwise modelessly.
void ShowReport(std::shared_ptr<const Document> document, const QString& title, bool modal);

// Tests replace the window: the document and title it would have shown.
extern std::function<void(const Document& document, const QString& title, bool modal)> gShowReportOverride;

} // namespace report
