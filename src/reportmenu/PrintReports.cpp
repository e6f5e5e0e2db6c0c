#include "reportmenu/PrintReports.h"

#include "services/ErrorReport.h"
#include "state/MessageState.h"
#include "state/ProgramIdentity.h"
#include "state/ReportContext.h"
#include "platform/data/types/DataError.h"
#include "platform/system/Clock.h"
#include "platform/system/HeapKeptForRun.h"
#include "platform/system/MessageBox.h"
#include "platform/report/Report.h"
#include "platform/report/ReportRender.h"
#include "platform/report/ReportRun.h"
#include "platform/ui/ReportViewer.h"
#include "platform/ui/ScreenRegistry.h"
#include "rules/Formatting.h"
#include "reports/base/ReportFrame.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QSaveFile>
#include <QWidget>

#include <algorithm>

std::function<void(const ReportRequest&)> gPrintReportsOverride;
std::function<QString(const QString&, const QString&, const QString&, const QString&)> gPdfFileDialog;
std::function<void(const report::Document&)> gPrintDocumentOverride;
std::function<std::unique_ptr<ReportFrame>(const QString&)> gReportLayoutFactory;

namespace {

// Ends a local event loop when the watched window is hidden or destroyed.
class HiddenWatch : public QObject {
public:
    HiddenWatch(QWidget* window, QEventLoop& loop) : m_loop(loop)
    {
        window->installEventFilter(this);
        connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide)
            m_loop.quit();
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop& m_loop;
};

// Shows the contract goals screen of SERVICE and waits until it has been
// left (Return or its close box).
void ShowContractGoals(int service)
{
    const QString name = QStringLiteral("frmContracts");
    if (!platform::ScreenRegistry::IsRegistered(name))
        return;
    QMetaObject::invokeMethod(platform::ScreenRegistry::Load(name), "ShowGoalsOf", Q_ARG(int, service));
    if (platform::ScreenRegistry::ShowModal(name) < 0)
        return;
    QPointer<QWidget> window = platform::ScreenRegistry::Find(name);
    if (!window)
        return;
    if (!window->isVisible())
        return;
    QEventLoop loop;
    HiddenWatch watch(window, loop);
    loop.exec();
    if (window)
        window->removeEventFilter(&watch);
}

// Report files hold clients' data: a new one is made for the owner and the
// owner's group only before it is written, and the writer keeps those
// permissions. A file the user replaces keeps the permissions the user gave
// it. False when the file cannot be written at all.
bool PrepareReportFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Append, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                                    | QFileDevice::ReadGroup | QFileDevice::WriteGroup);
}

// What the user reads when the PDF at SHOWN could not be written.
QString PdfFailureText(report::PdfResult result, const QString& shown)
{
    if (result == report::PdfResult::DiskFull)
        return QStringLiteral("The file %1 cannot be written: the disk is full. Make room on the disk or choose "
                              "another folder, then save the report again.").arg(shown);
    return QStringLiteral("The file %1 cannot be written.").arg(shown);
}

// The title a reader knows the report by (the PDF's title), or the layout's
// name where no request gave one.
QString ReportTitleOf(report::Report& layout)
{
    if (const auto* frame = dynamic_cast<const ReportFrame*>(&layout); frame && !frame->Request.title.isEmpty())
        return frame->Request.title;
    return layout.Name();
}

void ReportFailed(const QString& layoutName, const QString& where, const QString& message)
{
    const QString place = where.isEmpty() ? layoutName : layoutName + u':' + where;
    WriteLog(QStringLiteral("Report error in ") + place + QStringLiteral(": ") + message);
    // Boxes of a report run are those of the window it was asked for from (the report menu).
    ShowMessage(QStringLiteral("The report could not be completed (") + place + QStringLiteral("):") + vbCrLf + message,
                vbOKOnly | vbExclamation);
}

// Runs STEP of the report LAYOUTNAME: a failure of the layout, of the data
// or of anything else is logged and told, the end of the program passes on.
template <typename Step>
void TellReportFailures(const QString& layoutName, const QString& where, Step&& step)
{
    try {
        step();
    } catch (const ProgramTerminated&) {
        throw;
    } catch (const report::ReportError& e) {
        ReportFailed(e.Layout(), e.Section(), e.Message());
    } catch (const platform::DataError& e) {
        ReportFailed(layoutName, where, e.Description());
    } catch (const std::exception& e) {
        ReportFailed(layoutName, where, QString::fromStdString(e.what()));
    }
}

