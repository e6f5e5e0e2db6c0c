#include "import/ImportScreen.h"

#include "forms/window/FormSetup.h"
#include "import/ImportIntakeData.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "platform/data/older/OlderDatabase.h"
#include "platform/system/MessageBox.h"
#include "platform/ui/ScreenRegistry.h"
#include "services/ErrorReport.h"
#include "services/RunLog.h"
#include "state/DataAccessState.h"
#include "state/MessageState.h"
#include "state/ProgramIdentity.h"
#include "state/Session.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QSqlDatabase>

using platform::DataError;
using platform::ScreenRegistry;

std::function<QString(QWidget*, const QString&, const QString&)> gImportFileDialog =
    [](QWidget* owner, const QString& folder, const QString& defaultFile) {
        QFileDialog dialog(owner, QStringLiteral("Select Database to Import"), folder,
                           QStringLiteral("Intake Database (%1);;All Databases (*.mdb *.MDB)")
                               .arg(OlderClientDatabaseName()));
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setDefaultSuffix(QStringLiteral("MDB"));
        if (!defaultFile.isEmpty())
            dialog.selectFile(defaultFile);
        if (dialog.exec() != QDialog::Accepted)
            return QString();
        return dialog.selectedFiles().value(0);
    };

std::function<void(int, const QString&)> gImportPrintReport;

namespace {

const QString kErrorTag = QStringLiteral("MainMenu:mnuImport_Click");

// The help topic of the import: what it needs, and what to do about each
// row of its error log.
constexpr qint32 kHelpContextImport = 5100;

// The import runs in the main menu's command: its messages are the main
// menu's, whichever window was active before (none, after the file dialog).
QWidget* MainMenuWindow() { return ScreenRegistry::Find(QStringLiteral("MainMenu")); }

int Say(const QString& text, int style, qint32 helpContextId = kHelpContextImport)
{
    return ShowMessage(text, style, MainMenuWindow(), helpContextId);
}

// The client being imported in the run log and in the main menu's status
// bar. Every line is logged; the bar shows one at most ten times a second and
// without the status message's pause, so that the text does not hold the
// import.
class ImportStatusText {
public:
    void operator()(const QString& text)
    {
        WriteLog(FoldStatusText(text));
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
    Say(text, vbOKOnly | vbExclamation);
}

// The file of the data database the program has open; empty on a server.
QString OpenDataFile(Session& session)
{
    if (!session.gDataConnection || !session.gDataConnection->IsOpen())
        return {};
    const QString file = session.gDataConnection->Engine().DatabaseFile(session.gDataConnection->Database());
    return file.isEmpty() ? QString() : QFileInfo(file).canonicalFilePath();
}

// Where the dialog opens: the data database's folder (gDatabaseFolder may
// name the data database's file itself).
QString DialogFolder()
{
    if (gDatabaseFolder.isEmpty())
        return {};
    const QFileInfo where(gDatabaseFolder);
    return where.isDir() ? gDatabaseFolder : where.absolutePath() + u'/';
}

// The older database chosen in the dialog; empty on Cancel. The dialog
// proposes the older edition's file name, but never the data database the
// program has open, which often has that very name.
QString GetDatabaseLocation(Session& session)
{
    const QString current = QDir::currentPath();
    const QString folder = DialogFolder();
    QString proposed = OlderClientDatabaseName();
    const QString live = OpenDataFile(session);
    if (!live.isEmpty() && QFileInfo(QDir(folder).filePath(proposed)).canonicalFilePath() == live)
        proposed.clear();
    const QString path = gImportFileDialog ? gImportFileDialog(MainMenuWindow(), folder, proposed) : QString();
    QDir::setCurrent(current);
    return path;
}

void ImportFrom(Session& session, const QString& path)
{
    std::unique_ptr<platform::OlderDatabase> older;
    try {
        older = platform::OlderDatabase::Open(path, gControlDBPassword);
    } catch (const DataError& e) {
        Warn(QStringLiteral("The selected database could not be opened: ") + e.Description() + vbCrLf
             + QStringLiteral("Nothing was changed."));
        return;
    }
    const QString refusal = ImportOlderClients(session, *session.gDataConnection, *older, ImportStatusText());
    if (!refusal.isEmpty()) {
        Warn(refusal + vbCrLf + QStringLiteral("Nothing was changed."));
        return;
    }
    if (gImportPrintReport)
        gImportPrintReport(10, QStringLiteral("Import Error Log"));
}

void RunImport(Session& session)
{
    // Rights are checked where the command runs, not only by the menu; the
    // refusal says why (a database that already holds clients).
    if (!session.gDataConnection) {
        MenuNotAvailable();
        return;
    }
    if (const QString refusal = ImportNotAllowed(*session.gDataConnection, session.gUserID, session.SignedInUserType()); !refusal.isEmpty()) {
        if (session.SignedInUserType() != UserType::Administrator) {
            MenuNotAvailable();  // a command never offered to this user
            return;
        }
        QApplication::beep();
        Say(QStringLiteral("This menu selection is not currently available") + vbCrLf + refusal, vbOKOnly | vbInformation);
        return;
    }
    if (Say(QStringLiteral("This routine will import existing Intake Data ") + vbCrLf
                + QStringLiteral("Do you wish to continue?"),
            vbYesNo | vbQuestion, 0)
        != vbYes)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString path = GetDatabaseLocation(session);
    if (path.isEmpty()) {
        QApplication::beep();
        Warn(QStringLiteral("No Database was selected to import"));
        return;
    }
    ImportFrom(session, path);
}

} // namespace

void ImportIntakeData(Session& session)
{
    try {
        CleanUp cleanUp;
        RunImport(session);
    } catch (const DataError& e) {
        // A table of the data database is gone: nothing is imported.
        if (const QString table = platform::Connection::MissingTable(e); !table.isEmpty()) {
            WriteLog(kErrorTag + QStringLiteral(": ") + e.Description());
            QApplication::beep();
            Say(QStringLiteral("The table '") + table + QStringLiteral("' is missing from the data database.") + vbCrLf
                    + QStringLiteral("Records cannot be imported until it is restored.  Please contact "
                                     "Information Services."),
                vbOKOnly | vbExclamation, 0);
            return;
        }
        // The data database damaged, locked, full or out of reach: the import
        // runs in one transaction, so nothing of it was kept. A row the
        // database refuses is the import's own fault and reported as one.
        if (platform::IsEnvironmentFailure(e) && platform::CauseOf(e) != platform::FailureCause::Refused) {
            WriteLog(kErrorTag + QStringLiteral(": ") + e.Description());
            QApplication::beep();
            Say(QStringLiteral("No records were imported.") + vbCrLf + platform::Connection::FailureInPlainWords(e),
                vbOKOnly | vbExclamation, 0);
            return;
        }
        UnexpectedError(kErrorTag, e);
    }
}

frmImport::frmImport(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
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
    ImportIntakeData(m_session);
    m_running = false;
    ScreenRegistry::UnloadFromHandler(this);
}
