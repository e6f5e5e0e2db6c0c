#include "installation/ImportScreen.h"

#include "forms/FormSetup.h"
#include "installation/ImportIntakeData.h"
#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "platform/data/OlderDatabase.h"
#include "platform/system/MessageBox.h"
#include "platform/ui/ScreenRegistry.h"
#include "services/ErrorReport.h"
#include "state/DataAccessState.h"
#include "state/MessageState.h"
#include "state/ProgramIdentity.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>

using platform::DataError;
using platform::ScreenRegistry;

std::function<QString(QWidget*, const QString&, const QString&)> gImportFileDialog =
    [](QWidget* owner, const QString& folder, const QString& defaultFile) {
        QFileDialog dialog(owner, QStringLiteral("Select Database to Import"), folder,
                           QStringLiteral("Intake Database (%1);;All Databases (*.mdb *.MDB)").arg(defaultFile));
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setDefaultSuffix(QStringLiteral("MDB"));
        dialog.selectFile(defaultFile);
        if (dialog.exec() != QDialog::Accepted)
            return QString();
        return dialog.selectedFiles().value(0);
    };

std::function<void(int, const QString&)> gImportPrintReport;

namespace {

const QString kErrorTag = QStringLiteral("MainMenu:mnuImport_Click");

QWidget* MainMenuWindow() { return ScreenRegistry::Find(QStringLiteral("MainMenu")); }

// The client being imported in the main menu's status bar. Shown at most ten
// times a second and without the status message's pause, so that the text
// does not hold the import.
class ImportStatusText {
public:
    void operator()(const QString& text)
    {
        if (m_shown.isValid() && m_shown.elapsed() < 100)
            return;
        m_shown.start();
        QWidget* menu = MainMenuWindow();
        auto* panel = menu ? menu->findChild<QLabel*>(QStringLiteral("StatusBar1_Panel1")) : nullptr;
        if (!panel)
            return;
        panel->setText(FoldStatusText(text));
        panel->repaint();
    }

private:
    QElapsedTimer m_shown;
};

// On every end of the command: the default hint and the normal pointer.
struct CleanUp {
    ~CleanUp()
    {
        try {
            ShowStatusMessage(MainMenuWindow(), QString());
        } catch (...) {
        }
        RestoreMousePointer();
    }
};

void Warn(const QString& text)
{
    gMessageText = text;
    ShowMessage(gMessageText, vbOKOnly | vbExclamation);
}

// The older database chosen in the dialog; empty on Cancel.
QString GetDatabaseLocation(const QString& defaultFile)
{
    const QString current = QDir::currentPath();
    const QString path = gImportFileDialog ? gImportFileDialog(MainMenuWindow(), gDatabaseFolder, defaultFile) : QString();
    QDir::setCurrent(current);
    return path;
}

void ImportFrom(const QString& path)
{
    std::unique_ptr<platform::OlderDatabase> older;
    try {
        older = platform::OlderDatabase::Open(path, gControlDBPassword);
    } catch (const DataError& e) {
        Warn(QStringLiteral("The selected database could not be opened: ") + e.Description() + vbCrLf
             + QStringLiteral("Nothing was changed."));
        return;
    }
    const QString refusal = ImportOlderClients(*gDataConnection, *older, ImportStatusText());
    if (!refusal.isEmpty()) {
        Warn(refusal + vbCrLf + QStringLiteral("Nothing was changed."));
        return;
    }
    if (gImportPrintReport)
        gImportPrintReport(10, QStringLiteral("Import Error Log"));
}

void RunImport()
{
    // Rights are checked where the command runs, not only by the menu.
    if (!gDataConnection || !ImportNotAllowed(*gDataConnection).isEmpty()) {
        MenuNotAvailable();
        return;
    }
    gMessageText = QStringLiteral("This routine will import existing Intake Data ") + vbCrLf
        + QStringLiteral("Do you wish to continue?");
    ShowMessage(gMessageText, vbYesNo | vbQuestion);
    if (gLastAnswer != vbYes)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString path = GetDatabaseLocation(OlderClientDatabaseName());
    if (path.isEmpty()) {
        QApplication::beep();
        Warn(QStringLiteral("No Database was selected to import"));
        return;
    }
    ImportFrom(path);
}

} // namespace

void ImportIntakeData()
{
    try {
        CleanUp cleanUp;
        RunImport();
    } catch (const DataError& e) {
        UnexpectedError(kErrorTag, e);
    }
}

frmImport::frmImport(QWidget* parent) : QWidget(parent)
{
    // Shown only to be told to run: nothing of it appears on the screen.
    setAttribute(Qt::WA_DontShowOnScreen);
}

void frmImport::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_running)
        return;  // a second Show while the import runs starts nothing
    m_running = true;
    ImportIntakeData();
    m_running = false;
    ScreenRegistry::UnloadFromHandler(this);
}