QString DefaultPdfDialog(const QString& title, const QString& folder, const QString& proposed, const QString& filter)
{
    QFileDialog dialog(QApplication::activeWindow(), title, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Replacing an existing file is asked by CreatePDFFile itself.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setDefaultSuffix(QStringLiteral("PDF"));
    dialog.selectFile(proposed);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void PrintOnDefaultPrinter(const report::Document& document)
{
    if (gPrintDocumentOverride) {
        gPrintDocumentOverride(document);
        return;
    }
    if (QPrinterInfo::defaultPrinter().isNull()) {
        ShowMessage(QStringLiteral("No printer is installed; the report cannot be printed."), vbOKOnly | vbExclamation);
        return;
    }
    QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    printer.setFullPage(true);
    report::PrintDocument(document, printer, printer.resolution());
}

} // namespace

QString TextOutputPath()
{
    return gProgramFolder + gExeName + QStringLiteral(".TXT");
}

void PrintReports(const ReportRequest& request, platform::Connection* data)
{
    if (gPrintReportsOverride) {
        gPrintReportsOverride(request);
        return;
    }
    const int reportNumber = request.number;
    const QString& title = request.title;
    if (QWidget* active = QApplication::activeWindow())
        active->repaint();
    const ReportRegistration* rc = FindReportRegistration(reportNumber);
    if (!rc)
        return;

    // A contract report prints the goals of its own service, whatever plan
    // the calling screen shows. The goals can be corrected first: the contract
    // screen of the service is shown modally, and the report is built once it
    // has been left (the goals can be kept even where the report's layout is
    // missing). Nothing is read back from it.
    ReportRequest run = request;
    if (const int contract = rc->contractService) {
        run.serviceID = contract;
        ShowContractGoals(contract);
    }

    auto factory = gReportLayoutFactory ? gReportLayoutFactory : CreateReportLayout;
    std::shared_ptr<ReportFrame> layout(factory(rc->layout).release());
    if (!layout) {
        ShowMessage(QStringLiteral("Report %1 (%2) is not available in this version: its layout %3 has not been built yet.")
                        .arg(reportNumber)
                        .arg(title, rc->layout),
                    vbOKOnly | vbInformation);
        return;
    }

    TellReportFailures(layout->Name(), {}, [&] {
        SetUpReport(*layout, *rc, run, ReportSQL(run));
        // The run keeps the layout alive as long as its pages are laid out.
        auto pages = std::make_shared<report::ReportRun>(*layout, data, layout);
        const auto failed = [](const report::ReportError& e) { ReportFailed(e.Layout(), e.Section(), e.Message()); };
        switch (run.outputMode) {
        case OutputPrint:
            pages->Finish();
            if (pages->Pages()->cancelled)
                return;  // the layout stopped itself ("Nothing to report")
            PrintOnDefaultPrinter(*pages->Pages());
            return;
        case OutputPdf: {
            // The file is asked for before the report is laid out; then the
            // preview shows page 1 and the rest is laid out and written with
            // a progress bar. Cancel writes no file; the report is shown.
            const QString path = AskPdfFile(layout->Name());
            pages->Advance(1);
            if (pages->Pages()->cancelled)
                return;
            report::ShowReport(pages, title, false, true, failed);
            if (!path.isEmpty())
                CreatePDFFile(pages, path);
            return;
        }
        case OutputText: {
            pages->Finish();
            const std::shared_ptr<report::Document> document = pages->Pages();
            if (document->cancelled)
                return;
            QSaveFile file(TextOutputPath());
            if (PrepareReportFile(TextOutputPath()) && file.open(QIODevice::WriteOnly | QIODevice::Text)) {
                file.write(report::DocumentText(*document).toUtf8());
                file.commit();
            } else {
                ReportFailed(layout->Name(), {}, QStringLiteral("The text file %1 cannot be written.").arg(TextOutputPath()));
            }
            report::ShowReport(pages, title, false);
            return;
        }
        default:
            // Page 1 is shown as soon as it is laid out.
            pages->Advance(1);
            if (pages->Pages()->cancelled)
                return;
            report::ShowReport(pages, title, false, false, failed);
            return;
        }
    });
}

namespace {

// Writes the file at PATH from RUN, laying out what is left first, with a
// progress bar and Cancel; a cancelled writing leaves no file behind.
void WritePdfWithProgress(report::ReportRun& run, const QString& path)
{
    const platform::HeapKeptForRun heap;  // the pages left are laid out, then written
    report::Report& layout = run.Layout();
    const bool existed = QFileInfo::exists(path);
    const QString shown = QDir::toNativeSeparators(path);
    auto dropPrepared = [&] {
        if (!existed)
            QFile::remove(path);  // the empty file made for its permissions
    };
    if (!PrepareReportFile(path)) {
        ReportFailed(ReportTitleOf(layout), {}, PdfFailureText(report::PdfResult::Failed, shown));
        return;
    }
    QProgressDialog progress(QStringLiteral("Writing %1...").arg(shown), QStringLiteral("Cancel"), 0, 1000,
                             QApplication::activeWindow());
    progress.setObjectName(QStringLiteral("dlgPdfProgress"));
    progress.setWindowTitle(QStringLiteral("Writing the PDF File"));
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(300);
    // The pages are laid out first (the page count prints on every page), then
    // written one at a time.
    auto stopped = [&](int value) {
        progress.setValue(value);
        QApplication::processEvents();
        return progress.wasCanceled() || (gPdfProgressOverride && !gPdfProgressOverride(value));
    };
    while (!run.Advance(-1, 40)) {
        if (stopped(int(run.Progress() * 500))) {
            dropPrepared();
            return;
        }
    }
    const report::Document& document = *run.Pages();
    if (document.cancelled) {
        dropPrepared();
        return;
    }
    const report::PdfResult result = report::WritePdf(document, path, ReportTitleOf(layout), [&](int written, int count) {
        return !stopped(500 + int(500.0 * written / std::max(1, count)));
    });
    progress.setValue(1000);
    if (result == report::PdfResult::Written)
        return;
    dropPrepared();
    if (result != report::PdfResult::Stopped)
        ReportFailed(ReportTitleOf(layout), {}, PdfFailureText(result, shown));
}

// The file the user names for the PDF, or empty on Cancel or when an existing
// file is not to be replaced.
QString AskPdfPath()
{
    const QString current = QDir::currentPath();
    const QString filter = QStringLiteral("Adobe Acrobat Files (*.pdf *.PDF);;All Files (*)");
    const QString proposed = gProgramFolder + gExeName + QStringLiteral(".pdf");
    auto dialog = gPdfFileDialog ? gPdfFileDialog : DefaultPdfDialog;
    QString path = dialog(QStringLiteral("Select Output File Name"), gProgramFolder, proposed, filter);
    QDir::setCurrent(current);
    if (path.isEmpty())
        return {};  // Cancel: no file
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".PDF");
    if (QFileInfo::exists(path)) {
        const QString question = QDir::toNativeSeparators(path) + QStringLiteral(" already exists.") + vbCrLf
            + QStringLiteral("Do you want to replace it?");
        if (MsgBox(question, vbYesNo | vbExclamation | vbDefaultButton2, QStringLiteral("Select Output File Name")) != vbYes)
            return {};
    }
    return path;
}

} // namespace

