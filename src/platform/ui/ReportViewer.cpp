/*
 * Shows a report page by page in a window, prints it, and lays out its remaining pages while the
 * window is open. A viewer made from a ReportRun shares the run's Document, which grows as a
 * zero-interval timer calls LayOutMore; a viewer made from a finished Document has no run and no
 * timer. Page changes and zoom go through Refresh, which draws the page and records whether the
 * page count was known. Going to the last page and printing need the whole report, so they first
 * finish the layout through FinishLayout. The ShowReport functions decide between a modal and a
 * modeless window, and who deletes it.
 */
#include "platform/ui/ReportViewer.h"
#include "platform/report/ReportRender.h"
#include "platform/system/FreedMemoryReturn.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace report {

namespace {

// The time the preview lays out pages between two looks at the user's input.
constexpr int kLayoutSliceMs = 40;

// A page number as the page footers print it ("2,604").
QString PageNumberText(int n)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(n);
}

} // namespace

std::function<void(const Document&, const QString&, bool)> gShowReportOverride;

// m_run stays null here, which LaidOut() takes to mean that the report is complete.
ReportViewer::ReportViewer(std::shared_ptr<const Document> document, const QString& title, QWidget* parent)
    : QDialog(parent), m_document(std::move(document))
{
    Build(title);
}

// m_document is taken from m_run, not from the moved-from parameter, so m_run has to stay declared
// before m_document in the class.
ReportViewer::ReportViewer(std::shared_ptr<ReportRun> run, const QString& title, QWidget* parent)
    : QDialog(parent), m_run(std::move(run)), m_document(m_run->Pages())
{
    Build(title);
    if (!m_run->Done()) {
        m_layoutTimer = new QTimer(this);
        // An interval of 0 fires each time the event loop comes round, so pending clicks are
        // handled between two slices of layout.
        m_layoutTimer->setInterval(0);
        connect(m_layoutTimer, &QTimer::timeout, this, [this] { LayOutMore(); });
        m_layoutTimer->start();
    }
}

ReportViewer::~ReportViewer()
{
    // The report's pages and rows go with the window.
    if (m_layoutTimer)
        m_layoutTimer->stop();
    // The picture, run and pages are let go here by hand: as members they would be released only
    // after the destructor's body, too late for the call below that returns freed memory.
    m_picture->clear();
    m_run.reset();
    m_document.reset();
    // Its pages were many small blocks the allocator would otherwise keep.
    platform::ReturnFreedMemorySoon();
}

void ReportViewer::Build(const QString& title)
{
    setObjectName(QStringLiteral("ReportViewer"));
    setWindowTitle(title);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);

    auto* bar = new QHBoxLayout;
    auto button = [&](const char* name, const QString& caption, auto slot) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        // Push buttons in a QDialog are auto-default; without this, Enter could press one of them,
        // such as Print.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        bar->addWidget(b);
        return b;
    };
    button("cmdPrint", tr("&Print..."), [this] { PrintPages(); });
    button("cmdFirst", QStringLiteral("|<"), [this] { ShowPage(0); });
    button("cmdPrevious", QStringLiteral("<"), [this] { ShowPage(m_page - 1); });
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("lblPage"));
    // Room for the count as it grows while the pages are laid out.
    m_pageLabel->setMinimumWidth(m_pageLabel->fontMetrics().horizontalAdvance(
        tr("Page %1 of %2+").arg(PageNumberText(99999), PageNumberText(99999))));
    bar->addWidget(m_pageLabel);
    button("cmdNext", QStringLiteral(">"), [this] { ShowPage(m_page + 1); });
    button("cmdLast", QStringLiteral(">|"), [this] { ShowLastPage(); });
    m_zoomBox = new QComboBox(this);
    m_zoomBox->setObjectName(QStringLiteral("cboZoom"));
    for (int z : {50, 75, 100, 125, 150, 200})
        m_zoomBox->addItem(QStringLiteral("%1%").arg(z), z / 100.0);
    // Index 2 is 100%, matching m_zoom's initial 1.0. It is set before the signal is connected,
    // because Refresh uses m_picture, which does not exist yet.
    m_zoomBox->setCurrentIndex(2);
    connect(m_zoomBox, &QComboBox::currentIndexChanged, this, [this] {
        m_zoom = m_zoomBox->currentData().toDouble();
        Refresh();
    });
    bar->addWidget(m_zoomBox);
    bar->addStretch();
    button("cmdClose", tr("&Close"), [this] { accept(); });

    m_scroll = new QScrollArea(this);
    m_scroll->setAlignment(Qt::AlignHCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_picture = new QLabel;
    m_picture->setObjectName(QStringLiteral("imgPage"));
    m_scroll->setWidget(m_picture);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_scroll, 1);
    Refresh();
}

