/*
 * Looks for an update of the shared database that was cut short and settles it before the start
 * goes on. The connect string decides between the server search and the file search; a find is
 * logged, described and put to the user as a question. Finishing or undoing needs an
 * administrator's sign-on first, then runs under a progress window. Leaving the question open lets
 * the start continue only if the database already reads as a usable release; otherwise the program
 * ends. A failed finish or undo ends it too.
 */
#include "startup/InterruptedUpdateCheck.h"

#include "databases/ConnectStrings.h"
#include "databases/InterruptedUpdate.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "platform/data/functions/VbFunctions.h"
#include "platform/system/MessageBox.h"
#include "services/CloseDatabases.h"
#include "services/RunLog.h"
#include "services/VersionInfo.h"
#include "state/DataAccessState.h"
#include "state/MessageState.h"
#include "state/ProgramIdentity.h"
#include "startup/UpdateProgressWindow.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>

namespace {

// Tries an administrator gets before the program ends.
constexpr int kSignOnTries = 3;

// The version this program stamps when the update recorded none.
// As the server installation stamps it: major.minor.revision without padding.
QString ThisVersion()
{
    const qint32 release = ParseVersionNumber(ProgramVersionText());
    return QStringLiteral("%1.%2.%3").arg(release / 1000000).arg(release % 1000000 / 10000).arg(release % 10000);
}

// The live database reads as a release the workstations are let in on (a
// finish cut short after its stamp), not the "0.0" that refuses them.
bool WorkstationsLetIn(const InterruptedUpdate& found)
{
    return found.kind == InterruptedUpdate::Kind::VersionReset && found.workTables.isEmpty()
        && !found.storedVersion.isEmpty() && found.storedVersion != QLatin1String("0.0");
}

// Builds one text for both the log and the question. A database set aside is described in a single
// sentence and returned at once. Otherwise the parts follow in order: what still runs, whether
// workstations get in, and then work tables and backup if there are any.
QString WhatHappened(const InterruptedUpdate& found)
{
    QString text = QStringLiteral("An update of the shared database '") + found.live + QStringLiteral("' was cut short");
    const QString made = DescribeBackup(found.backup);
    // Stays empty when the backup has no description, so no empty brackets appear after its name.
    const QString when = made.isEmpty() ? QString() : QStringLiteral(" (") + made + u')';
    if (found.kind == InterruptedUpdate::Kind::DatabaseAside)
        return text + QStringLiteral(": the database ") + (found.liveMissing ? QStringLiteral("is missing") : QStringLiteral("is empty"))
            + QStringLiteral(" under its own name and whole under the backup name '") + found.backup + u'\'' + when + u'.';
    // A killed program's statement may still run on the server for a while.
    text += found.stillRunning.isEmpty()
        ? QStringLiteral(" and no update is running")
        : QStringLiteral(" and the server still runs its ") + found.stillRunning.join(QStringLiteral("; "))
            + QStringLiteral(", which the finish or undo waits for");
    if (WorkstationsLetIn(found))
        text += QStringLiteral(": the database is whole and reads V") + found.storedVersion
            + QStringLiteral(", so the workstations are let in, but the update did not check it and end.");
    else
        text += QStringLiteral(": the database is whole, but every workstation is refused "
                               "until the update is finished or undone.");
    if (!found.workTables.isEmpty())
        text += QStringLiteral(" It left its work tables ") + found.workTables.join(QStringLiteral(", "))
            + QStringLiteral(", which go either way.");
    if (!found.backup.isEmpty())
        text += QStringLiteral(" Its backup is '") + found.backup + u'\'' + when + u'.';
    return text;
}

// The meaning of NO depends on CanUndo: with it, NO undoes and CANCEL leaves; without it, NO
// leaves and there is no CANCEL. Check picks its buttons and reads the answer by the same test, so
// a change here must be made there too.
QString Question(const InterruptedUpdate& found)
{
    QString text = WhatHappened(found) + vbCrLf + vbCrLf
        + QStringLiteral("Only an administrator may finish the update") + (found.CanUndo() ? QStringLiteral(" or undo it") : QString())
        + QStringLiteral(": an administrator's user name and password are asked for next.") + vbCrLf;
    if (!found.CanUndo())
        text += QStringLiteral("The update cannot be undone: nothing records the version the database had before it.") + vbCrLf;
    text += QStringLiteral("Respond 'YES' to finish the update") + vbCrLf;
    const QString leave = WorkstationsLetIn(found) ? QStringLiteral("to go on without an answer (it is asked again at the next start)")
                                                   : QStringLiteral("to exit the program");
    if (found.CanUndo())
        return text + QStringLiteral("Respond 'NO' to undo it and put back the database as it was before") + vbCrLf
            + QStringLiteral("Respond 'CANCEL' ") + leave;
    return text + QStringLiteral("Respond 'NO' ") + leave;
}

// The program's own sign-on box for the answer: user name and password.
bool AskInDialog(QString& userName, QString& password)
{
    QDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("frmUpdateSignOn"));
    dialog.setWindowTitle(gScreenTitle);
    auto* layout = new QFormLayout(&dialog);
    layout->addRow(new QLabel(QStringLiteral("An administrator's user name and password:"), &dialog));
    auto* name = new QLineEdit(&dialog);
    name->setObjectName(QStringLiteral("txtUserName"));
    auto* secret = new QLineEdit(&dialog);
    secret->setObjectName(QStringLiteral("txtPassword"));
    secret->setEchoMode(QLineEdit::Password);
    layout->addRow(QStringLiteral("&Login Name:"), name);
    layout->addRow(QStringLiteral("&Password:"), secret);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addRow(buttons);
    // The start-up may have a wait cursor in force as an override. The arrow is pushed on top of
    // it for the time of the box, and the restore takes off just this one, bringing the wait
    // cursor back.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const bool given = dialog.exec() == QDialog::Accepted;
    QApplication::restoreOverrideCursor();
    userName = name->text();
    password = secret->text();
    return given;
}

