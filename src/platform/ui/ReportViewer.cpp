#include "platform/ui/ReportViewer.h"
#include "platform/report/ReportRender.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace report {

std::function<void(const Document&, const QString&, bool)> gShowReportOverride;

ReportViewer::ReportViewer(std::shared_ptr<const Document> document, const QString& title, QWidget* parent)
    : QDialog(parent), m_document(std::move(document))
{
    setObjectName(QStringLiteral("ReportViewer"));
    setWindowTitle(title);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);

    auto* bar = new QHBoxLayout;
    auto button = [&](const char* name, const QString& caption, auto slot) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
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
    bar->addWidget(m_pageLabel);
    button("cmdNext", QStringLiteral(">"), [this] { ShowPage(m_page + 1); });
    button("cmdLast", QStringLiteral(">|"), [this] { ShowPage(int(m_document->pages.size()) - 1); });
    m_zoomBox = new QComboBox(this);
    m_zoomBox->setObjectName(QStringLiteral("cboZoom"));
    for (int z : {50, 75, 100, 125, 150, 200})
        m_zoomBox->addItem(QStringLiteral("%1%").arg(z), z / 100.0);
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

void ReportViewer::ShowPage(int index)
{
    const int count = int(m_document->pages.size());
    m_page = std::clamp(index, 0, std::max(0, count - 1));
    Refresh();
}

void ReportViewer::Refresh()
{
    const int count = int(m_document->pages.size());
    m_pageLabel->setText(tr("Page %1 of %2").arg(count ? m_page + 1 : 0).arg(count));
    const QImage image = RenderPage(*m_document, m_page, 96.0 * m_zoom);
    m_picture->setPixmap(QPixmap::fromImage(image));
    m_picture->resize(image.size());
}

void ReportViewer::PrintPages()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    PrintDocument(*m_document, printer, printer.resolution());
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
        delete viewer;
        return;
    }
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->show();
}

} // namespace report