bool ReportViewer::LaidOut() const
{
    return !m_run || m_run->Done();
}

// The index is clamped to the pages laid out so far: with 5 pages, Next on the last one asks for
// index 5 and stays on 4. With no pages the upper bound is held at 0, since std::clamp needs
// bounds in order.
void ReportViewer::ShowPage(int index)
{
    const int count = int(m_document->pages.size());
    m_page = std::clamp(index, 0, std::max(0, count - 1));
    Refresh();
    // Another page is read from its top, whatever part of the last one was shown.
    m_scroll->verticalScrollBar()->setValue(0);
}

void ReportViewer::ShowLastPage()
{
    if (!LaidOut() && !LayOutToTheEnd()) {
        // The page shown stays, but more pages may have been laid out before the cancel or
        // failure, so the count is brought up to date.
        UpdatePageLabel();
        return;
    }
    ShowPage(int(m_document->pages.size()) - 1);
}

// After Cancel the timer keeps running, so the rest is still laid out in the background. A failure
// stops the timer, and nothing starts it again; the error goes to onFailure and the caller just
// gets false.
bool ReportViewer::LayOutToTheEnd()
{
    if (LaidOut())
        return true;
    try {
        if (!FinishLayout(*m_run, this))
            return false;
    } catch (const ReportError& e) {
        if (m_layoutTimer)
            m_layoutTimer->stop();
        if (onFailure)
            onFailure(e);
        return false;
    }
    if (m_layoutTimer)
        m_layoutTimer->stop();
    return true;
}

// With index 2 and 5 pages so far the label reads "Page 3 of 5+", and "Page 3 of 12" once all 12
// are laid out. With no pages it shows page 0.
void ReportViewer::UpdatePageLabel()
{
    const int count = int(m_document->pages.size());
    const int shown = count ? m_page + 1 : 0;
    // While pages are still being laid out the count is what is known so far.
    m_pageLabel->setText(LaidOut() ? tr("Page %1 of %2").arg(PageNumberText(shown), PageNumberText(count))
                                   : tr("Page %1 of %2+").arg(PageNumberText(shown), PageNumberText(count)));
}

void ReportViewer::Refresh()
{
    UpdatePageLabel();
    // The last argument grows with the zoom: 96 at 100%, 144 at 150%.
    const QImage image = RenderPage(*m_document, m_page, 96.0 * m_zoom);
    // -1 marks a picture drawn before the page count was final; LayOutMore and PrintPages look for
    // it to draw the page once more.
    m_shownCount = LaidOut() ? int(m_document->pages.size()) : -1;
    m_picture->setPixmap(QPixmap::fromImage(image));
    // The scroll area leaves its widget's size alone by default, so the label has to take the
    // picture's size here for the scroll bars to fit.
    m_picture->resize(image.size());
}