// An administrator signs on for the answer; false when nobody did.
bool AdministratorSignsOn(const InterruptedUpdate& found)
{
    // The users are read through a connect string made for this find, as the live name may be
    // empty or missing while the whole database sits under its backup name.
    const QString users = UsersConnect(found, gDataDBPassword);
    for (int attempt = 0; attempt < kSignOnTries; ++attempt) {
        QString name;
        QString password;
        if (!gAskAdministratorSignOn || !gAskAdministratorSignOn(name, password))
            return false;
        bool administrator = false;
        try {
            administrator = IsAdministratorSignOn(users, name, password);
        } catch (const platform::DataError& e) {
            WriteLog(QStringLiteral("The users of the shared database could not be read: ") + e.Description());
            ShowMessage(QStringLiteral("The users of the shared database could not be read: ") + e.Description(),
                        vbOKOnly | vbExclamation);
            // Another try would read the same users, so a read error is not counted as a wrong
            // password but ends the sign-on.
            return false;
        }
        if (administrator) {
            // The log names who answered, in the upper-case form that login names are stored in;
            // the password is not written.
            WriteLog(QStringLiteral("Administrator ") + name.trimmed().toUpper()
                     + QStringLiteral(" answers for the update that was cut short"));
            return true;
        }
        ShowMessage(QStringLiteral("That is not the user name and password of an active administrator."),
                    vbOKOnly | vbExclamation);
    }
    return false;
}