std::function<bool(int progress)> gPdfProgressOverride;

QString AskPdfFile(const QString& layoutName)
{
    QString path;
    TellReportFailures(layoutName, QStringLiteral("CreatePDFFile"), [&] { path = AskPdfPath(); });
    return path;
}

void CreatePDFFile(const std::shared_ptr<report::ReportRun>& run, const QString& path)
{
    report::Report& layout = run->Layout();
    TellReportFailures(layout.Name(), QStringLiteral("CreatePDFFile"), [&] {
        if (!run->Pages()->cancelled)
            WritePdfWithProgress(*run, path);
    });
}

void CreatePDFFile(report::Report& layout, platform::Connection* data, const report::Document* laidOut)
{
    TellReportFailures(layout.Name(), QStringLiteral("CreatePDFFile"), [&] {
        std::shared_ptr<report::ReportRun> run;
        if (!laidOut || laidOut->paper != layout.Page.PaperSize()) {
            run = std::make_shared<report::ReportRun>(layout, data);
            if (run->Pages()->cancelled)
                return;
        } else if (laidOut->cancelled) {
            return;
        }
        const QString path = AskPdfPath();
        if (path.isEmpty())
            return;
        if (run) {
            WritePdfWithProgress(*run, path);
            return;
        }
        const report::PdfResult result = PrepareReportFile(path)
            ? report::WritePdf(*laidOut, path, ReportTitleOf(layout), {})
            : report::PdfResult::Failed;
        if (result != report::PdfResult::Written)
            ReportFailed(ReportTitleOf(layout), {}, PdfFailureText(result, QDir::toNativeSeparators(path)));
    });
}