// Lays out one slice of about 40 ms. Further pages usually change just the label; the picture is
// redrawn when the first pages arrive or when the count becomes final. After a failure the pages
// laid out so far stay on view.
void ReportViewer::LayOutMore()
{
    const int before = int(m_document->pages.size());
    try {
        m_run->Advance(-1, kLayoutSliceMs);
    } catch (const ReportError& e) {
        m_layoutTimer->stop();
        if (onFailure)
            onFailure(e);
    }
    if (LaidOut())
        m_layoutTimer->stop();
    // The page on screen is drawn again when it was not laid out yet, or
    // when its page count is now known.
    if ((before == 0 && !m_document->pages.empty()) || (LaidOut() && m_shownCount < 0))
        Refresh();
    else
        UpdatePageLabel();
}

void ReportViewer::PrintPages()
{
    const bool laidOut = LayOutToTheEnd();
    if (laidOut && m_shownCount < 0)
        Refresh();  // the page on screen now knows the page count
    else
        UpdatePageLabel();
    if (!laidOut)
        return;
    QPrinter printer(QPrinter::HighResolution);
    // Puts the painter's origin at the corner of the paper instead of the printable area.
    printer.setFullPage(true);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The resolution is read after the dialog, since the user may have chosen another printer or
    // quality there.
    PrintDocument(*m_document, printer, printer.resolution());
}

// Works in slices so that the dialog can repaint and Cancel can be noticed between them.
// Cancelling keeps the pages already laid out, and the run can be continued later. A ReportError
// from Advance passes through to the caller.
bool FinishLayout(ReportRun& run, QWidget* parent)
{
    if (run.Done())
        return true;
    QProgressDialog progress(QObject::tr("Laying out the report's pages..."), QObject::tr("Cancel"), 0, 1000, parent);
    progress.setObjectName(QStringLiteral("dlgReportProgress"));
    progress.setWindowTitle(QStringLiteral("Laying Out the Pages"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    while (!run.Advance(-1, kLayoutSliceMs)) {
        // The progress is scaled to the dialog's 1000 steps: 0.25 becomes 250.
        progress.setValue(int(run.Progress() * 1000));
        QApplication::processEvents();
        if (progress.wasCanceled())
            return false;
    }
    return true;
}

void ShowReport(std::shared_ptr<const Document> document, const QString& title, bool modal)
{
    const bool fromModal = QApplication::activeModalWidget() != nullptr;
    if (gShowReportOverride) {
        gShowReportOverride(*document, title, modal || fromModal);
        return;
    }
    auto* viewer = new ReportViewer(std::move(document), title, QApplication::activeWindow());
    viewer->setWindowState(Qt::WindowMaximized);
    if (modal || fromModal) {
        viewer->setModal(true);
        viewer->exec();
        // exec() returns with the viewer still alive, so it is deleted here; the modeless one
        // below deletes itself when closed.
        delete viewer;
        return;
    }
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->show();
}

ReportViewer* ShowReport(std::shared_ptr<ReportRun> run, const QString& title, bool modal, bool keepGoing,
                         std::function<void(const ReportError&)> onFailure)
{
    const bool fromModal = QApplication::activeModalWidget() != nullptr;
    if (gShowReportOverride) {
        // With the override in place onFailure is not used.
        run->Finish();
        gShowReportOverride(*run->Pages(), title, modal || fromModal);
        return nullptr;
    }
    // Over a modal window the preview is its child, so it takes input.
    auto* viewer = new ReportViewer(std::move(run), title, QApplication::activeWindow());
    // Set in time for any failure: the constructor only starts the timer, and its first slice runs
    // once events are processed.
    viewer->onFailure = std::move(onFailure);
    viewer->setWindowState(Qt::WindowMaximized);
    // keepGoing outranks both reasons for a modal window.
    if ((modal || fromModal) && !keepGoing) {
        viewer->setModal(true);
        viewer->exec();
        delete viewer;
        return nullptr;
    }
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->show();
    // The viewer deletes itself on closing, so the caller must not use this pointer after that
    // without guarding it, for example with a QPointer.
    return viewer;
}

} // namespace report