// Returning normally means the start may go on: nothing was found, the matter was settled, or the
// database can be used as it is. The other outcomes go to EndProgram, and the code after those
// calls relies on it not coming back.
void Check(const QString& connect)
{
    // A Server= entry selects the server search, whatever Data Source= holds. With neither entry
    // there is no database to examine.
    const bool server = !ParseDBConnect(connect, QStringLiteral("Server=")).isEmpty();
    const QString live = ParseDBConnect(connect, QStringLiteral("Data Source="));
    if (!server && live.isEmpty())
        return;
    // The lambda is called on the spot so that the shortened busy timeout of 300 ms covers the
    // file search alone. The rollback restores the old value as the lambda ends, also when the
    // search throws.
    const InterruptedUpdate found = server ? FindInterruptedServerUpdate(connect) : [&] {
        // A database another workstation holds at this moment is in use, not
        // left by an update: no wait here; the opening that follows tells
        // the user of the wait.
        const QScopedValueRollback glance(platform::Connection::BusyTimeoutMs, 300);
        return FindInterruptedUpdate(live, gDataDBPassword);
    }();
    if (found.kind == InterruptedUpdate::Kind::None)
        return;
    WriteLog(WhatHappened(found));
    // The finish's or undo's progress window is titled as its question.
    const QString title = MessageTitle();
    // The default button is the one that changes nothing: CANCEL, the third, when an undo is
    // possible, and NO, the second, when it is not. Pressing Enter by habit therefore starts
    // neither a finish nor an undo.
    const int answer = ShowMessage(Question(found), (found.CanUndo() ? vbYesNoCancel : vbYesNo) | vbExclamation
                                                        | (found.CanUndo() ? vbDefaultButton3 : vbDefaultButton2));
    const bool finish = answer == vbYes;
    // Filters out every answer that means leave. With an undo possible, YES and NO pass and CANCEL
    // does not; without one, only YES passes. After this, a false finish therefore always means
    // undo.
    if (!finish && !(answer == vbNo && found.CanUndo())) {
        if (WorkstationsLetIn(found))
            return;
        EndProgram(0);
    }
    // Nothing in the database has been changed by the finish or undo up to here, so a refused
    // sign-on can still leave everything as it was found.
    if (!AdministratorSignsOn(found)) {
        const QString reason = QStringLiteral("The update of the shared database was neither finished nor undone: only an "
                                              "administrator may do that.");
        WriteLog(reason);
        if (WorkstationsLetIn(found)) {
            ShowMessage(reason, vbOKOnly | vbInformation);
            return;
        }
        ShowMessage(reason + vbCrLf + QStringLiteral("Every workstation is refused until an administrator starts the ")
                        + gAppTitle + QStringLiteral(" and finishes or undoes it.  The program ends."),
                    vbOKOnly | vbExclamation);
        EndProgram(0);
    }
    // The progress window lives only inside this block. It is gone before a success or failure
    // message appears, so it cannot stand beside the box that reports the result. Only DataError
    // is handled here; a ProgramTerminated thrown meanwhile passes on to the caller.
    try {
        UpdateProgressWindow progress(finish ? QStringLiteral("Finishing the update of the shared database '") + found.live + u'\''
                                             : QStringLiteral("Undoing the update of the shared database '") + found.live + u'\'',
                                      title);
        if (finish)
            FinishInterruptedUpdate(found, gDataDBPassword, ThisVersion(), progress.Steps(), progress.Stop());
        else
            UndoInterruptedUpdate(found, gDataDBPassword, progress.Steps(), progress.Stop());
    } catch (const platform::DataError& e) {
        const QString failed = (finish ? QStringLiteral("The update could not be finished: ")
                                       : QStringLiteral("The update could not be undone: "))
            + e.Description();
        WriteLog(failed);
        ShowMessage(failed + vbCrLf + QStringLiteral("Please contact Information Services."), vbOKOnly | vbCritical);
        // The start does not go on after a failure even if workstations were let in before, since
        // the finish or undo may have stopped partway.
        EndProgram(0);
    }
    const QString done = finish ? QStringLiteral("The update of the shared database was finished.")
                                : QStringLiteral("The update of the shared database was undone.");
    WriteLog(done);
    ShowMessage(done, vbOKOnly | vbInformation);
}

} // namespace

// The sign-on box is reached through this variable, so a replacement can supply the name and
// password without a window. The tries and the administrator test still apply to whatever it
// returns.
std::function<bool(QString&, QString&)> gAskAdministratorSignOn = AskInDialog;

// Start-up calls this for the chosen data database, but skips it when the same connect string was
// already checked while the database was being chosen, so the question is not put twice.
void CheckInterruptedUpdate(const QString& connect) { Check(connect); }
